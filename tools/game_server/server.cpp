/*
 * Answers the game's requests. Answer finds the route by path, checks method, body type and
 * required fields, then runs the handler under mutex_ and commits before the reply goes out.
 * Handlers change accounts_, store_ and news_ in memory and call Touch for the players concerned;
 * Commit writes those players and the leaderboard to the database, if there is one. A failed write
 * reloads the stored state, so memory does not run ahead of the file. Upload replies are put
 * together from the news, the ranking and the current opponent.
 */
#include "tools/game_server/server.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <utility>

#include "tools/game_server/upload.h"

namespace game_server {
namespace {

constexpr const char* kFormType = "application/x-www-form-urlencoded";
// Valid indexes are 0 to 59; multiplayer.cpp has its own constant of the same value.
constexpr int kTerritories = 60;
constexpr int kAroundRows = 5;  // "current" rows on each side of the player's own
constexpr int kTopRows = 10;
constexpr int64_t kProtectionHours = 12;

// Both upload paths require these fields; they differ only in the name of the nickname field,
// which UploadFields adds.
const std::vector<std::string> kUploadFields{"Resources",   "WarriorManager", "AchievManager", "TroopFactory",
                                             "TimeManager", "PubManager",     "Territories",   "TowersDelete",
                                             "TowersWrite", "TowersUpdate",   "userID"};

std::vector<std::string> UploadFields(const char* nameField) {
  std::vector<std::string> fields = kUploadFields;
  fields.push_back(nameField);
  return fields;
}

// The whole text must be a number that fits: "120" gives 120, while "", "12.5", "12a" and an
// overflowing number give the fallback.
long long WholeOr(const std::string& text, long long fallback) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() ? value : fallback;
}

// A name that can stand in a reply's item: not empty, none of the replies' separators.
bool IsPlainName(const std::string& name) { return !name.empty() && name.find_first_of("|,;!") == std::string::npos; }

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : "|") + item;
  return text;
}

// Whole seconds in the machine's time zone. tm counts years from 1900 and months from 0, hence the
// two corrections.
engine::DateTime SystemLocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return engine::DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec);
}

}  // namespace

// Paths must match exactly. A handler dereferences the fields it reads without a test, so each of
// them has to be in its route's list. Registering a path twice replaces the first route.
Server::Server(Options options) : accounts_(options.everyDottedTokenIsAnAccount) {
  auto route = [this](const char* path, const char* method, std::vector<std::string> fields,
                      Reply (Server::*handler)(const Request&)) {
    routes_[path] = Route{method, std::move(fields), handler};
  };
  route("/connCheck", "GET", {}, &Server::ConnCheck);
  route("/androidServerVersion", "POST", {"Ver"}, &Server::ServerVersion);
  route("/IDTokenUploadV2", "POST", {"IDToken"}, &Server::IDTokenUploadV2);
  route("/IDTokenUpload", "POST", {"IDToken"}, &Server::IDTokenUpload);
  route("/assignGoogleAcc", "POST", {"inGameName", "googleAccEmail", "googleID"}, &Server::AssignGoogleAcc);
  route("/getUserID", "POST", {"inGameName"}, &Server::GetUserID);
  route("/checkAvailability", "POST", {"newName"}, &Server::CheckAvailability);
  route("/newUser", "POST", {"newName", "userID", "userEmail"}, &Server::NewUser);
  route("/assignToMultiLeaderboard", "POST", {"userID", "multiName"}, &Server::AssignToMultiLeaderboard);
  route("/resetPlayerV5", "POST", {"userID", "timeOfOrigin"}, &Server::ResetPlayerV5);
  route("/configureUserHeroV1", "POST", {"userID"}, &Server::Configure);
  route("/getSavedDataHeroV1", "POST", {"userID", "multiName"}, &Server::SavedData);
  route("/updateProgressHeroV1", "POST", UploadFields("multiName"), &Server::UpdateProgress);
  route("/updateDatabaseHeroV1", "POST", UploadFields("userName"), &Server::UpdateDatabase);
  route("/clearColoniesLog", "POST", {"userID"}, &Server::ClearColoniesLog);
  route("/removeFile", "POST", {"userID"}, &Server::RemoveFile);
  AddMultiplayerRoutes();
}

Server::~Server() = default;

// Replaces what is in memory with the file's content. If the file cannot be opened, the database
// in use stays; if it opens but cannot be loaded, the server goes on without a database.
bool Server::UseDatabase(const std::string& file, std::string& error) {
  std::lock_guard lock(mutex_);
  std::unique_ptr<Database> database = Database::Open(file, error);
  if (!database) return false;
  database_ = std::move(database);
  if (Reload(error)) return true;
  database_.reset();
  return false;
}

// Needs database_ to be set. Loading comes before clearing, so a failed load leaves the memory as
// it was.
bool Server::Reload(std::string& error) {
  std::optional<Database::Content> content = database_->Load(error);
  if (!content) return false;
  accounts_.ForgetPlayers();
  store_.Clear();
  news_.clear();
  for (Database::PlayerState& state : content->players) {
    // Copied first, because the next line moves the player away while the ID is still needed for
    // the copy and the news.
    const std::string userID = state.player.userID;
    accounts_.RestorePlayer(std::move(state.player));
    if (state.store) store_.SetStore(userID, std::move(*state.store));
    news_[userID] = std::move(state.news);
  }
  for (auto& [userID, name] : content->leaderboard) accounts_.RestoreLeaderboardEntry(userID, name);
  return true;
}

std::vector<std::string> Server::Paths() const {
  std::vector<std::string> paths;
  for (const auto& [path, route] : routes_) paths.push_back(path);
  return paths;
}

// The checks run from path to method, body type and fields, giving 404, 405, 415 or 400 before the
// lock is taken or a handler runs.
Reply Server::Answer(const Request& request) {
  auto found = routes_.find(request.path);
  if (found == routes_.end()) return Reply::Status(404, "not found");
  const Route& route = found->second;
  if (request.method != route.method) return Reply::Status(405, "method not allowed");
  if (route.method == "POST") {
    // Only the start is compared, so a charset after the type is accepted.
    if (request.contentType.rfind(kFormType, 0) != 0) return Reply::Status(415, "a form body is needed");
    // Only presence is checked: an empty value passes, and the handler has to deal with it.
    for (const std::string& field : route.requiredFields)
      if (!request.Field(field)) return Reply::Status(400, "missing field " + field);
  }
  // Held through handler and commit, so no other request sees a half-made change. Now() locks
  // mutex_ again on the same thread, so the mutex must allow that.
  std::lock_guard lock(mutex_);
  Reply reply = (this->*route.handler)(request);
  std::string error;
  // Runs after refusals too, but returns at once when nothing was marked as changed. On failure
  // the handler's reply is discarded, so a client is not told of a success that was not stored.
  if (!Commit(error)) return Reply::Status(500, "the store could not be written: " + error);
  return reply;
}

// Saves the touched players together with the whole leaderboard. Without a database it only resets
// the marks and succeeds.
bool Server::Commit(std::string& error) {
  if (!dirty_) return true;
  std::vector<Database::PlayerState> states;
  for (const std::string& userID : touched_) {
    std::optional<Player> player = accounts_.PlayerWithID(userID);
    if (!player) continue;  // a copy without a registered player is not kept
    states.push_back(Database::PlayerState{*player, store_.StoreOf(userID), news_[userID]});
  }
  // Reset before the save: after a failure the changes are given up, not tried again with the next
  // request.
  touched_.clear();
  dirty_ = false;
  if (!database_ || database_->Save(states, accounts_.MultiLeaderboard(), error)) return true;
  // What was not written must not stay either: the caller hears of a failure, not a success.
  std::string ignored;
  // A separate string, so that the reason for the failed save stays in error for the caller.
  Reload(ignored);
  return false;
}

// ---- the clock ----

void Server::SetClock(engine::DateTime now) {
  std::lock_guard lock(mutex_);
  // A set clock stands still: Now returns this same time until the next SetClock or
  // UseSystemClock.
  clock_ = now;
}

void Server::UseSystemClock() {
  std::lock_guard lock(mutex_);
  clock_.reset();
}

engine::DateTime Server::Now() const {
  std::lock_guard lock(mutex_);
  return clock_ ? *clock_ : SystemLocalNow();
}

// ---- the account paths ----

Reply Server::ConnCheck(const Request&) { return Reply::Text("Connected"); }
Reply Server::ServerVersion(const Request& request) { return accounts_.ServerVersion(request); }
Reply Server::IDTokenUploadV2(const Request& request) { return accounts_.IDTokenUploadV2(request); }
Reply Server::IDTokenUpload(const Request& request) { return accounts_.IDTokenUpload(request); }
Reply Server::GetUserID(const Request& request) { return accounts_.GetUserID(request); }
Reply Server::CheckAvailability(const Request& request) { return accounts_.CheckAvailability(request); }
Reply Server::ResetPlayerV5(const Request& request) { return accounts_.ResetPlayerV5(request); }

Reply Server::AssignGoogleAcc(const Request& request) {
  Reply reply = accounts_.AssignGoogleAcc(request);
  // A non-empty body is taken as a user ID. If it is some other text, Commit finds no player under
  // it and skips it.
  if (!reply.body.empty()) Touch(reply.body);
  return reply;
}

Reply Server::NewUser(const Request& request) {
  Reply reply = accounts_.NewUser(request);
  // Looked up after the call, since a new player has no entry before it. If the name was already
  // in use, that player is merely saved again unchanged.
  if (std::optional<Player> player = accounts_.PlayerNamed(*request.Field("newName")); player) Touch(player->userID);
  return reply;
}

Reply Server::AssignToMultiLeaderboard(const Request& request) {
  // No player is touched, so Commit would return early without this; with it the leaderboard is
  // saved alone.
  dirty_ = true;
  return accounts_.AssignToMultiLeaderboard(request);
}

// ---- the copies ----

Reply Server::Configure(const Request& request) {
  Touch(*request.Field("userID"));
  return store_.Configure(request);
}

Reply Server::SavedData(const Request& request) { return store_.SavedData(request); }

// Returns a reply only when the upload is refused; nullopt means it was stored. The changes are
// made on a copy, so a refused upload leaves the stored one untouched.
std::optional<Reply> Server::ApplyUploadOf(const Request& request, const std::string& nameField) {
  const std::string userID = *request.Field("userID");
  const std::optional<Player> player = accounts_.PlayerWithID(userID);
  std::optional<PlayerStore> copy = store_.StoreOf(userID);
  if (!player || !copy) return Reply::Status(400, "no such player");
  // nameField is "multiName" or "userName" depending on the path, and must be the name that path's
  // route requires.
  if (player->nickname != *request.Field(nameField)) return Reply::Status(400, "the nickname is not the player's");
  std::string refusal;
  std::optional<PlayerStore> changed = ApplyUpload(std::move(*copy), request, refusal);
  if (!changed) return Reply::Status(400, "refused: " + refusal);
  store_.SetStore(userID, std::move(*changed));
  Touch(userID);
  return std::nullopt;
}

// The reply has five parts in fixed order: losses, leaderboard, colonies, replays and opponent.
// The four "!" are written even around empty parts: with no news and nobody ranked it reads
// "!FALSE|time!!!".
Reply Server::UpdateProgress(const Request& request) {
  if (std::optional<Reply> refused = ApplyUploadOf(request, "multiName")) return *refused;
  const std::string userID = *request.Field("userID");
  PlayerNews& news = news_[userID];
  // Marks the losses as reported. ApplyUploadOf has already touched the player, so the marks are
  // saved with this request; if the save fails, the reload brings back the old marks and the
  // losses are sent again.
  const std::string lossLog = Joined(news.TakeLossLog());
  const std::string leaderboard = LeaderboardPart(userID);
  const std::string colonies = ColonyPart(userID);
  const std::string replays = news.TakeReplayPart();
  return Reply::Text(lossLog + "!" + leaderboard + "!" + colonies + "!" + replays + "!" + OpponentPart(userID));
}

// A shorter reply than UpdateProgress gives: the time, for a ranked player also the protection
// start, and the loss log. Replays are not taken here and wait for the next progress upload.
Reply Server::UpdateDatabase(const Request& request) {
  if (std::optional<Reply> refused = ApplyUploadOf(request, "userName")) return *refused;
  const std::string userID = *request.Field("userID");
  std::string reply = accounts_.OnLeaderboard(userID) ? "TRUE|" + Now().ToString() + "," + ProtectionStartText(userID)
                                                      : "FALSE|" + Now().ToString();
  for (const std::string& item : news_[userID].TakeLossLog()) reply += "|" + item;
  return Reply::Text(reply);
}

Reply Server::ClearColoniesLog(const Request& request) {
  const std::string userID = *request.Field("userID");
  // find instead of [], so that an unknown ID does not create an entry; it still gets "OK".
  if (auto it = news_.find(userID); it != news_.end()) {
    it->second.ClearReportedLosses();
    Touch(userID);
  }
  return Reply::Text("OK");
}

Reply Server::RemoveFile(const Request& request) {
  const std::string userID = *request.Field("userID");
  if (auto it = news_.find(userID); it != news_.end()) {
    // Replays queued since the last progress reply are not marked yet and so survive.
    it->second.RemoveRelayedReplays();
    Touch(userID);
  }
  return Reply::Text("OK");
}

// ---- the reply's parts ----

std::vector<std::pair<std::string, long long>> Server::Ranking() const {
  std::vector<std::pair<std::string, long long>> ranking;
  for (const auto& [userID, name] : accounts_.MultiLeaderboard()) {
    bool present = false;
    // A player with several leaderboard entries is ranked once, at the first of them.
    for (const auto& entry : ranking) present |= entry.first == userID;
    if (present) continue;
    const std::optional<PlayerStore> copy = store_.StoreOf(userID);
    // No copy, or points that are not a whole number, count as 0.
    ranking.emplace_back(userID, copy ? WholeOr((*copy)["expPoints"], 0) : 0);
  }
  // Stable, so players with equal points keep the leaderboard's order.
  std::stable_sort(ranking.begin(), ranking.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return ranking;
}

std::string Server::LeaderboardPart(const std::string& userID) {
  const std::vector<std::pair<std::string, long long>> ranking = Ranking();
  // A row is place, nickname, points, colonies and points again: "3,nick,1200,2,1200". The index
  // counts from 0, the place from 1.
  auto row = [&](std::size_t index) {
    const auto& [id, points] = ranking[index];
    const std::optional<Player> player = accounts_.PlayerWithID(id);
    // contains comes first because at would throw for a player without news.
    const std::size_t colonies = news_.contains(id) ? news_.at(id).colonies.size() : 0;
    return std::to_string(index + 1) + "," + (player ? player->nickname : "") + "," + std::to_string(points) + "," +
           std::to_string(colonies) + "," + std::to_string(points);
  };
  // Stays -1 for a player who is not ranked, who then gets "FALSE" and no "current" rows.
  int own = -1;
  for (std::size_t i = 0; i < ranking.size(); ++i)
    if (ranking[i].first == userID) own = int(i);

  std::string part;
  if (own >= 0) {
    part = "TRUE|" + std::to_string(ranking[own].second) + "," + std::to_string(own + 1) + "," + Now().ToString() +
           "," + ProtectionStartText(userID);
    // The window is cut at the ends, not shifted: with 20 players, own 2 gives indexes 0 to 7 and
    // own 9 gives 4 to 14.
    for (int i = std::max(0, own - kAroundRows); i <= own + kAroundRows && i < int(ranking.size()); ++i)
      part += "|current|" + row(i);
  } else {
    part = "FALSE|" + Now().ToString();
  }
  // Sent to unranked players too; a ranked one near the top appears in both lists.
  for (int i = 0; i < kTopRows && i < int(ranking.size()); ++i) part += "|top|" + row(i);
  return part;
}

std::string Server::ColonyPart(const std::string& userID) {
  const std::vector<std::pair<std::string, long long>> ranking = Ranking();
  std::vector<std::string> items;
  for (const Colony& colony : news_[userID].colonies) {
    // Remains 0 when the nickname belongs to no player or the enemy is not ranked.
    std::size_t position = 0;
    const std::optional<Player> enemy = accounts_.PlayerNamed(colony.enemy);
    for (std::size_t i = 0; enemy && i < ranking.size(); ++i)
      if (ranking[i].first == enemy->userID) position = i + 1;
    items.push_back(colony.enemy + "," + std::to_string(colony.territory) + "," + std::to_string(position));
  }
  return Joined(items);
}

// Only the opponent's ID and the search time are stored; points, towers, place and protection are
// read now, so the reply follows changes made since the search. It is empty without an opponent or
// when that account no longer exists.
std::string Server::OpponentPart(const std::string& userID) {
  const std::optional<Opponent>& opponent = news_[userID].opponent;
  if (!opponent) return "";
  const std::optional<Player> player = accounts_.PlayerWithID(opponent->userID);
  if (!player) return "";
  // An opponent without a stored copy is described by the default one.
  const PlayerStore copy = store_.StoreOf(opponent->userID).value_or(PlayerStore::Defaults());
  const std::vector<std::pair<std::string, long long>> ranking = Ranking();
  std::size_t position = 0;
  for (std::size_t i = 0; i < ranking.size(); ++i)
    if (ranking[i].first == player->userID) position = i + 1;
  // His conquered territories are the ones another player may attack.
  int available = 0;
  for (const StoredTerritory& territory : copy.territories) available += territory.status == "2";
  std::string part = player->nickname + "|" + player->userID + "|" + copy["expPoints"] + "|" +
                     std::to_string(position) + "|" + std::to_string(available) + "|" + opponent->searchedTime + "|" +
                     (Protected(player->userID) ? "true" : "false");
  for (const StoredTower& tower : copy.towers) part += "|Tower|" + tower.towerType + "," + tower.level;
  return part;
}

// The limit itself is outside: after a loss at 08:00:00 the player is protected at 19:59:59 and no
// longer at 20:00:00.
bool Server::Protected(const std::string& userID) const {
  auto it = news_.find(userID);
  if (it == news_.end() || !it->second.protectionStart) return false;
  return Now() - *it->second.protectionStart < engine::TimeSpan(kProtectionHours * engine::TimeSpan::TicksPerHour);
}

std::string Server::ProtectionStartText(const std::string& userID) const {
  auto it = news_.find(userID);
  // The minimum date stands for a player who has had no protection yet, so the field is still
  // filled.
  return (it != news_.end() && it->second.protectionStart ? *it->second.protectionStart : engine::DateTime::MinValue())
      .ToString();
}

// ---- the test hooks ----

bool Server::QueueTerritoryLoss(const std::string& userID, int territory, const std::string& holder) {
  std::lock_guard lock(mutex_);
  const std::optional<Player> player = accounts_.PlayerWithID(userID);
  // The holder's name goes into the loss log as an item of its own, so it must hold no separator.
  if (!player || territory < 0 || territory >= kTerritories || !IsPlainName(holder)) return false;
  PlayerNews& news = news_[userID];
  news.losses.push_back(Loss{false, territory, holder, false});
  news.protectionStart = Now();
  if (std::optional<PlayerStore> copy = store_.StoreOf(userID)) {
    StoredTerritory taken{territory, "4", "TRUE", holder, "None"};
    // The territory keeps its version through the loss; "None" is used only if the copy lacks the
    // territory.
    if (const StoredTerritory* kept = copy->Territory(territory)) taken.tgVersion = kept->tgVersion;
    copy->PutTerritory(taken);
    std::erase_if(copy->towers, [&](const StoredTower& t) { return t.territory == std::to_string(territory); });
    store_.SetStore(userID, std::move(*copy));
  }
  Touch(userID);
  if (std::optional<Player> taker = accounts_.PlayerNamed(holder)) {
    news_[taker->userID].colonies.push_back(Colony{player->nickname, territory});
    Touch(taker->userID);
  }
  std::string error;
  // The error text is dropped here; the caller learns only that the save failed.
  return Commit(error);
}

bool Server::QueueColonyLoss(const std::string& userID) {
  std::lock_guard lock(mutex_);
  if (!accounts_.PlayerWithID(userID)) return false;
  news_[userID].losses.push_back(Loss{true, 0, "", false});
  Touch(userID);
  std::string error;
  return Commit(error);
}

bool Server::QueueRelayedReplay(const std::string& userID, RelayedReplay replay) {
  std::lock_guard lock(mutex_);
  if (!accounts_.PlayerWithID(userID) || !replay.IsSendable()) return false;
  // Whatever the caller passed, the replay counts as unsent, or RemoveRelayedReplays could delete
  // it before it was delivered.
  replay.relayed = false;
  news_[userID].replays.push_back(std::move(replay));
  Touch(userID);
  std::string error;
  return Commit(error);
}

bool Server::SetOpponent(const std::string& userID, const std::string& opponentUserID,
                         const std::string& searchedTime) {
  std::lock_guard lock(mutex_);
  // The time must be non-empty and free of separators because OpponentPart sends it as an item.
  if (!accounts_.PlayerWithID(userID) || !accounts_.PlayerWithID(opponentUserID) || !IsPlainName(searchedTime))
    return false;
  news_[userID].opponent = Opponent{opponentUserID, searchedTime};
  Touch(userID);
  std::string error;
  return Commit(error);
}

std::optional<PlayerNews> Server::NewsOf(const std::string& userID) const {
  std::lock_guard lock(mutex_);
  auto it = news_.find(userID);
  // A registered player without news gets an empty record, an unknown ID gets nullopt. The result
  // is a copy, so it can be read after the lock is gone.
  if (it == news_.end()) return accounts_.PlayerWithID(userID) ? std::optional(PlayerNews{}) : std::nullopt;
  return it->second;
}

}  // namespace game_server
