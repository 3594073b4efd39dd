/*
 * Draws the pub's upgrade timer and its marker from values handed in, keeping no clock of its own:
 * the countdown moves only when UpgradeActualization is called again with a smaller time left.
 * StartUpgrade ends in that same refresh, and StopUpgrade hides the timer without clearing it. An
 * object or widget that is not set is skipped.
 */
#include "game/base/pub/pub.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/inventor/polygon_block.h"
#include "game/core/ui/convert_seconds_to_string.h"

namespace game {

REDOUBT_COMPONENT(Pub)

void Pub::Fields(engine::FieldList<Pub>& f) {
  REDOUBT_FIELD(f, upgradeTimeObj);
  REDOUBT_FIELD(f, upgradeFillImage);
  REDOUBT_FIELD(f, upgradeTimeText);
  REDOUBT_FIELD(f, upgradeImg);
  REDOUBT_FIELD(f, possibleUpg);
  REDOUBT_FIELD(f, heroPosition);
  REDOUBT_FIELD(f, polygonBlock);
}

void Pub::StartUpgrade(float timeLeft, float fullTime, const std::string& picture) {
  if (upgradeTimeObj) upgradeTimeObj->SetActive(true);
  UpgradeActualization(timeLeft, fullTime, picture);
}

void Pub::UpgradeActualization(float timeLeft, float fullTime, const std::string& picture) {
  // Reopens a hidden timer, so a refresh works without a StartUpgrade before it.
  if (upgradeTimeObj && !upgradeTimeObj->activeSelf()) upgradeTimeObj->SetActive(true);
  if (upgradeTimeText) upgradeTimeText->text = ConvertSecondsToString::SecToString(int32_t(std::ceil(timeLeft)));
  // With 90 of 120 seconds left the fill is 1 - 0.75 = 0.25.
  if (upgradeFillImage) upgradeFillImage->SetFillAmount(fullTime > 0 ? 1 - timeLeft / fullTime : 1);
  if (upgradeImg) upgradeImg->sprite = picture;
}

void Pub::StopUpgrade() {
  if (upgradeTimeObj) upgradeTimeObj->SetActive(false);
}

void Pub::ShowPossibleUpgrade(bool shown) {
  if (possibleUpg && possibleUpg->activeSelf() != shown) possibleUpg->SetActive(shown);
}

}  // namespace game
