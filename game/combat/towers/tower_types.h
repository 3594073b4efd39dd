#pragma once
// The building kinds, stored as these integers in every record, file and request. Tables of
// kTowerTypeCount entries are indexed by the value. The Shield Generator and the Energy Booster
// came last, after the economy buildings, so they hold 12 and 13.
#include <string_view>

namespace game {

enum class TOWER_TYPES {
  TOWER1 = 0,          // Sniper
  TOWER2 = 1,          // Cannon
  TOWER3 = 2,          // Machine Gun
  TOWER4 = 3,          // Howitzer
  TOWER5 = 4,          // Thunder Gun
  TOWER6 = 5,          // Laser Gun
  TELEPORT = 6,        // Teleport
  TOWER7 = 7,          // Taunt Tower
  TOWER8 = 8,          // Mine
  GoldStock = 9,       // Gold Stock
  TitaniumStock = 10,  // Titanium Stock
  TitaniumMine = 11,   // Titanium Mine
  TOWER9 = 12,         // Shield Generator
  TOWER10 = 13,        // Energy Booster
};

inline constexpr int kTowerTypeCount = 14;

inline constexpr bool IsTowerType(long long value) { return value >= 0 && value < kTowerTypeCount; }

// The building object's name of a kind, as scenes, pools and tower records name it ("Tower 9" for
// the Shield Generator); the empty text for a number that is no kind.
inline constexpr std::string_view TwTypeToName(long long towerType) {
  constexpr std::string_view kObjectNames[kTowerTypeCount] = {
      "Tower 1", "Tower 2", "Tower 3",    "Tower 4",        "Tower 5",       "Tower 6", "Teleport",
      "Tower 7", "Tower 8", "Gold Stock", "Titanium Stock", "Titanium Mine", "Tower 9", "Tower 10"};
  return IsTowerType(towerType) ? kObjectNames[towerType] : std::string_view();
}

}  // namespace game
