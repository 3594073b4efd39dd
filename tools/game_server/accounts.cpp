/*
 * Holds players, accounts, leaderboard entries and reset requests in memory, and answers requests
 * by scanning those lists from the front. One mutex guards all the changing state, and it is not
 * recursive. A method that holds it therefore works on the lists directly or through AccountOf,
 * while one that calls PlayerNamed or AddPlayer must not hold it, since those lock for themselves.
 * Lookups hand out copies, which stay valid after the lock is released but do not follow later
 * changes.
 */
#include "tools/game_server/accounts.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>

namespace game_server {
namespace {

// The account id of a token that stands for itself: the first 16 hexadecimal digits of its SHA-256.
std::string HashedID(const std::string& token) {
  unsigned char hash[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(token.data(), token.size(), hash, &length, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id = "g-";
  // Eight bytes give sixteen digits, the high half of each byte first: 0x3f becomes "3f".
  for (unsigned int i = 0; i < 8 && i < length; ++i) {
    id += kHex[hash[i] >> 4];
    id += kHex[hash[i] & 15];
  }
  return id;
}

// The whole text must be a number. "12a" stops the parse early and fails the end test, while empty
// or overflowing text sets an error; each of these gives the fallback.
int WholeOr(const std::string& text, int fallback) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

void Accounts::SetServerVersion(std::string version) {
  std::lock_guard lock(mutex_);
  version_ = std::move(version);
}

std::string Accounts::AddPlayer(const std::string& nickname, const std::string& email, const std::string& googleID) {
  std::lock_guard lock(mutex_);
  // The id is taken and the counter advanced under the same lock, so two threads cannot be given
  // the same number. The nickname is not compared with those already held; that is left to the
  // caller.
  Player player{std::to_string(nextUserID_++), nickname, email, googleID};
  players_.push_back(player);
  return player.userID;
}

void Accounts::RestorePlayer(Player player) {
  std::lock_guard lock(mutex_);
  // The counter only moves up, so players may be restored in any order: "1005" sets it to 1006,
  // and a later "1002" leaves it there. An id that is no number counts as 0 and changes nothing.
  nextUserID_ = std::max(nextUserID_, WholeOr(player.userID, 0) + 1);
  players_.push_back(std::move(player));
}

void Accounts::RestoreLeaderboardEntry(std::string userID, std::string name) {
  std::lock_guard lock(mutex_);
  // Entries are taken as stored, without the duplicate test of AssignToMultiLeaderboard.
  leaderboard_.emplace_back(std::move(userID), std::move(name));
}

void Accounts::AddAccount(Account account) {
  std::lock_guard lock(mutex_);
  accounts_.push_back(std::move(account));
}

std::optional<Player> Accounts::PlayerNamed(const std::string& nickname) const {
  std::lock_guard lock(mutex_);
  for (const Player& player : players_)
    if (player.nickname == nickname) return player;
  return std::nullopt;
}

std::optional<Player> Accounts::PlayerWithID(const std::string& userID) const {
  std::lock_guard lock(mutex_);
  for (const Player& player : players_)
    if (player.userID == userID) return player;
  return std::nullopt;
}

std::vector<Player> Accounts::Players() const {
  std::lock_guard lock(mutex_);
  return players_;
}

std::optional<Account> Accounts::AccountWithToken(const std::string& idToken) const {
  std::lock_guard lock(mutex_);
  return AccountOf(idToken);
}

// Registered accounts are searched first, so a registered token with a dot in it keeps its own id
// and address. Otherwise the id depends on the token's text alone: the same token leads to the
// same id again, and so to the player bound to it.
std::optional<Account> Accounts::AccountOf(const std::string& idToken) const {
  for (const Account& account : accounts_)
    if (account.idToken == idToken) return account;
  if (dottedTokens_ && idToken.find('.') != std::string::npos) return Account{idToken, HashedID(idToken), "Missing"};
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> Accounts::MultiLeaderboard() const {
  std::lock_guard lock(mutex_);
  return leaderboard_;
}

bool Accounts::OnLeaderboard(const std::string& userID) const {
  std::lock_guard lock(mutex_);
  for (const auto& entry : leaderboard_)
    if (entry.first == userID) return true;
  return false;
}

std::vector<std::string> Accounts::ResetUserIDs() const {
  std::lock_guard lock(mutex_);
  return resets_;
}

// ---- the paths ----

Reply Accounts::ServerVersion(const Request&) const {
  std::lock_guard lock(mutex_);
  return Reply::Text(version_);
}

Reply Accounts::IDTokenUploadV2(const Request& request) const {
  std::lock_guard lock(mutex_);
  const std::optional<Account> account = AccountOf(*request.Field("IDToken"));
  if (!account) return Reply::Text(kUnknownTokenReply);
  // The scan is written out here because the lock is already held. When several players are bound
  // to one account, the first in the list is reported.
  for (const Player& player : players_)
    if (player.googleID == account->googleID)
      return Reply::Text("OK|0|REGISTERED|" + player.userID + "|" + player.nickname + "|" + player.email);
  return Reply::Text("OK|0|UNREGISTERED|" + account->googleID + "|" + account->email);
}

Reply Accounts::IDTokenUpload(const Request& request) const {
  std::lock_guard lock(mutex_);
  const std::optional<Account> account = AccountOf(*request.Field("IDToken"));
  if (!account) return Reply::Text(kUnknownTokenReply);
  return Reply::Text("OK|0|0|" + account->googleID + "|" + account->email);
}

Reply Accounts::AssignGoogleAcc(const Request& request) {
  const std::string nickname = *request.Field("inGameName");
  std::lock_guard lock(mutex_);
  // Iterates by reference so that the binding changes the stored player. A player who is already
  // bound gets the new account in place of the old one.
  for (Player& player : players_) {
    if (player.nickname != nickname) continue;
    player.email = *request.Field("googleAccEmail");
    player.googleID = *request.Field("googleID");
    return Reply::Text(player.userID);
  }
  return Reply::Text("");  // no such player: the empty reply
}

Reply Accounts::GetUserID(const Request& request) const {
  const std::optional<Player> player = PlayerNamed(*request.Field("inGameName"));
  return Reply::Text(player ? player->userID : "");
}

Reply Accounts::CheckAvailability(const Request& request) const {
  return Reply::Text(PlayerNamed(*request.Field("newName")) ? "TAKEN" : "AVAILABLE");
}

Reply Accounts::NewUser(const Request& request) {
  const std::string nickname = *request.Field("newName");
  if (nickname.empty() || PlayerNamed(nickname)) return Reply::Text("TAKEN");
  // The request's "userID" is the game-services account and lands in `googleID`; the player's own
  // id is made by AddPlayer.
  AddPlayer(nickname, *request.Field("userEmail"), *request.Field("userID"));
  return Reply::Text("REGISTERED");
}

Reply Accounts::AssignToMultiLeaderboard(const Request& request) {
  std::pair<std::string, std::string> entry{*request.Field("userID"), *request.Field("multiName")};
  std::lock_guard lock(mutex_);
  bool known = false;
  // Id and name are compared together, so a known id under a new name adds a second entry, and
  // only an exact repeat is dropped.
  for (const auto& present : leaderboard_) known |= present == entry;
  if (!known) leaderboard_.push_back(std::move(entry));
  return Reply::Text("OK");
}

Reply Accounts::ResetPlayerV5(const Request& request) {
  std::lock_guard lock(mutex_);
  // The request is only noted: the player's record stays as it is, and a repeated request is
  // listed again.
  resets_.push_back(*request.Field("userID"));
  return Reply::Text("OK");
}

}  // namespace game_server
