/*
 * Holds each player's game state as the texts the client sent and converts it between the
 * configure form, memory and the saved-data reply. Configure() lays the form over
 * PlayerStore::Defaults() and swaps the finished copy in; SavedData() takes a copy out and lets
 * SavedDataReply() write it in a fixed order. kColumns names the columns of each section, and the
 * defaults and the upload checks are built from it. GameServerStore locks its mutex per call and
 * hands out copies, so a read, a change and a write back must be kept together by the caller.
 */
#include "tools/game_server/store.h"

#include <charconv>
#include <utility>

namespace game_server {
namespace {

// Two coordinate texts name the same place when they read as the same number (the server knows a
// tower by territory, x and z, whatever digits the client wrote them with).
bool SameCoordinate(const std::string& a, const std::string& b) {
  // Equal texts match at once, even when they are not numbers.
  if (a == b) return true;
  double va = 0, vb = 0;
  const auto ra = std::from_chars(a.data(), a.data() + a.size(), va);
  const auto rb = std::from_chars(b.data(), b.data() + b.size(), vb);
  // from_chars stops at the first character it cannot use, so both end pointers are checked too:
  // "1.50" equals "1.5", but "1.5x" does not.
  return ra.ec == std::errc{} && ra.ptr == a.data() + a.size() && rb.ec == std::errc{} &&
         rb.ptr == b.data() + b.size() && va == vb;
}

// The territory is compared as text, so callers must agree on one spelling of the number; the
// upload code rewrites "07" to "7" before it gets here.
bool SamePlace(const StoredTower& tower, const std::string& territory, const std::string& x, const std::string& z) {
  return tower.territory == territory && SameCoordinate(tower.x, x) && SameCoordinate(tower.z, z);
}

std::string Join(const PlayerStore& store, const std::vector<std::string>& columns, const char* separator) {
  std::string text;
  for (const std::string& column : columns) {
    if (!text.empty()) text += separator;
    // The lookup is at(), so a column the store lacks throws instead of adding an empty one.
    text += store[column];
  }
  return text;
}

// Form field of "/configureUserHeroV1" -> the column the uploads call it by; fields not named here
// keep their own name.
const std::map<std::string, std::string>& ConfigureFieldColumns() {
  static const std::map<std::string, std::string> kRenamed = [] {
    std::map<std::string, std::string> renamed{
        {"useAbilityVal", "useAbilityValVal"},
        {"dronLevel", "LevelOfDron"},
        {"troopBeingUpgraded", "troopBeingUpg"},
        {"heroIsUpgrading", "isUpgrading"},
        {"HeroUpgradeStartTime", "heroUpgradeStartTime"},
        {"HeroUpgradeStuff", "heroUpgradeStuff"},
    };
    // "warr1Level" becomes "LevelOfTroop1", and so on up to troop 4.
    for (int troop = 1; troop <= 4; ++troop)
      renamed["warr" + std::to_string(troop) + "Level"] = "LevelOfTroop" + std::to_string(troop);
    for (int hero = 0; hero < 3; ++hero) {
      const std::string h = std::to_string(hero);
      // For hero 2 this maps "H2Lvl" to "hero2Level", and the loop below maps "H2Ab1Lvl" to
      // "hero2Ab1Lvl".
      renamed["H" + h + "Lvl"] = "hero" + h + "Level";
      for (int ability = 1; ability <= 3; ++ability)
        renamed["H" + h + "Ab" + std::to_string(ability) + "Lvl"] = "hero" + h + "Ab" + std::to_string(ability) + "Lvl";
    }
    return renamed;
  }();
  return kRenamed;
}

// Sixteen columns: four general ones, then four for each of three heroes. The order is also their
// order in item 30 of the saved-data reply. This must stay above kColumns, which copies it while
// globals are initialised in order of definition.
const std::vector<std::string> kPubColumns = [] {
  std::vector<std::string> columns{"selectedHero", "isUpgrading", "heroUpgradeStartTime", "heroUpgradeStuff"};
  for (int hero = 0; hero < 3; ++hero) {
    const std::string h = "hero" + std::to_string(hero);
    for (const char* level : {"Level", "Ab1Lvl", "Ab2Lvl", "Ab3Lvl"}) columns.push_back(h + level);
  }
  return columns;
}();

// Column names must be unique across the sections, because a player's values and an upload's
// changes each sit in one flat map. The order within "AchievManager" is also the order its values
// have in the saved-data reply.
const std::map<std::string, std::vector<std::string>> kColumns{
    {"Resources",
     {"teleportCoins", "coins", "diamonds", "colonyCoins", "colonyTitanium", "expPoints", "titaniumHold", "titanium",
      "colonyLastExp", "parts"}},
    {"WarriorManager",
     {"LevelOfTroop1", "LevelOfTroop2", "LevelOfTroop3", "LevelOfTroop4", "LevelOfDron", "LevelOfArtillery",
      "LevelOfHealing"}},
    {"AchievManager",
     {"robotVal", "expVal", "ownedBasesVal", "hbDefendVal", "tCoinsVal", "towerUpgVal", "troopUpgVal",
      "useAbilityValVal", "protectedBasesVal", "conqPlayerBasesVal", "ownedColoniesVal", "cCoinsVal", "conqNoLossVal"}},
    {"TroopFactory",
     {"queTroops", "readyTroops", "outTroops", "inProgressLeftTime", "currentDate", "maxFactoryCapacity",
      "maxLoadCapacity", "troopBeingUpg"}},
    {"TimeManager",
     {"QuitTime", "LeftTimerOfTerrScript", "LeftTimerofBaseAttacks", "TroopUpgTotalTime", "TroopUpgStartTime"}},
    {"PubManager", kPubColumns},
};

// Items 0 to 29 of the saved-data reply, by column.
const std::vector<std::string> kReplyColumns{"teleportCoins",
                                             "colonyCoins",
                                             "coins",
                                             "diamonds",
                                             "expPoints",
                                             "titaniumHold",
                                             "titanium",
                                             "colonyTitanium",
                                             "colonyLastExp",
                                             "parts",
                                             "LevelOfTroop1",
                                             "LevelOfTroop2",
                                             "LevelOfTroop3",
                                             "LevelOfTroop4",
                                             "LevelOfArtillery",
                                             "LevelOfHealing",
                                             "LevelOfDron",
                                             "queTroops",
                                             "readyTroops",
                                             "outTroops",
                                             "inProgressLeftTime",
                                             "currentDate",
                                             "maxFactoryCapacity",
                                             "maxLoadCapacity",
                                             "troopBeingUpg",
                                             "QuitTime",
                                             "LeftTimerOfTerrScript",
                                             "LeftTimerofBaseAttacks",
                                             "TroopUpgTotalTime",
                                             "TroopUpgStartTime"};

}  // namespace

// Nothing is escaped, so no field may hold a "," or a "|". The order is the one Configure() and
// ReadTower() expect when they split a tower text.
std::string StoredTower::Text() const {
  return territory + "," + x + "," + z + "," + level + "," + upgrading + "," + upgStartTime + "," + upgTotalTime + "," +
         firstBuild + "," + towerType;
}

// Gives the sections a fixed order, which kColumns, sorted by name, does not have. ApplyUpload()
// reads the sections in this order, so it decides which of several bad sections is reported.
const std::vector<std::string>& PlayerStore::Sections() {
  static const std::vector<std::string> kSections{"Resources",    "WarriorManager", "AchievManager",
                                                  "TroopFactory", "TimeManager",    "PubManager"};
  return kSections;
}

// An unknown section name throws std::out_of_range.
const std::vector<std::string>& PlayerStore::Columns(const std::string& section) { return kColumns.at(section); }

PlayerStore PlayerStore::Defaults() {
  PlayerStore store;
  // Fills in every column first, so at() finds each of them later; the lines below then overwrite
  // those whose default is not "0". The order of these steps matters.
  for (const auto& [section, columns] : kColumns)
    for (const std::string& column : columns) store.columns[column] = "0";
  for (const char* list : {"queTroops", "readyTroops", "outTroops"}) store.columns[list] = "NULL";
  for (const std::string& column : kColumns.at("AchievManager")) store.columns[column] = "0.0.0.0.0";
  store.columns["currentDate"] = "1575008501";
  store.columns["maxFactoryCapacity"] = "30";
  store.columns["maxLoadCapacity"] = "8";
  store.columns["QuitTime"] = "12/23/2010 11:55:01 AM";
  store.columns["heroUpgradeStartTime"] = "12/23/2010 11:55:01 AM";
  store.columns["TroopUpgStartTime"] = "1/1/0001 12:00:00 AM";
  // Flags in columns and towers are spelled "True" and "False", as IsFlag() in upload.cpp wants
  // them, while a territory's owned flag is "TRUE" or "FALSE".
  store.columns["isUpgrading"] = "False";
  store.columns["heroUpgradeStuff"] = "h2";
  return store;
}

void PlayerStore::PutTerritory(StoredTerritory territory) {
  for (StoredTerritory& kept : territories)
    if (kept.index == territory.index) {
      // Replacing in place keeps one entry per index and leaves the territory where it was among
      // the reply's "Terr" items.
      kept = std::move(territory);
      return;
    }
  territories.push_back(std::move(territory));
}

void PlayerStore::PutTower(StoredTower tower) {
  for (StoredTower& kept : towers)
    if (SamePlace(kept, tower.territory, tower.x, tower.z)) {
      // The new coordinate texts replace the old ones as well: a tower kept at "1.50" and written
      // again at "1.5" is stored as "1.5" from then on.
      kept = std::move(tower);
      return;
    }
  towers.push_back(std::move(tower));
}

bool PlayerStore::RemoveTower(const std::string& territory, const std::string& x, const std::string& z) {
  for (auto it = towers.begin(); it != towers.end(); ++it)
    if (SamePlace(*it, territory, x, z)) {
      // erase() invalidates the iterator, so the loop must end here; PutTower() keeps at most one
      // tower per place, so there is no second match to look for.
      towers.erase(it);
      return true;
    }
  return false;
}

StoredTerritory* PlayerStore::Territory(int index) {
  // Casting const away is valid because this overload runs on a non-const object; it lets both
  // overloads share one search.
  return const_cast<StoredTerritory*>(static_cast<const PlayerStore*>(this)->Territory(index));
}

// The pointer leads into the vector, so it must not be used after a PutTerritory() that adds an
// entry, which may move the elements.
const StoredTerritory* PlayerStore::Territory(int index) const {
  for (const StoredTerritory& territory : territories)
    if (territory.index == index) return &territory;
  return nullptr;
}

std::string PlayerStore::SavedDataReply() const {
  std::string reply;
  for (const std::string& column : kReplyColumns) reply += (*this)[column] + "|";
  // After items 0 to 29 come the PubManager values joined by "," as item 30, a fixed "NULL" as
  // item 31 and the achievements joined by "," as item 32.
  reply += Join(*this, kPubColumns, ",") + "|NULL|" + Join(*this, kColumns.at("AchievManager"), ",");
  // Each territory adds two items, the marker and its data, for example "|Terr|7,2,TRUE,P,None".
  // Towers follow in the same way.
  for (const StoredTerritory& t : territories)
    reply += "|Terr|" + std::to_string(t.index) + "," + t.status + "," + t.owned + "," + t.owner + "," + t.tgVersion;
  for (const StoredTower& tower : towers) reply += "|Tower|" + tower.Text();
  return reply;
}

// ---- the stores ----

std::optional<PlayerStore> GameServerStore::StoreOf(const std::string& userID) const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so changing it has no effect on the kept one until SetStore() puts it back.
  if (auto it = stores_.find(userID); it != stores_.end()) return it->second;
  return std::nullopt;
}

void GameServerStore::SetStore(const std::string& userID, PlayerStore store) {
  std::lock_guard lock(mutex_);
  stores_[userID] = std::move(store);
}

bool GameServerStore::SetColumn(const std::string& userID, const std::string& column, const std::string& value) {
  std::lock_guard lock(mutex_);
  auto it = stores_.find(userID);
  // Refusing unknown names keeps the set of columns fixed; plain assignment would add a mistyped
  // one.
  if (it == stores_.end() || !it->second.columns.contains(column)) return false;
  it->second.columns[column] = value;
  return true;
}

std::map<std::string, PlayerStore> GameServerStore::AllStores() const {
  std::lock_guard lock(mutex_);
  // The copy is made before the lock is released, so it shows all players at one moment.
  return stores_;
}

// Builds the new copy aside and stores it at the end, so other threads see the old copy or the
// finished one. The form must have "userID", which is dereferenced without a test.
Reply GameServerStore::Configure(const Request& request) {
  PlayerStore store = PlayerStore::Defaults();
  const auto& renamed = ConfigureFieldColumns();
  for (const auto& [field, value] : request.fields) {
    if (field == "TerrInfo") {
      for (const std::string& entry : Split(value, '|')) {
        const std::vector<std::string> f = Split(entry, ',');
        int index = -1;
        // An entry without five parts or a leading number is skipped and the rest still count,
        // unlike an upload, where one bad entry refuses the whole request.
        if (f.size() != 5 || std::from_chars(f[0].data(), f[0].data() + f[0].size(), index).ec != std::errc{}) continue;
        // When an index comes twice, the later entry wins. The owner is kept as sent, whereas
        // uploads always store "P".
        store.PutTerritory(StoredTerritory{index, f[1], f[2], f[3], f[4]});
      }
    } else if (field == "TowerInfo") {
      for (const std::string& entry : Split(value, '|')) {
        const std::vector<std::string> f = Split(entry, ',');
        if (f.size() != 9) continue;
        store.PutTower(StoredTower{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
      }
    } else {
      auto it = renamed.find(field);
      const std::string& column = it != renamed.end() ? it->second : field;
      // Drops fields that are no column, such as "userID" itself.
      if (store.columns.contains(column)) store.columns[column] = value;
    }
  }
  SetStore(*request.Field("userID"), std::move(store));
  return Reply::Text("OK");
}

Reply GameServerStore::SavedData(const Request& request) const {
  const std::optional<PlayerStore> store = StoreOf(*request.Field("userID"));
  return Reply::Text(store ? store->SavedDataReply() : "");
}

}  // namespace game_server
