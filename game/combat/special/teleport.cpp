/*
 * Sorts a coin count into one of four bands and touches the piles only when the band changes.
 * Update runs InitiateTeleport until a manager is found and from then on compares coins with the
 * stored steps. The helper array remembers the band shown, and stepsKnown_ holds the comparison
 * back while the tables don't fit the level.
 */
#include "game/combat/special/teleport.h"

#include <string>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "game/combat/units/base_of_unit.h"
#include "game/core/producers/collect_icon_links.h"
#include "game/core/producers/teleport_manager.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

void Teleport::Fields(engine::FieldList<Teleport>& f) {
  REDOUBT_FIELD(f, teleportMaxCapacityByLvl);
  REDOUBT_FIELD(f, percentageToSwitchPiles);
  REDOUBT_FIELD(f, pileModels);
  REDOUBT_FIELD(f, replayLog);
}

void Teleport::Methods(engine::MethodList<Teleport>& m) {
  REDOUBT_METHOD(m, InitiateTeleport);
  REDOUBT_METHOD(m, CalculatePercentage);
  REDOUBT_METHOD(m, DeactivateAllPiles);
}

void Teleport::InitiateTeleport() {
  teleportManager = engine::GameObject::FindObjectOfType<TeleportManager>();
  unit = GetComponent<BaseOfUnit>();
  CalculatePercentage();
}

// Update doesn't recompute the steps once a manager is known, so this has to be called again after
// a level change.
void Teleport::CalculatePercentage() {
  const int level = unit ? unit->Level() : 0;
  stepsKnown_ = level >= 0 && level < int(teleportMaxCapacityByLvl.size()) && percentageToSwitchPiles.size() >= 3 &&
                pileModels.size() >= 3;
  if (!stepsKnown_) {
    if (level != loggedLevel_)
      engine::LogException(engine::GameError("Tp3LvQx8Km - The Teleport's level " + std::to_string(level) +
                                             " has no capacity or pile steps; no coin pile is shown."));
    loggedLevel_ = level;
    // With no band marked as shown, the next valid steps make Update show the right pile afresh.
    helper.fill(false);
    DeactivateAllPiles();
    return;
  }
  // Forgets the logged level, so a later return to it is reported again.
  loggedLevel_ = -1;
  // A step of 50 percent with a capacity of 2000 is 1000 coins.
  for (size_t i = 0; i < 3; ++i)
    pileThreshold[i] = percentageToSwitchPiles[i] / 100 * teleportMaxCapacityByLvl[size_t(level)];
}

void Teleport::DeactivateAllPiles() {
  for (const engine::Ref<engine::GameObject>& pile : pileModels)
    if (pile) pile->SetActive(false);
}

void Teleport::Start() { DeactivateAllPiles(); }

void Teleport::Update() {
  if (!teleportManager) {
    InitiateTeleport();
    return;
  }
  if (!stepsKnown_) return;
  currentCoins = teleportManager->currentCoins;
  // Counts the steps reached, stopping at the first one missed: with steps 100, 500 and 1000, 600
  // coins give band 2.
  int band = 0;
  while (band < 3 && currentCoins >= pileThreshold[size_t(band)]) ++band;
  if (!helper[size_t(band)]) ShowBand(band);
}

void Teleport::ShowBand(int band) {
  helper.fill(false);
  helper[size_t(band)] = true;
  DeactivateAllPiles();
  if (band == 0) return;
  if (CollectIcon* overlay = GetComponent<CollectIcon>()) overlay->ShowCollectImg();
  // Bands 1 to 3 map to piles 0 to 2, which stepsKnown_ has shown to exist in the list.
  if (const engine::Ref<engine::GameObject>& pile = pileModels[size_t(band - 1)]) pile->SetActive(true);
}

void Teleport::OnDestroy() {
  if (replayLog) replayLog->ObjectDestroyed(gameObject());
}

REDOUBT_COMPONENT(Teleport)

}  // namespace game
