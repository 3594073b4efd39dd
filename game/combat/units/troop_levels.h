#pragma once
// The player's 0-based troop levels, kept by the battles' attack controller (its save section
// "warriorManager") and read and raised by the troop factory and the troop upgrades. The attack
// controller derives from this, so the home base reaches the levels without the battle's header.
#include <optional>

#include "engine/object/component.h"
#include "game/combat/units/troop_types.h"

namespace game {

class TroopLevels : public engine::Component {
 public:
  int LevelOfTroop1 = 0;
  int LevelOfTroop2 = 0;
  int LevelOfTroop3 = 0;
  int LevelOfTroop4 = 0;
  int LevelOfDron = 0;

  // The level of that kind of troop; nothing for a kind without a level here.
  std::optional<int> LevelOf(TROOP_TYPES type) const;
};

}  // namespace game
