// What the wallet asks of Upgrades: the storage buildings' highest levels, which cap the level an
// upgrade panel asks the capacity for.
#include <limits>

#include "game/base/jobs/upgrades.h"
#include "game/combat/towers/tower_types.h"
#include "game/core/wallet/resources_script.h"

namespace game {

void Upgrades::BindWallet() {
  if (!resourcesScript) return;
  engine::Ref<Upgrades> self(this);
  resourcesScript->storageMaxLevel = [self](int towerType) {
    if (!self) return std::numeric_limits<int>::max();
    if (towerType == int(TOWER_TYPES::GoldStock)) return self->goldStockMaxLvl;
    if (towerType == int(TOWER_TYPES::TitaniumStock)) return self->titStockMaxLvl;
    return std::numeric_limits<int>::max();
  };
}

}  // namespace game
