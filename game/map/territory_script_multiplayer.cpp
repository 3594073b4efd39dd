// The map's part in multiplayer: the player's entry on the multiplayer leaderboard.
#include "game/map/territory_script.h"
#include "game/net/game_server.h"

namespace game {

engine::Routine TerritoryScript::AssignToMultiLeaderBoard(std::string userID, std::string multiName) {
  ServerCall call =
      GameServer::Post(GameServer::kAssignToMultiLeaderboard, {{"userID", userID}, {"multiName", multiName}});
  co_await call;
}

}  // namespace game
