#pragma once
// The unit kinds of an attack, stored as these integers; lists of troops are lists of these values.
namespace game {

enum class TROOP_TYPES {
  TROOP1 = 0,
  TROOP2 = 1,
  TROOP3 = 2,
  TROOP4 = 3,
  DRON = 4,    // the drone
  TROOP5 = 5,  // the artillery bomb
  TROOP6 = 6,  // the healing unit
  HERO = 7,
};

}  // namespace game
