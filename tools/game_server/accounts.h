#pragma once
// The game server's players and game-services accounts, and the paths that read and bind them:
// "/androidServerVersion", "/IDTokenUploadV2", "/IDTokenUpload", "/assignGoogleAcc", "/getUserID",
// "/checkAvailability", "/newUser", "/assignToMultiLeaderboard", "/resetPlayerV5".
//
// An account is what the server reads from an ID token: an account registered with AddAccount, or,
// when every dotted token counts as an account, one made from the token itself (its account id a
// hash of the token, so the token is never kept). Safe to use from the server's threads and a test.
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/game_server/request.h"

namespace game_server {

struct Player {
  std::string userID;  // text of a whole number
  std::string nickname;
  std::string email = "Missing";
  std::string googleID = "Missing";  // game-services account bound to the player
};

struct Account {
  std::string idToken;
  std::string googleID;
  std::string email;
};

class Accounts {
 public:
  // Answer of "/IDTokenUploadV2" and "/IDTokenUpload" to a token that names no account.
  static constexpr const char* kUnknownTokenReply = "TOKEN_ERROR";

  explicit Accounts(bool everyDottedTokenIsAnAccount = false) : dottedTokens_(everyDottedTokenIsAnAccount) {}

  // The answer of "/androidServerVersion" ("1.0" at first).
  void SetServerVersion(std::string version);
  // A registered player; returns the user id given (1001, 1002, ... after the highest one held).
  std::string AddPlayer(const std::string& nickname, const std::string& email = "Missing",
                        const std::string& googleID = "Missing");
  // Puts back a player and a leaderboard entry as stored (a database's load); later user ids
  // follow the highest one held.
  void RestorePlayer(Player player);
  void RestoreLeaderboardEntry(std::string userID, std::string name);
  void AddAccount(Account account);
  std::optional<Player> PlayerNamed(const std::string& nickname) const;
  std::optional<Player> PlayerWithID(const std::string& userID) const;
  std::vector<Player> Players() const;
  std::optional<Account> AccountWithToken(const std::string& idToken) const;
  // The multiplayer leaderboard's entries (user id, nickname), in the order entered.
  std::vector<std::pair<std::string, std::string>> MultiLeaderboard() const;
  bool OnLeaderboard(const std::string& userID) const;
  // The user ids "/resetPlayerV5" was asked to reset, in order.
  std::vector<std::string> ResetUserIDs() const;

  Reply ServerVersion(const Request& request) const;
  // "OK|0|REGISTERED|<user id>|<nickname>|<e-mail>" for an account with a player,
  // "OK|0|UNREGISTERED|<account id>|<e-mail>" for one without, kUnknownTokenReply otherwise.
  Reply IDTokenUploadV2(const Request& request) const;
  // "OK|0|0|<account id>|<e-mail address>" for a known token, kUnknownTokenReply otherwise.
  Reply IDTokenUpload(const Request& request) const;
  // Binds the player "inGameName" to the account; answers the user id, or the empty text.
  Reply AssignGoogleAcc(const Request& request);
  Reply GetUserID(const Request& request) const;
  // "AVAILABLE" when no player has the "newName", "TAKEN" otherwise.
  Reply CheckAvailability(const Request& request) const;
  // Makes the player "newName" bound to the game-services account "userID" (its address
  // "userEmail"): "REGISTERED", or "TAKEN" when the name is someone's or empty.
  Reply NewUser(const Request& request);
  // Enters ("userID", "multiName") on the multiplayer leaderboard once; answers "OK".
  Reply AssignToMultiLeaderboard(const Request& request);
  Reply ResetPlayerV5(const Request& request);

 private:
  std::optional<Account> AccountOf(const std::string& idToken) const;  // with mutex_ held

  const bool dottedTokens_;
  mutable std::mutex mutex_;
  std::string version_ = "1.0";
  std::vector<Player> players_;
  std::vector<Account> accounts_;
  std::vector<std::pair<std::string, std::string>> leaderboard_;
  std::vector<std::string> resets_;
  int nextUserID_ = 1001;
};

}  // namespace game_server
