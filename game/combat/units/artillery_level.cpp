/*
 * Looks up the bomb's damage with its level brought into the table: with three entries, level 5
 * reads the third.
 */
#include "game/combat/units/artillery_level.h"

#include <algorithm>

namespace game {

int ArtilleryLevel::Damage() const {
  if (damageByLevel.empty()) return 0;
  return damageByLevel[size_t(std::clamp(artilleryBombLevel, 0, int(damageByLevel.size()) - 1))];
}

}  // namespace game
