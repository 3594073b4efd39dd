/*
 * Counts down an armed upgrade and, when the time is up, reports it to the job system, the
 * territory records and the tower pool in that order.
 */
#include "game/base/jobs/upgrade_without_building.h"

#include "engine/object/component_cast.h"
#include "engine/object/fields.h"
#include "engine/object/type_registry.h"
#include "engine/time/time.h"
#include "game/base/jobs/upgrades.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/towers/tower_types.h"
#include "game/core/home/territory_records_links.h"

namespace game {

void UpgradeWithoutBuilding::Fields(engine::FieldList<UpgradeWithoutBuilding>& f) {
  REDOUBT_FIELD(f, territoryScript);
  REDOUBT_FIELD(f, upgrades);
  REDOUBT_FIELD(f, watchSecretUpgrade);
  REDOUBT_FIELD(f, leftTime);
  REDOUBT_FIELD(f, level);
  REDOUBT_FIELD(f, twType);
}

void UpgradeWithoutBuilding::Update() {
  if (!watchSecretUpgrade) return;
  if (leftTime > 0) leftTime -= engine::Time::deltaTime();
  // Tested again after the subtraction, so it fires in the very frame that uses up the time.
  if (leftTime > 0) return;
  if (upgrades) upgrades->UpgradedWithoutBuilding(twType, level);
  if (auto* map = engine::ComponentCast<TerritoryRecords>(territoryScript.get())) map->EndedUpg(nullptr, level, false);
  watchSecretUpgrade = false;
  // twType is a plain number, so it is checked before the cast. An upgrade reaching level 3 is
  // passed to the pool as 2.
  if (TowerModelManager* pool = TowerModelManager::i.get(); pool && IsTowerType(twType))
    pool->TowerUpgradedWithoutBuilding(TOWER_TYPES(twType), level - 1);
}

REDOUBT_COMPONENT(UpgradeWithoutBuilding)

}  // namespace game
