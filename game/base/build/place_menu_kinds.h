#pragma once
// The building kinds the place menu puts on the player's other territories: the defence buildings
// (TOWER1 to TOWER10), never the Teleport or the economy buildings, which stay at home.
#include "game/combat/towers/tower_types.h"

namespace game::place_menu_kinds {

// In TOWER_TYPES order.
inline constexpr TOWER_TYPES kKinds[] = {
    TOWER_TYPES::TOWER1, TOWER_TYPES::TOWER2, TOWER_TYPES::TOWER3, TOWER_TYPES::TOWER4, TOWER_TYPES::TOWER5,
    TOWER_TYPES::TOWER6, TOWER_TYPES::TOWER7, TOWER_TYPES::TOWER8, TOWER_TYPES::TOWER9, TOWER_TYPES::TOWER10};

inline constexpr bool IsPlaced(int kind) {
  for (TOWER_TYPES k : kKinds)
    if (int(k) == kind) return true;
  return false;
}

}  // namespace game::place_menu_kinds
