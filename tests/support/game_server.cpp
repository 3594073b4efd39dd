#include "tests/support/game_server.h"

#include <chrono>
#include <utility>

namespace testing_support {
namespace {

constexpr const char* kFormType = "application/x-www-form-urlencoded";

}  // namespace

LoopbackGameServer::LoopbackGameServer() { SpeakProtocol(); }

LoopbackGameServer::~LoopbackGameServer() {
  // Held requests end now, so the server underneath can stop.
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
}

void LoopbackGameServer::SpeakProtocol() {
  Speak("/connCheck", "GET", {}, [](const RecordedRequest&) { return ScriptedReply::Text("Connected"); });
  Speak("/androidServerVersion", "POST", {"Ver"}, [this](const RecordedRequest& r) { return ServerVersion(r); });
  Speak("/IDTokenUploadV2", "POST", {"IDToken"}, [this](const RecordedRequest& r) { return IDTokenUploadV2(r); });
  Speak("/assignGoogleAcc", "POST", {"inGameName", "googleAccEmail", "googleID"},
        [this](const RecordedRequest& r) { return AssignGoogleAcc(r); });
  Speak("/getUserID", "POST", {"inGameName"}, [this](const RecordedRequest& r) { return GetUserID(r); });
  Speak("/resetPlayerV5", "POST", {"userID", "timeOfOrigin"},
        [this](const RecordedRequest& r) { return ResetPlayerV5(r); });
  Speak("/configureUserHeroV1", "POST", {"userID"}, [this](const RecordedRequest& r) { return store_.Configure(r); });
  Speak("/getSavedDataHeroV1", "POST", {"userID", "multiName"},
        [this](const RecordedRequest& r) { return store_.SavedData(r); });
  Speak("/checkAvailability", "POST", {"newName"},
        [this](const RecordedRequest& r) { return accountPaths_.CheckAvailability(r); });
  Speak("/newUser", "POST", {"newName", "userID", "userEmail"},
        [this](const RecordedRequest& r) { return accountPaths_.NewUser(r); });
  Speak("/IDTokenUpload", "POST", {"IDToken"},
        [this](const RecordedRequest& r) { return accountPaths_.IDTokenUpload(r); });
  Speak("/assignToMultiLeaderboard", "POST", {"userID", "multiName"},
        [this](const RecordedRequest& r) { return accountPaths_.AssignToMultiLeaderboard(r); });
}

void LoopbackGameServer::Speak(const std::string& path, const std::string& method,
                               std::vector<std::string> requiredFields, Handler handler) {
  {
    std::lock_guard lock(mutex_);
    speakers_[path] = Speaker{method, std::move(requiredFields), std::move(handler)};
  }
  http_.SetHandler(path, [this, path](const RecordedRequest& request) { return Answer(path, request); });
}

// ---- the server's data ----

void LoopbackGameServer::SetServerVersion(std::string version) {
  std::lock_guard lock(mutex_);
  version_ = std::move(version);
}

std::string LoopbackGameServer::AddPlayer(const std::string& nickname, const std::string& email,
                                          const std::string& googleID) {
  std::lock_guard lock(mutex_);
  Player player{std::to_string(nextUserID_++), nickname, email, googleID};
  players_.push_back(player);
  return player.userID;
}

void LoopbackGameServer::AddAccount(Account account) {
  std::lock_guard lock(mutex_);
  accounts_.push_back(std::move(account));
}

std::optional<LoopbackGameServer::Player> LoopbackGameServer::PlayerNamed(const std::string& nickname) const {
  std::lock_guard lock(mutex_);
  for (const Player& player : players_)
    if (player.nickname == nickname) return player;
  return std::nullopt;
}

std::optional<LoopbackGameServer::Account> LoopbackGameServer::AccountWithToken(const std::string& idToken) const {
  std::lock_guard lock(mutex_);
  for (const Account& account : accounts_)
    if (account.idToken == idToken) return account;
  return std::nullopt;
}

std::vector<std::string> LoopbackGameServer::ResetUserIDs() const {
  std::lock_guard lock(mutex_);
  return resets_;
}

// ---- faults and timing ----

void LoopbackGameServer::Script(const std::string& path, ScriptedReply reply, int times) {
  std::lock_guard lock(mutex_);
  scripts_[path].push_back(ScriptEntry{std::move(reply), false, times});
}

void LoopbackGameServer::Delay(const std::string& path, int delayMs, int times) {
  ScriptedReply reply;
  reply.delayMs = delayMs;
  std::lock_guard lock(mutex_);
  scripts_[path].push_back(ScriptEntry{std::move(reply), true, times});
}

void LoopbackGameServer::Hold(const std::string& path) {
  std::lock_guard lock(mutex_);
  held_[path] = true;
}

void LoopbackGameServer::Release(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    held_[path] = false;
  }
  changed_.notify_all();
}

void LoopbackGameServer::Unscript(const std::string& path) {
  std::lock_guard lock(mutex_);
  scripts_.erase(path);
}

ScriptedReply LoopbackGameServer::Status(int status, std::string body) {
  ScriptedReply reply;
  reply.status = status;
  reply.body = std::move(body);
  return reply;
}

ScriptedReply LoopbackGameServer::Dropped() {
  ScriptedReply reply;
  reply.drop = true;
  return reply;
}

// ---- the log ----

void LoopbackGameServer::ClearLog() {
  http_.ClearLog();
  std::lock_guard lock(mutex_);
  received_.clear();
}

bool LoopbackGameServer::WaitForRequests(const std::string& path, std::size_t count, int timeoutMs) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return received_[path] >= count; });
}

// ---- answering (on the server's threads) ----

ScriptedReply LoopbackGameServer::Answer(const std::string& path, const RecordedRequest& request) {
  std::optional<ScriptEntry> script;
  {
    std::unique_lock lock(mutex_);
    ++received_[path];
    changed_.notify_all();
    changed_.wait(lock, [&] { return stopping_ || !held_[path]; });
    if (stopping_) return Status(503, "stopping");
    if (auto it = scripts_.find(path); it != scripts_.end() && !it->second.empty()) {
      ScriptEntry& front = it->second.front();
      script = front;
      if (front.times > 0 && --front.times == 0) it->second.pop_front();
    }
  }
  if (script && !script->protocolBody) return script->reply;
  ScriptedReply reply = ProtocolAnswer(path, request);
  if (script) reply.delayMs = script->reply.delayMs;
  return reply;
}

ScriptedReply LoopbackGameServer::ProtocolAnswer(const std::string& path, const RecordedRequest& request) {
  Speaker speaker;
  {
    std::lock_guard lock(mutex_);
    speaker = speakers_.at(path);
  }
  if (request.method != speaker.method) return Status(405, "method not allowed");
  if (speaker.method == "POST") {
    if (request.contentType.rfind(kFormType, 0) != 0) return Status(415, "a form body is needed");
    for (const std::string& field : speaker.requiredFields)
      if (!request.Field(field)) return Status(400, "missing field " + field);
  }
  return speaker.handler(request);
}

ScriptedReply LoopbackGameServer::ServerVersion(const RecordedRequest&) {
  std::lock_guard lock(mutex_);
  return ScriptedReply::Text(version_);
}

ScriptedReply LoopbackGameServer::IDTokenUploadV2(const RecordedRequest& request) {
  const std::string token = *request.Field("IDToken");
  std::lock_guard lock(mutex_);
  for (const Account& account : accounts_) {
    if (account.idToken != token) continue;
    for (const Player& player : players_)
      if (player.googleID == account.googleID)
        return ScriptedReply::Text("OK|0|REGISTERED|" + player.userID + "|" + player.nickname + "|" + player.email);
    return ScriptedReply::Text("OK|0|UNREGISTERED|" + account.googleID + "|" + account.email);
  }
  return ScriptedReply::Text(kUnknownTokenReply);
}

ScriptedReply LoopbackGameServer::AssignGoogleAcc(const RecordedRequest& request) {
  const std::string nickname = *request.Field("inGameName");
  std::lock_guard lock(mutex_);
  for (Player& player : players_) {
    if (player.nickname != nickname) continue;
    player.email = *request.Field("googleAccEmail");
    player.googleID = *request.Field("googleID");
    return ScriptedReply::Text(player.userID);
  }
  return ScriptedReply::Text("");  // no such player: the empty reply
}

ScriptedReply LoopbackGameServer::GetUserID(const RecordedRequest& request) {
  const std::string nickname = *request.Field("inGameName");
  std::lock_guard lock(mutex_);
  for (const Player& player : players_)
    if (player.nickname == nickname) return ScriptedReply::Text(player.userID);
  return ScriptedReply::Text("");
}

ScriptedReply LoopbackGameServer::ResetPlayerV5(const RecordedRequest& request) {
  std::lock_guard lock(mutex_);
  resets_.push_back(*request.Field("userID"));
  return ScriptedReply::Text("OK");
}

}  // namespace testing_support
