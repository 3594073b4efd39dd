#pragma once
// The game server: the players and accounts (accounts.h), each player's copy of the game state
// (store.h) and his news (news.h), behind the paths the game sends. Answer() takes one request of
// any path and gives the answer; the HTTP front (http_front.h) and the tests' loopback server both
// hand their requests to it.
//
// Paths: "/connCheck" (GET), and by POST with a form body "/androidServerVersion",
// "/IDTokenUploadV2", "/IDTokenUpload", "/assignGoogleAcc", "/getUserID", "/checkAvailability",
// "/newUser", "/assignToMultiLeaderboard", "/resetPlayerV5", "/configureUserHeroV1",
// "/getSavedDataHeroV1", "/updateProgressHeroV1", "/updateDatabaseHeroV1", "/clearColoniesLog",
// "/removeFile", and the multiplayer paths (multiplayer.cpp): "/findNewMultiEnemy",
// "/findMultiplayerEnemyV2CurrentEnemy", "/multiEnemyDefeatedFileUploadTGversionCurrentEnemy",
// "/multiBattleLostFileUpload", "/takeControlBackTGVersionV2", "/controlTakenBackFileUpload". A path it does not speak
// gets 404, the wrong method 405, a POST without a form body 415, a form missing a field the path needs 400. An upload
// that is refused (upload.h), or names a player without a copy or by another nickname, gets 400 and changes nothing.
//
// The progress reply ("/updateProgressHeroV1"): five parts joined by "!": the loss log; the
// leaderboard part ("TRUE|points,position,now,protection start" for a player on the multiplayer
// leaderboard, "FALSE|now" otherwise, then "current" rows around him and "top" rows, each
// "position,nickname,points,colonies,experience"); the colonies ("enemy,territory,enemy's position"
// joined by "|"); the relayed defence replays; the current opponent ("name|id|experience|position|
// territories available|search time|true or false", then "Tower|type,level" items; empty for
// none). The start-up reply ("/updateDatabaseHeroV1"): "TRUE|now,protection start" or "FALSE|now",
// then the loss log's items. Points are the experience points; the leaderboard ranks its players by
// them. A player is protected for 12 hours from his last loss of a territory to another player.
// Times are the server clock's, in the en-US form; a player never protected has the smallest date.
//
// With a database (UseDatabase) every request and test hook that changes a player is written to
// it, in one transaction, before the answer goes out; when that fails the request gets 500 and
// leaves nothing behind; the garrisons that winners leave on other players' territories are kept in
// memory only. One request is answered at a time.
//
// Multiplayer: the search picks, by "randomNumber" from 0 to 1, one of the other leaderboard
// players who are not protected and hold a conquered territory (status 2), makes him the searcher's
// opponent and answers "name|id|experience|position|territories available" and his "Tower|type,level"
// items; the empty text when there is none. The opponent's map answers "name|id|experience|-|-"
// then "Terr|index,status,owned,owner,TGVersion" and "Tower|<tower text>" items. A victory on a
// status-2 territory of the opponent gives it to the attacker (status 4, his name, no towers; the
// attacker's garrison kept apart), logs "LostTerritory", relays the replay ("CA") to the defender,
// adds the colony and starts the defender's protection; a loss only relays its replay. The
// take-back download answers "holder|id|experience|-|-|TGVersion" and one item per garrison tower
// (eight fields, flags "TRUE"/"FALSE"); a take-back win returns the territory (status 2, owner "P",
// no towers), drops the holder's colony, logs "LostColonies" for him and relays "BA" to him. An
// upload naming an unknown player, a territory outside 0 to 59 or one not in the right state gets
// 400 and changes nothing; a replay that cannot be relayed is not relayed.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/services/date_time.h"
#include "tools/game_server/accounts.h"
#include "tools/game_server/database.h"
#include "tools/game_server/news.h"
#include "tools/game_server/request.h"
#include "tools/game_server/store.h"

namespace game_server {

class Server {
 public:
  struct Options {
    // An ID token with a "." that no registered account has stands for an account of its own.
    bool everyDottedTokenIsAnAccount = false;
  };

  Server() : Server(Options{}) {}
  explicit Server(Options options);
  ~Server();

  // Loads what the database file holds (it must be this server's first data) and keeps every later
  // change in it; false with the reason in `error` when it cannot be opened or read.
  bool UseDatabase(const std::string& file, std::string& error);

  // The paths it speaks.
  std::vector<std::string> Paths() const;
  Reply Answer(const Request& request);

  Accounts& accounts() { return accounts_; }
  const Accounts& accounts() const { return accounts_; }
  GameServerStore& store() { return store_; }

  // ---- the clock (the system's local time unless set) ----
  void SetClock(engine::DateTime now);
  void UseSystemClock();
  engine::DateTime Now() const;

  // ---- news, as other players' battles would bring it ----
  // Territory `territory` of the player was taken by `holder`: queued in his loss log, his copy's
  // territory becomes taken (status 4, that owner, no towers), his protection starts now, and a
  // holder who is a player gains the colony. False (nothing changed) for an unknown player, an
  // index outside 0 to 59 or a holder name that is not a plain name.
  bool QueueTerritoryLoss(const std::string& userID, int territory, const std::string& holder);
  bool QueueColonyLoss(const std::string& userID);
  // A defence replay to relay; false for an unknown player or a record that is not sendable.
  bool QueueRelayedReplay(const std::string& userID, RelayedReplay replay);
  // The player's current opponent, another known player, found at `searchedTime` (en-US date).
  bool SetOpponent(const std::string& userID, const std::string& opponentUserID, const std::string& searchedTime);
  std::optional<PlayerNews> NewsOf(const std::string& userID) const;

 private:
  struct Route {
    std::string method;
    std::vector<std::string> requiredFields;
    Reply (Server::*handler)(const Request&);
  };

  Reply ConnCheck(const Request& request);
  Reply ServerVersion(const Request& request);
  Reply IDTokenUploadV2(const Request& request);
  Reply IDTokenUpload(const Request& request);
  Reply AssignGoogleAcc(const Request& request);
  Reply GetUserID(const Request& request);
  Reply CheckAvailability(const Request& request);
  Reply NewUser(const Request& request);
  Reply AssignToMultiLeaderboard(const Request& request);
  Reply ResetPlayerV5(const Request& request);
  Reply Configure(const Request& request);
  Reply SavedData(const Request& request);
  Reply UpdateProgress(const Request& request);
  Reply UpdateDatabase(const Request& request);
  Reply ClearColoniesLog(const Request& request);
  Reply RemoveFile(const Request& request);
  Reply FindNewMultiEnemy(const Request& request);
  Reply FindMultiplayerEnemy(const Request& request);
  Reply MultiEnemyDefeated(const Request& request);
  Reply MultiBattleLost(const Request& request);
  Reply TakeControlBack(const Request& request);
  Reply ControlTakenBack(const Request& request);
  void AddMultiplayerRoutes();
  // Relays a replay to the player, when it can be relayed; the start is the server clock now.
  void Relay(const std::string& userID, const std::string& replay, const std::string& battleType,
             const std::string& attacker, bool attackerWon);
  std::size_t PositionOf(const std::string& userID) const;

  // The upload applied to the player's copy, or the refusal's reply.
  std::optional<Reply> ApplyUploadOf(const Request& request, const std::string& nameField);
  std::string LeaderboardPart(const std::string& userID);
  std::string ColonyPart(const std::string& userID);
  std::string OpponentPart(const std::string& userID);
  bool Protected(const std::string& userID) const;
  std::string ProtectionStartText(const std::string& userID) const;
  // The players ranked by points: (user id, points), best first.
  std::vector<std::pair<std::string, long long>> Ranking() const;
  // Puts back what the database holds, in place of everything held now.
  bool Reload(std::string& error);
  // Writes the touched players to the database, if any; false when that failed, and then every
  // change since the last write is undone (Reload).
  bool Commit(std::string& error);
  void Touch(const std::string& userID) {
    touched_.insert(userID);
    dirty_ = true;
  }

  mutable std::recursive_mutex mutex_;  // one request or hook at a time
  std::map<std::string, Route> routes_;
  Accounts accounts_;
  GameServerStore store_;
  std::map<std::string, PlayerNews> news_;
  std::optional<engine::DateTime> clock_;
  std::unique_ptr<Database> database_;
  // A winner's towers on another player's territory: (owner's user id, territory) -> garrison.
  struct Garrison {
    std::string holderID;
    std::string tgVersion;
    std::vector<StoredTower> towers;
  };
  std::map<std::pair<std::string, int>, Garrison> garrisons_;
  std::set<std::string> touched_;
  bool dirty_ = false;  // something to write: the touched players, or the leaderboard alone
};

}  // namespace game_server
