/*
 * Turns account requests into short text replies, reading the form fields and, for names and
 * tokens, asking the game server through server_. A free answer from CheckAvailability reserves
 * nothing, so NewUser looks the name up again before it adds the player. mutex_ guards
 * leaderboard_ alone and is not held during calls into server_.
 */
#include "tests/support/game_server_accounts.h"

#include "tests/support/game_server.h"

namespace testing_support {

ScriptedReply GameServerAccounts::CheckAvailability(const RecordedRequest& request) {
  return ScriptedReply::Text(server_.PlayerNamed(*request.Field("newName")) ? "TAKEN" : "AVAILABLE");
}

ScriptedReply GameServerAccounts::NewUser(const RecordedRequest& request) {
  const std::string nickname = *request.Field("newName");
  if (nickname.empty() || server_.PlayerNamed(nickname)) return ScriptedReply::Text("TAKEN");
  server_.AddPlayer(nickname, *request.Field("userEmail"), *request.Field("userID"));
  return ScriptedReply::Text("REGISTERED");
}

ScriptedReply GameServerAccounts::IDTokenUpload(const RecordedRequest& request) {
  const std::optional<LoopbackGameServer::Account> account = server_.AccountWithToken(*request.Field("IDToken"));
  if (!account) return ScriptedReply::Text(LoopbackGameServer::kUnknownTokenReply);
  return ScriptedReply::Text("OK|0|0|" + account->googleID + "|" + account->email);
}

ScriptedReply GameServerAccounts::AssignToMultiLeaderboard(const RecordedRequest& request) {
  std::pair<std::string, std::string> entry{*request.Field("userID"), *request.Field("multiName")};
  // The search and the insertion share one lock, so two requests with the same pair arriving
  // together cannot both find it absent and enter it twice.
  std::lock_guard lock(mutex_);
  bool known = false;
  for (const auto& present : leaderboard_) known |= present == entry;
  if (!known) leaderboard_.push_back(std::move(entry));
  return ScriptedReply::Text("OK");
}

std::vector<std::pair<std::string, std::string>> GameServerAccounts::MultiLeaderboard() const {
  std::lock_guard lock(mutex_);
  return leaderboard_;
}

}  // namespace testing_support
