// What the home scene's load and its build side ask of the tower pool, the keeper of the player's
// building objects across scenes (TowerModelManager, found by its object name): a building of a
// kind and level, the record read onto it, its wiring to the scene, and parking the pool's
// buildings that the shown territory does not use.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "game/combat/mine_script.h"
#include "game/combat/ray_to_ground.h"
#include "game/combat/tower.h"
#include "game/combat/tower_model_manager.h"
#include "game/core/named_fields.h"
#include "game/core/save_load_manager.h"
#include "game/multiplayer/replay_log.h"

namespace game {

namespace {

// The component of each kind that records into the battle recorder, by TOWER_TYPES value.
constexpr const char* kRecorderOf[kTowerTypeCount] = {
    "TowerShooting",       "TowerShooting",      "TowerShooting",   "Howitzer",           "ThunderShooting",
    "LaserShooting",       "Teleport",           "TauntScript",     "MineScript",         "GoldStockScript",
    "TitaniumStockScript", "TitaniumMineReplay", "ShieldGenScript", "EnergyBoosterScript"};

}  // namespace

void SaveLoadManager::FindTowerPool() {
  towerModelManager = engine::GameObject::Find("TowerModelManager");
  if (TowerModelManager::i) TowerModelManager::i->saveLoadManager = this;
}

engine::GameObject* SaveLoadManager::TakeFromPool(int towerType, int level, bool upgrading) {
  if (!TowerModelManager::i) return nullptr;
  engine::GameObject* building =
      TowerModelManager::i->InstantiateTowerWithProperModel(TOWER_TYPES(towerType), level, upgrading ? 1 : 0);
  if (building) WireBuilding(building, towerType);
  return building;
}

void SaveLoadManager::RestoreBuilding(engine::GameObject* building, const engine::Json& towerRecord,
                                      bool positionOnly) {
  Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
  if (!tower) return;
  if (positionOnly)
    tower->SetPos(towerRecord);
  else
    tower->Deserialize(towerRecord);
}

void SaveLoadManager::ParkUnusedPoolBuildings() {
  if (TowerModelManager::i) TowerModelManager::i->DeactivateAllUnSetTowers();
}

void SaveLoadManager::GiveMinePaths(engine::Component* mine) {
  auto* script = dynamic_cast<MineScript*>(mine);
  if (!script) return;
  std::vector<std::vector<engine::Vector3>> paths;
  for (const auto& path : pathPoints) {
    std::vector<engine::Vector3> points;
    for (const auto& point : path)
      if (point) points.push_back(point->transform()->position());
    paths.push_back(std::move(points));
  }
  // Its placement check measures against the same paths.
  if (auto* placement = script->GetComponent<RayToGround>()) placement->pathPoints = paths;
  script->pathPoints = std::move(paths);
}

void SaveLoadManager::WireBuilding(engine::GameObject* building, int towerType) {
  if (!building || !IsTowerType(towerType)) return;
  engine::Component* recorder = building->GetComponentByTypeName(kRecorderOf[towerType]);
  if (!recorder) return;
  if (replayLog)
    named_fields::Write(recorder, "replayLog", engine::Json{{"ref", "recorder"}},
                        {{"recorder", replayLog->gameObject()}});
  if (TOWER_TYPES(towerType) == TOWER_TYPES::TOWER8) {
    // The paths are known once the scenery has been read; until then the Mine waits for them.
    if (pathPoints.empty())
      mineScripts.emplace_back(recorder);
    else
      GiveMinePaths(recorder);
  }
  if (TOWER_TYPES(towerType) == TOWER_TYPES::TOWER10) energyBoosterScript = recorder;
}

}  // namespace game
