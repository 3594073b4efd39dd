#pragma once
// What the map's opponent panel reads and writes of the current multiplayer opponent, which the
// identity object keeps across scenes: a small interface that object implements beside its other
// bases, found by type (FindObjectOfType), so the map names no higher subsystem. While no
// component implements it, the panel shows the empty opponent and a search assigns nobody.
#include <cstdint>
#include <string>

#include "engine/services/date_time.h"

namespace game {

// The opponent as the panel shows it; the same fields as the identity object's record.
struct MapOpponent {
  std::string enemyMultiName = "-";
  std::string enemyExp = "-";
  std::string enemyPosition = "-";
  std::string enemyStrength = "-";
  std::string enemyTerrAvailable = "-";
  engine::DateTime enemySearchedTime;  // device-local; the free search comes 24 hours later
  int32_t enemyPlayerID = -1;          // below 0: no opponent
  bool underProtection = false;
};

class MapOpponentRecord {
 public:
  virtual ~MapOpponentRecord() = default;
  virtual MapOpponent CurrentOpponent() const = 0;
  virtual void SetCurrentOpponent(const MapOpponent& opponent) = 0;
};

}  // namespace game
