#pragma once
// The current multiplayer opponent, kept on the identity object for the whole run. The search for
// an opponent and the progress reply replace it field by field; it is never discarded.
#include <cstdint>
#include <string>

#include "engine/services/date_time.h"

namespace game {

class CurrentEnemyInfo {
 public:
  std::string enemyMultiName = "-";
  std::string enemyExp = "-";            // as the server sent it
  std::string enemyPosition = "-";       // leaderboard position, as sent
  std::string enemyStrength = "-";       // decimal text computed from his tower items
  std::string enemyTerrAvailable = "-";  // territories that can be attacked, as sent
  engine::DateTime enemySearchedTime;    // device-local; the free search comes 24 hours later
  int32_t enemyPlayerID = -1;            // below 0: no opponent
  bool underProtection = false;
};

}  // namespace game
