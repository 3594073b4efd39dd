/*
 * Maps a troop kind to its level field. TROOP5, TROOP6 and HERO have none and give an empty
 * result, which callers must handle.
 */
#include "game/combat/units/troop_levels.h"

namespace game {

std::optional<int> TroopLevels::LevelOf(TROOP_TYPES type) const {
  switch (type) {
    case TROOP_TYPES::TROOP1: return LevelOfTroop1;
    case TROOP_TYPES::TROOP2: return LevelOfTroop2;
    case TROOP_TYPES::TROOP3: return LevelOfTroop3;
    case TROOP_TYPES::TROOP4: return LevelOfTroop4;
    case TROOP_TYPES::DRON: return LevelOfDron;
    default: return std::nullopt;
  }
}

}  // namespace game
