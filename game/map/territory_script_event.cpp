// The event base's window on the map and the end of an event-base attack. The window's date is the
// time manager's eventBasePurchaseDate (saved under "EventStageManager"): locked for
// eventAppearIntervalInSec from it, open for eventActiveTimeInSec after that.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/services/clock.h"
#include "engine/services/date_time.h"
#include "engine/services/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/time_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/map/event_stage_manager.h"
#include "game/map/map_button_lists.h"
#include "game/map/territory_script.h"

namespace game {

using map_buttons::At;
using map_buttons::kEventBase;

namespace {

// Whole seconds to go, within what the countdown text shows.
int32_t SecondsLeft(double seconds) { return int32_t(std::clamp(std::ceil(seconds), 0.0, 2147483647.0)); }

}  // namespace

void TerritoryScript::DrawEventWindow() {
  SaveLoadManager* manager = Manager();
  TimeManager* times = manager ? manager->timeManager.get() : nullptr;
  if (!times) return;
  const double locked = eventAppearIntervalInSec, open = eventActiveTimeInSec;
  const double step = locked + 0.5 * open;
  if (!std::isfinite(step) || !(step > 0) || !std::isfinite(locked + open)) {
    engine::LogException(
        engine::GameError("Tn5wKe3JvX - The event window's times cannot make a window; it is not drawn."));
    runEventStageMapTimer = false;
    return;
  }
  const engine::DateTime now = engine::Clock::Now();
  double elapsed = (now - times->eventBasePurchaseDate.Value()).TotalSeconds();
  if (elapsed > locked + open) {
    // An old window: the date moves on a day (with the defaults) at a time, counted in one go, and
    // the base stored from it is gone.
    const double steps = std::ceil((elapsed - (locked + open)) / step);
    EventStageManager::sceneTowersDic.clear();
    times->eventBasePurchaseDate.Give(times->eventBasePurchaseDate.Value().AddSeconds(steps * step));
    elapsed = (now - times->eventBasePurchaseDate.Value()).TotalSeconds();
  }
  engine::Image* image = At(territoryImage, kEventBase);
  engine::Text* price = At(territoryBtnPriceText, kEventBase);
  const std::string* colour = nullptr;
  std::string text;
  bool usable = false;
  if (elapsed < locked) {
    colour = &eventLockedColor;
    text = LanguageManager::getString("stEventNextIn") + "\n" +
           ConvertSecondsToString::SecToString(SecondsLeft(locked - elapsed));
  } else if (elapsed < locked + open) {
    colour = &eventActiveColor;
    usable = true;
    text = LanguageManager::getString("stEventTimeLeft") + "\n" +
           ConvertSecondsToString::SecToString(SecondsLeft(locked + open - elapsed));
  } else {
    engine::LogWarning("Unknown Event State. TimeDiff: " + std::to_string(elapsed));
    return;
  }
  HandleMapBtnInteractability(kEventBase, usable);
  if (image) engine::TryParseHtmlString(*colour, image->color);
  if (price) {
    price->text = text;
    price->gameObject()->SetActive(true);
  }
}

bool TerritoryScript::EventBaseLocked(int index) {
  const Values* record = index == kEventBase ? Record(index) : nullptr;
  if (!record || record->Status != int(TerritoryStatus::EnemyHeld)) return false;
  const SaveLoadManager* manager = Manager();
  const TimeManager* times = manager ? manager->timeManager.get() : nullptr;
  if (!times) return true;
  const double elapsed = (engine::Clock::Now() - times->eventBasePurchaseDate.Value()).TotalSeconds();
  return !(elapsed >= eventAppearIntervalInSec && elapsed < eventAppearIntervalInSec + eventActiveTimeInSec);
}

void TerritoryScript::EndEventAttack() {
  if (!EventStageManager::eventAttackEnd) return;
  EventStageManager::eventAttackEnd = false;
  EventStageManager::sceneTowersDic.clear();
  SaveLoadManager* manager = Manager();
  if (TimeManager* times = manager ? manager->timeManager.get() : nullptr)
    times->eventBasePurchaseDate.Give(engine::Clock::Now());
}

}  // namespace game
