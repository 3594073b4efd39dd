#pragma once
// The game server (tools/game_server/server.h) on the loopback interface, for the online tests:
// the server's own paths, data and news, plus per-path faults (scripted replies and statuses,
// delays, dropped connections, replies held back until the test releases them), paths a test
// speaks itself, and the log of every request with its form fields in order.
// A path a test speaks answers with the wrong method 405, without a form body 415, without a
// field it needs 400, as the server's own paths do, so a misspelt field name shows up as a failed call.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/game_server_store.h"
#include "tests/support/loopback_server.h"
#include "tools/game_server/server.h"

namespace testing_support {

class LoopbackGameServer {
 public:
  static constexpr int kAlways = -1;
  // Answer of "/IDTokenUploadV2" to a token it does not know (first item not "OK").
  static constexpr const char* kUnknownTokenReply = game_server::Accounts::kUnknownTokenReply;

  using Player = game_server::Player;
  // A game-services account as the server reads it from an ID token; registered when a player is
  // bound to its googleID.
  using Account = game_server::Account;
  // Answers one request of a path the test speaks.
  using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

  LoopbackGameServer();
  ~LoopbackGameServer();
  LoopbackGameServer(const LoopbackGameServer&) = delete;
  LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

  std::string baseUrl() const { return http_.baseUrl(); }

  // ---- the server's data ----
  // The server itself: its news hooks (losses, relayed replays, the opponent) and its clock.
  game_server::Server& server() { return server_; }
  // The answer of "/androidServerVersion" ("1.0" at first).
  void SetServerVersion(std::string version) { server_.accounts().SetServerVersion(std::move(version)); }
  // A registered player; returns the user id given (1001, 1002, ...).
  std::string AddPlayer(const std::string& nickname, const std::string& email = "Missing",
                        const std::string& googleID = "Missing") {
    return server_.accounts().AddPlayer(nickname, email, googleID);
  }
  void AddAccount(Account account) { server_.accounts().AddAccount(std::move(account)); }
  std::optional<Player> PlayerNamed(const std::string& nickname) const {
    return server_.accounts().PlayerNamed(nickname);
  }
  std::optional<Account> AccountWithToken(const std::string& idToken) const {
    return server_.accounts().AccountWithToken(idToken);
  }
  // The multiplayer leaderboard's entries (user id, nickname), in order.
  std::vector<std::pair<std::string, std::string>> MultiLeaderboard() const {
    return server_.accounts().MultiLeaderboard();
  }
  // The user ids "/resetPlayerV5" was asked to reset, in order.
  std::vector<std::string> ResetUserIDs() const { return server_.accounts().ResetUserIDs(); }
  // Each player's copy of the game state, by user id.
  GameServerStore& store() { return server_.store(); }

  // ---- further paths ----
  // Speaks the path: requests with this method and every required form field reach the handler.
  // Replaces whatever answered the path before.
  void Speak(const std::string& path, const std::string& method, std::vector<std::string> requiredFields,
             Handler handler);

  // ---- faults and timing, per path ----
  // The next `times` requests (kAlways: every one until Unscript) get this reply instead of the
  // protocol's answer. Scripts of a path are used in the order given.
  void Script(const std::string& path, ScriptedReply reply, int times = kAlways);
  // The protocol's own answer, sent late.
  void Delay(const std::string& path, int delayMs, int times = kAlways);
  // Requests of the path wait unanswered (in flight, for the client) until Release.
  void Hold(const std::string& path);
  void Release(const std::string& path);
  // Drops the path's scripts and delays.
  void Unscript(const std::string& path);
  static ScriptedReply Status(int status, std::string body = "");
  static ScriptedReply Dropped();

  // ---- the log ----
  std::vector<RecordedRequest> Requests() const { return http_.Requests(); }
  std::vector<RecordedRequest> RequestsTo(const std::string& path) const { return http_.RequestsTo(path); }
  void ClearLog();
  // Waits (up to timeoutMs of real time) until the path has received `count` requests since the
  // last ClearLog; true when it has.
  bool WaitForRequests(const std::string& path, std::size_t count, int timeoutMs = 5000);

 private:
  struct ScriptEntry {
    ScriptedReply reply;
    bool protocolBody = false;  // a delay of the protocol's answer
    int times = kAlways;
  };
  struct Speaker {
    std::string method;
    std::vector<std::string> requiredFields;
    Handler handler;
  };

  ScriptedReply Answer(const RecordedRequest& request);
  ScriptedReply ProtocolAnswer(const RecordedRequest& request);

  mutable std::mutex mutex_;
  std::condition_variable changed_;  // a request came in, a hold was released, or the server stops
  bool stopping_ = false;
  std::map<std::string, Speaker> speakers_;
  std::map<std::string, std::deque<ScriptEntry>> scripts_;
  std::map<std::string, bool> held_;
  std::map<std::string, std::size_t> received_;

  game_server::Server server_;

  // Last, so it stops (and its handler threads end) before the state above goes away.
  LoopbackServer http_;
};

}  // namespace testing_support
