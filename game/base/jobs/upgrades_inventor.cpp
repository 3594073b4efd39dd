// The building job's hand-over to the Inventor: finding it, sending it to the building of a job
// that starts or resumes, and letting it go when the job ends. A Mine never gets the Inventor.
#include "engine/object/found_once.h"
#include "engine/object/game_object.h"
#include "game/base/inventor/inventor_movement.h"
#include "game/base/jobs/upgrades.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"

namespace game {

namespace {

bool IsMine(const engine::GameObject* building) {
  const Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
  return tower && tower->towerType == TOWER_TYPES::TOWER8;
}

bool IsUpgrading(const engine::GameObject* building) {
  const Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
  return tower && tower->upgrading;
}

// Active and, when the tower pool holds it, set in the territory shown.
bool StandsInScene(const engine::GameObject* building) {
  if (!building->activeInHierarchy()) return false;
  const TowerModelManager* pool = TowerModelManager::i.get();
  if (!pool) return true;
  for (const auto& [object, entry] : pool->PlayersTowerDic)
    if (object.get() == building) return entry.isSet;
  return true;
}

}  // namespace

void Upgrades::FindInventor() {
  static engine::FoundOnce<engine::GameObject> found;
  engine::GameObject* object = found.Get([] { return engine::GameObject::Find("Inventor"); });
  InventorMovement* inventor = object ? object->GetComponentInChildren<InventorMovement>(true) : nullptr;
  if (!inventor) return;
  inventorMovement = inventor;
  initialize = true;
  engine::GameObject* building = upgAfterInit.get();
  if (!building) return;
  if (!IsUpgrading(building) || IsMine(building))
    upgAfterInit = nullptr;
  else if (StandsInScene(building))
    inventor->StartUpgrading(building);
  else
    invetorUpgradeAfterPlace = true;
}

void Upgrades::HandOverToInventor() {
  if (!invetorUpgradeAfterPlace) return;
  engine::GameObject* building = upgAfterInit.get();
  if (!building) {
    invetorUpgradeAfterPlace = false;
    return;
  }
  if (!StandsInScene(building)) return;
  if (!IsUpgrading(building) || IsMine(building)) {
    upgAfterInit = nullptr;
    return;
  }
  if (InventorMovement* inventor = inventorMovement.get()) inventor->StartUpgrading(building);
  invetorUpgradeAfterPlace = false;
}

void Upgrades::InventorStarts(engine::GameObject* building) {
  if (initialize && inventorMovement && building && !IsMine(building)) inventorMovement->StartUpgrading(building);
}

void Upgrades::InventorStops(engine::GameObject* building) {
  if (initialize && inventorMovement && !IsMine(building)) inventorMovement->StopUpgrading();
}

}  // namespace game
