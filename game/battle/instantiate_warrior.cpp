// What the troops and the unit base use of the attack controller: its levels, live troops and the
// reports of lost units.
#include "game/battle/instantiate_warrior.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/artillery.h"
#include "game/battle/artillery_bomb.h"
#include "game/battle/healing_script.h"
#include "game/battle/victory_defeat_ui.h"
#include "game/combat/path.h"
#include "game/combat/tower.h"
#include "game/combat/warrior.h"
#include "game/combat/waypoints_mover.h"
#include "game/multiplayer/replay_log.h"

namespace game {

void InstantiateWarrior::Fields(engine::FieldList<InstantiateWarrior>& f) {
  REDOUBT_FIELD(f, LevelOfTroop1);
  REDOUBT_FIELD(f, LevelOfTroop2);
  REDOUBT_FIELD(f, LevelOfTroop3);
  REDOUBT_FIELD(f, LevelOfTroop4);
  REDOUBT_FIELD(f, LevelOfDron);
  REDOUBT_FIELD(f, stopWarriors);
  REDOUBT_FIELD(f, replayLog);
  REDOUBT_FIELD(f, artillery);
  REDOUBT_FIELD(f, artilleryObj);
  REDOUBT_FIELD(f, artilleryBtn);
  REDOUBT_FIELD(f, artilleryBtnText);
  REDOUBT_FIELD(f, healingScript);
  REDOUBT_FIELD(f, victoryDefeatUI);
  REDOUBT_FIELD(f, heroRenders);
  REDOUBT_FIELD(f, selectedHero);
}

InstantiateWarrior* InstantiateWarrior::InScene() {
  engine::GameObject* manager = engine::GameObject::Find("InstantiateWarriorManager");
  return manager ? manager->GetComponentInChildren<InstantiateWarrior>() : nullptr;
}

std::optional<int> InstantiateWarrior::LevelOf(TROOP_TYPES type) const {
  switch (type) {
    case TROOP_TYPES::TROOP1: return LevelOfTroop1;
    case TROOP_TYPES::TROOP2: return LevelOfTroop2;
    case TROOP_TYPES::TROOP3: return LevelOfTroop3;
    case TROOP_TYPES::TROOP4: return LevelOfTroop4;
    case TROOP_TYPES::DRON: return LevelOfDron;
    default: return std::nullopt;
  }
}

std::vector<BaseOfUnit*> InstantiateWarrior::LiveTroops() const {
  std::vector<BaseOfUnit*> live;
  for (const auto& [type, units] : troopsInPlay) {
    if (type == TROOP_TYPES::HERO) continue;
    for (const auto& unit : units)
      if (unit) live.push_back(unit.get());
  }
  return live;
}

namespace {

bool IsEconomyBuilding(TOWER_TYPES type) {
  return type == TOWER_TYPES::TELEPORT || type == TOWER_TYPES::GoldStock || type == TOWER_TYPES::TitaniumStock ||
         type == TOWER_TYPES::TitaniumMine;
}

}  // namespace

Warrior* InstantiateWarrior::SpawnTroop(const std::string& troopTemplate, Path* path, int level) {
  if (!path || path->WaypointsCount() == 0 || !path->Waypoints[0]) {
    engine::LogException(engine::GameError("Nrvc12U4rc - A troop of " + troopTemplate +
                                           " cannot be sent: its path has no first waypoint."));
    return nullptr;
  }
  const engine::Vector3 start = path->Waypoints[0]->transform()->position();
  engine::GameObject* go = engine::SceneLoader::Instantiate(troopTemplate, start, engine::Quaternion::identity());
  Warrior* troop = go ? go->GetComponent<Warrior>() : nullptr;
  if (!troop || !troop->waypointMover) {
    engine::LogException(engine::GameError("SVSJzhKAwC - The template " + troopTemplate +
                                           " makes no troop with a path mover; nothing is sent."));
    if (go) engine::Destroy(go);
    return nullptr;
  }
  troop->waypointMover->Path = path;
  troop->replayLog = replayLog;
  troop->SetLevel(level);
  for (Tower* building : engine::GameObject::FindObjectsOfType<Tower>()) {
    if (building->towerType == TOWER_TYPES::TOWER8) continue;
    if (troop->attackDefensesOnly && IsEconomyBuilding(building->towerType)) continue;
    troop->targets.push_back(building);
  }
  troopsInPlay[troop->troopType].push_back(troop);
  // A troop removed at its path's end short of the castle is lost, so a path that misses the
  // finish zone cannot leave the battle waiting for it.
  // The handler lives on the troop's own mover, so the troop outlives every call of it (its own
  // handler has already marked it for destruction, which hides it from component look-ups).
  engine::Ref<InstantiateWarrior> self(this);
  troop->waypointMover->AddOneWayFinished([self, troop](WaypointsMover&) {
    if (self && !troop->fightIsOver) self->BookLostTroop(*troop);
  });
  return troop;
}

void InstantiateWarrior::WarriorDestroyed(engine::GameObject* unit) {
  if (!unit) return;
  if (unit->CompareTag("Warrior")) {
    Warrior* troop = unit->GetComponent<Warrior>();
    if (!troop) {
      engine::LogException(engine::GameError("YKWkiQ4Ekx - Warrior component is null!"));
      return;
    }
    BookLostTroop(*troop);
  } else if (unit->CompareTag("Artillery")) {
    ArtilleryBomb* bomb = unit->GetComponent<ArtilleryBomb>();
    if (!bomb) {
      engine::LogException(engine::GameError("SkymRTYp6D - Artillery Bomb component is null!"));
      return;
    }
    destroyedTroops.push_back(bomb->troopType);
  } else if (unit->CompareTag("Hero")) {
    heroDead = true;
    for (Tower* tower : engine::GameObject::FindObjectsOfType<Tower>()) tower->isTowerFreezed = true;
    for (BaseOfUnit* live : LiveTroops())
      if (auto* troop = dynamic_cast<Warrior*>(live)) {
        troop->fightIsOver = true;
        troop->SetState(Warrior::STATES::SLEEPING);
      }
  }
}

void InstantiateWarrior::BookLostTroop(Warrior& troop) {
  destroyedTroops.push_back(troop.troopType);
  auto& units = troopsInPlay[troop.troopType];
  units.erase(std::remove_if(units.begin(), units.end(), [&troop](const auto& u) { return u.get() == &troop; }),
              units.end());
}

void InstantiateWarrior::CheckTroops(engine::GameObject* /*troop*/) {}

REDOUBT_COMPONENT(InstantiateWarrior)

}  // namespace game
