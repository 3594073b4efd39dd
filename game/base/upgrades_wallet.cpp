// What the wallet asks of the buildings: a building's level, the pool's building of a kind and the
// storage buildings' share of the capacities. Bound here because the wallet sits below the pool
// and the storage buildings' maximum levels live in Upgrades.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "game/base/upgrades.h"
#include "game/combat/base_of_unit.h"
#include "game/combat/tower_model_manager.h"
#include "game/core/gold_stock_script.h"
#include "game/core/resources_script.h"
#include "game/core/titanium_stock_script.h"

namespace game {

namespace {

int LevelOf(const engine::GameObject* building) {
  const BaseOfUnit* unit = building ? building->GetComponent<BaseOfUnit>() : nullptr;
  return unit ? unit->Level() : 0;
}

// The sum over the pool's buildings of one storage kind of their table at their level, raised by
// levelIncrement for a stock below the kind's maximum level. A level outside its table adds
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

void Upgrades::BindWallet() {
  if (!resourcesScript) return;
  engine::Ref<Upgrades> self(this);
  resourcesScript->buildingLevel = [](engine::GameObject* building) { return LevelOf(building); };
  resourcesScript->poolBuildingOfKind = [](int towerType) -> engine::GameObject* {
    const TowerModelManager* pool = TowerModelManager::i.get();
    if (!pool) return nullptr;
    for (const auto& [building, entry] : pool->PlayersTowerDic)
      if (building && int(entry.TowerType) == towerType) return building.get();
    return nullptr;
  };
  resourcesScript->goldStocksCapacity = [self](int levelIncrement) {
    return self ? StocksShare<GoldStockScript>(TOWER_TYPES::GoldStock, &GoldStockScript::coinsCapacityIncreamentByLvl,
                                               self->goldStockMaxLvl, levelIncrement)
                : 0;
  };
  resourcesScript->titaniumStocksCapacity = [self](int levelIncrement) {
    return self ? StocksShare<TitaniumStockScript>(TOWER_TYPES::TitaniumStock,
                                                   &TitaniumStockScript::titaniumCapacityIncreamentByLvl,
                                                   self->titStockMaxLvl, levelIncrement)
                : 0;
  };
}

}  // namespace game
