#pragma once
// The "warriorManager" save section, the player's 0-based troop levels:
//   {"levelOfTroop1", "levelOfTroop2", "levelOfTroop3", "levelOfTroop4", "levelOfDron"}, whole numbers.
// The battles' attack controller writes it and reads it, at home and in the attacked scene's
// set-up, through this record; the save's order names it by kName.
#include "engine/services/json.h"

namespace game::warrior_manager_section {

inline constexpr const char* kName = "warriorManager";

struct Levels {
  int troop1 = 0, troop2 = 0, troop3 = 0, troop4 = 0, dron = 0;
};

// Reads the section over `levels`: a level that is missing or not a number is logged
// ("h9ryE80PBT") and stays as it was; a section without the drone's level (older records) leaves
// it unlogged.
void Read(const engine::Json& section, Levels& levels);
// The section, keys in the order above.
engine::Json Write(const Levels& levels);

}  // namespace game::warrior_manager_section
