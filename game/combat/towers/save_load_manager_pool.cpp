// What the home scene's load, its build side and its wallet ask of the tower pool, the keeper of
// the player's building objects across scenes (TowerModelManager, found by its object name): a
// building of a kind and level, the record read onto it, its wiring to the scene, parking the
// pool's buildings that the shown territory does not use, and the buildings the capacities count.
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "game/combat/special/energy_booster_script.h"
#include "game/combat/special/mine_script.h"
#include "game/combat/towers/ray_to_ground.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/units/base_of_unit.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/producers/gold_stock_script.h"
#include "game/core/producers/titanium_stock_script.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/stores/named_fields.h"
#include "game/core/wallet/resources_script.h"

namespace game {

namespace {

// The component of each kind that records into the battle recorder, by TOWER_TYPES value.
constexpr const char* kRecorderOf[kTowerTypeCount] = {
    "TowerShooting",       "TowerShooting",      "TowerShooting",   "Howitzer",           "ThunderShooting",
    "LaserShooting",       "Teleport",           "TauntScript",     "MineScript",         "GoldStockScript",
    "TitaniumStockScript", "TitaniumMineReplay", "ShieldGenScript", "EnergyBoosterScript"};

int LevelOf(const engine::GameObject* building) {
  const BaseOfUnit* unit = building ? building->GetComponent<BaseOfUnit>() : nullptr;
  return unit ? unit->Level() : 0;
}

// The sum over the pool's buildings of one storage kind of their table at their level, raised by
// levelIncrement for a stock below the kind's highest level. A level outside its table adds
// nothing and is logged.
template <typename Stock>
int StocksShare(TOWER_TYPES kind, std::vector<int> Stock::*table, int maxLevel, int levelIncrement) {
  const TowerModelManager* pool = TowerModelManager::i.get();
  if (!pool) return 0;
  int sum = 0;
  for (const auto& [building, entry] : pool->PlayersTowerDic) {
    engine::GameObject* object = building.get();
    if (!object || entry.TowerType != kind) continue;
    const Stock* stock = object->GetComponent<Stock>();
    if (!stock) continue;
    int level = LevelOf(object);
    if (level < maxLevel) level += levelIncrement;
    const std::vector<int>& values = stock->*table;
    if (level < 0 || size_t(level) >= values.size()) {
      engine::LogException(engine::GameError("Wq4nTz8LcY - The storage table of " + object->name() +
                                             " has no entry for level " + std::to_string(level) +
                                             "; it adds nothing."));
      continue;
    }
    sum += values[size_t(level)];
  }
  return sum;
}

}  // namespace

void SaveLoadManager::FindTowerPool() {
  towerModelManager = engine::GameObject::Find("TowerModelManager");
  if (TowerModelManager::i) TowerModelManager::i->saveLoadManager = this;
  BindWalletToPool();
}

void SaveLoadManager::BoostTowersNearEnergyBooster() {
  auto* booster = dynamic_cast<EnergyBoosterScript*>(energyBoosterScript.get());
  if (!booster) return;
  booster->helperTowers = helperTowers;
  booster->SetBoosterToTowers();
}

void SaveLoadManager::BindWalletToPool() {
  ResourcesScript* wallet = resourcesScript.get();
  if (!wallet) return;
  engine::Ref<ResourcesScript> ref(wallet);
  auto maxLevel = [ref](TOWER_TYPES kind) {
    return ref && ref->storageMaxLevel ? ref->storageMaxLevel(int(kind)) : std::numeric_limits<int>::max();
  };
  wallet->buildingLevel = [](engine::GameObject* building) { return LevelOf(building); };
  wallet->poolBuildingOfKind = [](int towerType) -> engine::GameObject* {
    const TowerModelManager* pool = TowerModelManager::i.get();
    if (!pool) return nullptr;
    for (const auto& [building, entry] : pool->PlayersTowerDic)
      if (building && int(entry.TowerType) == towerType) return building.get();
    return nullptr;
  };
  wallet->goldStocksCapacity = [maxLevel](int levelIncrement) {
    return StocksShare<GoldStockScript>(TOWER_TYPES::GoldStock, &GoldStockScript::coinsCapacityIncreamentByLvl,
                                        maxLevel(TOWER_TYPES::GoldStock), levelIncrement);
  };
  wallet->titaniumStocksCapacity = [maxLevel](int levelIncrement) {
    return StocksShare<TitaniumStockScript>(TOWER_TYPES::TitaniumStock,
                                            &TitaniumStockScript::titaniumCapacityIncreamentByLvl,
                                            maxLevel(TOWER_TYPES::TitaniumStock), levelIncrement);
  };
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
