#pragma once
// The one strength table of the towers that the map, the place menu and the multiplayer code count
// with: the slot of a tower kind among the ten strength values (TOWER1 to TOWER6 are slots 0 to 5,
// TOWER7 6, TOWER8 7, TOWER9 8, TOWER10 9; the Teleport, the economy buildings and any other
// number have none), and the strength of one tower of a level, S + level x perLevel x S, in 64 bits.
#include <cstdint>
#include <limits>

#include "game/combat/towers/tower_types.h"

namespace game::tower_strength {

inline constexpr int kSlots = 10;

// The slot of the kind; -1 when it has none.
inline constexpr int Slot(long long towerType) {
  switch (towerType) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: return int(towerType);
    case int(TOWER_TYPES::TOWER7): return 6;
    case int(TOWER_TYPES::TOWER8): return 7;
    case int(TOWER_TYPES::TOWER9): return 8;
    case int(TOWER_TYPES::TOWER10): return 9;
    default: return -1;
  }
}

// S + level x perLevel x S, held at the largest value instead of wrapping round.
inline int64_t Raised(int64_t kindStrength, int64_t level, int64_t perLevel) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t raised = 0, sum = 0;
  if (__builtin_mul_overflow(level, perLevel, &raised) || __builtin_mul_overflow(raised, kindStrength, &raised) ||
      __builtin_add_overflow(kindStrength, raised, &sum))
    return kMax;
  return sum;
}

}  // namespace game::tower_strength
