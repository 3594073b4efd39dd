// What the home base's jobs tell the quit step's notifications: the building job, the troop
// upgrade and the troop training still running.
#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "game/base/army/troop_factory.h"
#include "game/base/army/troops_upgrades.h"
#include "game/base/jobs/upgrades.h"
#include "game/core/home/quit_notifications.h"
#include "game/core/home/save_load_manager.h"

namespace game {

void SaveLoadManager::BaseQuitFacts(QuitFacts& facts) const {
  if (const auto* jobs = engine::ComponentCast<Upgrades>(upgrades.get())) {
    facts.buildingJobLeft = jobs->upgradeTimeLeft;
    if (jobs->objectBeingUpgraded) facts.buildingName = TowerToName(FindRightType(jobs->objectBeingUpgraded->name()));
  }
  if (const auto* troops = engine::ComponentCast<TroopsUpgrades>(troopsUpgrades.get()))
    facts.troopUpgradeLeft = troops->upgradeTimeLeft;
  if (const auto* factory = engine::ComponentCast<TroopFactory>(troopFactory.get()))
    facts.trainingLeft = factory->LeftTroopProduceTime();
}

}  // namespace game
