#pragma once
// A colony: another player's base that the player conquered and the game server still counts as
// his.
#include <string>

namespace game {

struct Colony {
  std::string EnemyName;        // the in-game name of the player whose base it was
  std::string TerritoryName;    // the territory's terrNames entry
  int LeaderboardPosition = 0;  // that player's place on the leaderboard
};

}  // namespace game
