#pragma once
// The loopback game server's account paths beyond the start-up's: the registration's
// "/checkAvailability" and "/newUser", the backup's "/IDTokenUpload" and the map's
// "/assignToMultiLeaderboard". They keep their data in the server's player and account lists;
// the leaderboard entries are kept here.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/loopback_server.h"

namespace testing_support {

class LoopbackGameServer;

class GameServerAccounts {
 public:
  explicit GameServerAccounts(LoopbackGameServer& server) : server_(server) {}

  // "AVAILABLE" when no player has the "newName", "TAKEN" otherwise.
  ScriptedReply CheckAvailability(const RecordedRequest& request);
  // Makes the player "newName" bound to the game-services account "userID" (its address
  // "userEmail"): "REGISTERED", or "TAKEN" when the name is someone's.
  ScriptedReply NewUser(const RecordedRequest& request);
  // "OK|0|0|<account id>|<e-mail address>" for a known token, "TOKEN_ERROR" otherwise.
  ScriptedReply IDTokenUpload(const RecordedRequest& request);
  // Enters ("userID", "multiName") on the multiplayer leaderboard once; answers "OK".
  ScriptedReply AssignToMultiLeaderboard(const RecordedRequest& request);

  // The multiplayer leaderboard's entries (user id, nickname), in order.
  std::vector<std::pair<std::string, std::string>> MultiLeaderboard() const;

 private:
  LoopbackGameServer& server_;
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> leaderboard_;
};

}  // namespace testing_support
