// The attack controller's closing of a battle's bookkeeping.
#include "game/battle/instantiate_warrior.h"
#include "game/core/player_data.h"

namespace game {

void InstantiateWarrior::EndOfAttack() {
  for (TROOP_TYPES lost : destroyedTroops) {
    const size_t kind = size_t(lost);
    if (kind < totalDestroyedTroops.size()) ++totalDestroyedTroops[kind];
  }
  PlayerData::SetInt("DestroyedTroops1", totalDestroyedTroops[0]);
  PlayerData::SetInt("DestroyedTroops2", totalDestroyedTroops[1]);
  PlayerData::SetInt("DestroyedTroops3", totalDestroyedTroops[2]);
  PlayerData::SetInt("DestroyedTroops4", totalDestroyedTroops[3]);
  PlayerData::SetInt("DestroyedDron", totalDestroyedTroops[4]);
  PlayerData::SetInt("DestroyedTroops5", totalDestroyedTroops[5]);
  numOfDestWarrs = int(destroyedTroops.size());
  destroyedTroops.clear();
}

}  // namespace game
