// The game server's multiplayer paths: the opponent search, the opponent's map, the result uploads
// of an attack and the take-back of a territory another player holds.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "tools/game_server/server.h"

namespace game_server {
namespace {

// Valid indexes are 0 to 59. server.cpp defines the same count for itself, so both must change
// together.
constexpr int kTerritories = 60;
// A territory with status "2" can be attacked; a victory turns it into "4" until ControlTakenBack
// puts "2" back.
constexpr const char* kConquered = "2";
constexpr const char* kTaken = "4";

// The whole text must be a number in range: "12" gives 12, while "", " 12", "12a" and "60" give
// nothing.
std::optional<int> Territory(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value >= kTerritories)
    return std::nullopt;
  return value;
}

// Empty text passes here, unlike in IsPlainName of server.cpp.
bool IsPlain(const std::string& text) { return text.find_first_of("|,;!") == std::string::npos; }

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : "|") + item;
  return text;
}

// "True"/"true" written as the take-back reply spells its flags.
std::string Flag(const std::string& text) {
  std::string lower = text;
  // The lambda takes unsigned char because tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return lower == "true" ? "TRUE" : "FALSE";
}

// The garrison's tower texts of a victory upload, each of nine plain fields; "NULL" is none.
std::vector<StoredTower> GarrisonTowers(const std::string& towerInfo, int territory) {
  std::vector<StoredTower> towers;
  if (towerInfo == "NULL") return towers;
  for (const std::string& item : Split(towerInfo, '|')) {
    const std::vector<std::string> f = Split(item, ',');
    // Split yields no part for an empty last field, so eight fields and a closing comma count as 8
    // and the tower is skipped.
    if (f.size() != 9) continue;
    // f[0] is dropped: the tower is filed under the territory the caller has already checked.
    towers.push_back(StoredTower{std::to_string(territory), f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
  }
  return towers;
}

}  // namespace

// Answer checks these lists before it calls a handler, and the handlers dereference Field() on the
// strength of that. A field read in a handler must therefore stand in its list, spelled exactly as
// here ("figthReplay", "FindedEnemy"), or an empty optional is dereferenced.
void Server::AddMultiplayerRoutes() {
  auto route = [this](const char* path, std::vector<std::string> fields, Reply (Server::*handler)(const Request&)) {
    routes_[path] = Route{"POST", std::move(fields), handler};
  };
  route("/findNewMultiEnemy", {"userID", "enemyID", "randomNumber", "timeOfSearch"}, &Server::FindNewMultiEnemy);
  route("/findMultiplayerEnemyV2CurrentEnemy", {"userID", "FindedEnemy"}, &Server::FindMultiplayerEnemy);
  route("/multiEnemyDefeatedFileUploadTGversionCurrentEnemy",
        {"userID", "userName", "enemyID", "defTerr", "TGversion", "towerInfo", "timeOfOrigin", "figthReplay",
         "typeOfBattle"},
        &Server::MultiEnemyDefeated);
  route("/multiBattleLostFileUpload", {"userID", "enemyID", "figthReplay", "userName", "typeOfBattle"},
        &Server::MultiBattleLost);
  route("/takeControlBackTGVersionV2", {"userID", "terrIndex"}, &Server::TakeControlBack);
  route("/controlTakenBackFileUpload",
        {"userID", "terrIndex", "timeOfOrigin", "figthReplay", "userName", "typeOfBattle"}, &Server::ControlTakenBack);
}

// Places count from 1; 0 means the player is not on the leaderboard.
std::size_t Server::PositionOf(const std::string& userID) const {
  const std::vector<std::pair<std::string, long long>> ranking = Ranking();
  for (std::size_t i = 0; i < ranking.size(); ++i)
    if (ranking[i].first == userID) return i + 1;
  return 0;
}

// Queues a replay for the attacked player. An unknown player or a replay that is not sendable is
// dropped silently, so the callers still answer "OK" and a victory stands without its replay.
void Server::Relay(const std::string& userID, const std::string& replay, const std::string& battleType,
                   const std::string& attacker, bool attackerWon) {
  // The start is stamped with the server's clock, in the same format that IsSendable parses back.
  RelayedReplay relayed{replay, battleType, Now().ToString("yyyy-MM-dd-HH-mm-ss"), attacker,
                        attackerWon ? "True" : "False"};
  if (!accounts_.PlayerWithID(userID) || !relayed.IsSendable()) return;
  news_[userID].replays.push_back(std::move(relayed));
  Touch(userID);
}

// Candidates are the other ranked players who are unprotected, have a stored copy and hold at
// least one conquered territory. They keep the ranking's order, so a low randomNumber picks a
// high-ranked player. When there are none the reply is empty and an earlier opponent stays in
// place.
Reply Server::FindNewMultiEnemy(const Request& request) {
  const std::string userID = *request.Field("userID");
  const std::string searched = *request.Field("timeOfSearch");
  // The search time is stored and later sent inside OpponentPart, where a separator would break up
  // the items.
  if (!accounts_.PlayerWithID(userID) || !IsPlain(searched)) return Reply::Text("");
  std::vector<std::string> candidates;
  for (const auto& [id, points] : Ranking()) {
    if (id == userID || Protected(id)) continue;
    const std::optional<PlayerStore> copy = store_.StoreOf(id);
    if (!copy) continue;
    if (std::any_of(copy->territories.begin(), copy->territories.end(),
                    [](const StoredTerritory& t) { return t.status == kConquered; }))
      candidates.push_back(id);
  }
  if (candidates.empty()) return Reply::Text("");
  const double drawn = std::strtod(request.Field("randomNumber")->c_str(), nullptr);
  // Text that is no number gives 0 from strtod, and NaN or infinity is turned into 0 here, because
  // converting such a value to an index is undefined.
  const double share = std::isfinite(drawn) ? std::clamp(drawn, 0.0, 1.0) : 0.0;
  // With 4 candidates, 0.6 gives 2.4 and so index 2; 1.0 would give 4, one past the end, which min
  // brings back to 3.
  const std::size_t pick = std::min(candidates.size() - 1, std::size_t(share * double(candidates.size())));
  const std::string& chosen = candidates[pick];
  // Replaces the earlier opponent; the replies to later progress uploads describe this one through
  // OpponentPart.
  news_[userID].opponent = Opponent{chosen, searched};
  Touch(userID);

  const PlayerStore copy = *store_.StoreOf(chosen);
  int available = 0;
  // The comparison adds 1 for each conquered territory, the same count OpponentPart sends.
  for (const StoredTerritory& territory : copy.territories) available += territory.status == kConquered;
  std::vector<std::string> items{accounts_.PlayerWithID(chosen)->nickname, chosen, copy["expPoints"],
                                 std::to_string(PositionOf(chosen)), std::to_string(available)};
  for (const StoredTower& tower : copy.towers) {
    items.push_back("Tower");
    items.push_back(tower.towerType + "," + tower.level);
  }
  return Reply::Text(Joined(items));
}

Reply Server::FindMultiplayerEnemy(const Request& request) {
  const std::string enemyID = *request.Field("FindedEnemy");
  const std::optional<Player> enemy = accounts_.PlayerWithID(enemyID);
  const std::optional<PlayerStore> copy = store_.StoreOf(enemyID);
  if (!accounts_.PlayerWithID(*request.Field("userID")) || !enemy || !copy) return Reply::Text("");
  // The two "-" fill the places where the search reply has the ranking position and the number of
  // conquered territories.
  std::vector<std::string> items{enemy->nickname, enemyID, (*copy)["expPoints"], "-", "-"};
  for (const StoredTerritory& t : copy->territories) {
    items.push_back("Terr");
    items.push_back(std::to_string(t.index) + "," + t.status + "," + t.owned + "," + t.owner + "," + t.tgVersion);
  }
  for (const StoredTower& tower : copy->towers) {
    items.push_back("Tower");
    items.push_back(tower.Text());
  }
  return Reply::Text(Joined(items));
}

// Moves a territory from the enemy to the attacker: the enemy gets a loss, protection and a
// changed copy, the attacker a garrison and a colony. All checks come first, so a refusal changes
// nothing.
Reply Server::MultiEnemyDefeated(const Request& request) {
  const std::string userID = *request.Field("userID");
  const std::string enemyID = *request.Field("enemyID");
  const std::optional<Player> attacker = accounts_.PlayerWithID(userID);
  const std::optional<int> territory = Territory(*request.Field("defTerr"));
  std::optional<PlayerStore> copy = store_.StoreOf(enemyID);
  // Points into copy, so it must not be used once copy has been moved into the store.
  const StoredTerritory* attacked = copy && territory ? copy->Territory(*territory) : nullptr;
  // The status test also stops a repeated upload: after the first one the territory is "4", no
  // longer "2".
  if (!attacker || attacker->nickname != *request.Field("userName") || enemyID == userID ||
      !accounts_.PlayerWithID(enemyID) || !attacked || attacked->status != kConquered)
    return Reply::Status(400, "no such victory");
  // This version goes to the garrison only; the enemy's own copy keeps the version it had.
  const std::string tgVersion = IsPlain(*request.Field("TGversion")) ? *request.Field("TGversion") : "None";

  PlayerNews& news = news_[enemyID];
  news.losses.push_back(Loss{false, *territory, attacker->nickname, false});
  // From now on Protected hides the enemy from searches until the protection time has run out.
  news.protectionStart = Now();
  copy->PutTerritory(StoredTerritory{*territory, kTaken, "TRUE", attacker->nickname, attacked->tgVersion});
  // Towers hold their territory as text, hence the comparison with to_string.
  std::erase_if(copy->towers, [&](const StoredTower& t) { return t.territory == std::to_string(*territory); });
  store_.SetStore(enemyID, std::move(*copy));
  // The key is the player who lost the territory, not the holder, because that player asks for it
  // in TakeControlBack. A later victory over the same territory overwrites the entry.
  garrisons_[{enemyID, *territory}] =
      Garrison{userID, tgVersion, GarrisonTowers(*request.Field("towerInfo"), *territory)};
  // The colony records the enemy's nickname, not the ID; ControlTakenBack finds it again by that
  // name and the index.
  news_[userID].colonies.push_back(Colony{accounts_.PlayerWithID(enemyID)->nickname, *territory});
  Touch(enemyID);
  Touch(userID);
  Relay(enemyID, *request.Field("figthReplay"), *request.Field("typeOfBattle"), attacker->nickname, true);
  return Reply::Text("OK");
}

// A failed attack only relays its replay; territories, garrisons and protection stay as they are.
Reply Server::MultiBattleLost(const Request& request) {
  const std::optional<Player> attacker = accounts_.PlayerWithID(*request.Field("userID"));
  const std::string enemyID = *request.Field("enemyID");
  if (!attacker || !accounts_.PlayerWithID(enemyID)) return Reply::Status(400, "no such battle");
  Relay(enemyID, *request.Field("figthReplay"), *request.Field("typeOfBattle"), attacker->nickname, false);
  return Reply::Text("OK");
}

// Only reads: the garrison stays until ControlTakenBack reports the win, so a lost attempt can be
// repeated. An invalid index or a territory without a garrison gets an empty reply.
Reply Server::TakeControlBack(const Request& request) {
  const std::string userID = *request.Field("userID");
  const std::optional<int> territory = Territory(*request.Field("terrIndex"));
  auto found = territory ? garrisons_.find({userID, *territory}) : garrisons_.end();
  if (found == garrisons_.end()) return Reply::Text("");
  const Garrison& garrison = found->second;
  const std::optional<Player> holder = accounts_.PlayerWithID(garrison.holderID);
  const std::optional<PlayerStore> holderCopy = store_.StoreOf(garrison.holderID);
  if (!holder) return Reply::Text("");
  std::vector<std::string> items{
      holder->nickname, garrison.holderID, holderCopy ? (*holderCopy)["expPoints"] : "0", "-", "-", garrison.tgVersion};
  for (const StoredTower& t : garrison.towers)
    items.push_back(t.x + "," + t.z + "," + t.level + "," + Flag(t.upgrading) + "," + t.upgStartTime + "," +
                    t.upgTotalTime + "," + Flag(t.firstBuild) + "," + t.towerType);
  return Reply::Text(Joined(items));
}

// Reverses MultiEnemyDefeated: the garrison and the holder's colony go, and the territory returns
// to its first owner as conquered.
Reply Server::ControlTakenBack(const Request& request) {
  const std::string userID = *request.Field("userID");
  const std::optional<Player> player = accounts_.PlayerWithID(userID);
  const std::optional<int> territory = Territory(*request.Field("terrIndex"));
  auto found = territory ? garrisons_.find({userID, *territory}) : garrisons_.end();
  std::optional<PlayerStore> copy = store_.StoreOf(userID);
  if (!player || player->nickname != *request.Field("userName") || found == garrisons_.end() || !copy)
    return Reply::Status(400, "no such take-back");
  // Copied before the erase, which destroys the entry that found points to.
  const std::string holderID = found->second.holderID;
  garrisons_.erase(found);

  StoredTerritory returned{*territory, kConquered, "TRUE", "P", "None"};
  // The version the copy kept through the loss is carried over; "None" remains only if the copy
  // has no such territory.
  if (const StoredTerritory* kept = copy->Territory(*territory)) returned.tgVersion = kept->tgVersion;
  copy->PutTerritory(returned);
  std::erase_if(copy->towers, [&](const StoredTower& t) { return t.territory == std::to_string(*territory); });
  store_.SetStore(userID, std::move(*copy));
  Touch(userID);

  PlayerNews& holderNews = news_[holderID];
  std::erase_if(holderNews.colonies,
                [&](const Colony& c) { return c.enemy == player->nickname && c.territory == *territory; });
  // A colony loss carries no index or name, and unlike a lost territory it starts no protection
  // for the holder.
  holderNews.losses.push_back(Loss{true, 0, "", false});
  Touch(holderID);
  // The player taking the territory back counts as the attacker, and the holder receives the
  // replay.
  Relay(holderID, *request.Field("figthReplay"), *request.Field("typeOfBattle"), player->nickname, true);
  return Reply::Text("OK");
}

}  // namespace game_server
