#pragma once
// The game server's copy of each player's game state: the stored columns of the six save sections
// (named as the uploads name them), the territories and the towers (known by territory, x and z).
// "/configureUserHeroV1" writes a player's copy, the uploads change it (upload.h) and
// "/getSavedDataHeroV1" answers from it in the saved-data reply's layout. Every value is kept as
// the text the client sent; the tests read and change it directly.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/game_server/request.h"

namespace game_server {

struct StoredTerritory {
  int index = 0;
  std::string status = "0";
  std::string owned = "FALSE";
  std::string owner = "P";
  std::string tgVersion = "None";
};

// One tower as the tower text carries it, field for field.
struct StoredTower {
  std::string territory, x, z, level, upgrading, upgStartTime, upgTotalTime, firstBuild, towerType;

  // The nine fields joined by ",".
  std::string Text() const;
};

struct PlayerStore {
  // Column name -> value text; every column of Columns() is present.
  std::map<std::string, std::string> columns;
  std::vector<StoredTerritory> territories;  // at most one per index, in the order first written
  std::vector<StoredTower> towers;           // at most one per (territory, x, z), in the order first written

  // A player the server knows nothing more of: the defaults the client assumes for a missing value.
  static PlayerStore Defaults();
  // The columns of one section, in the order the uploads list them ("Resources", "WarriorManager",
  // "AchievManager", "TroopFactory", "TimeManager", "PubManager").
  static const std::vector<std::string>& Columns(const std::string& section);
  static const std::vector<std::string>& Sections();

  std::string& operator[](const std::string& column) { return columns.at(column); }
  const std::string& operator[](const std::string& column) const { return columns.at(column); }
  // Replaces the territory of the same index, or adds it.
  void PutTerritory(StoredTerritory territory);
  // Replaces the tower at the same territory, x and z, or adds it.
  void PutTower(StoredTower tower);
  // Removes the tower at that territory, x and z (positions compared as numbers); false when none is there.
  bool RemoveTower(const std::string& territory, const std::string& x, const std::string& z);
  // The territory of that index, or null.
  StoredTerritory* Territory(int index);
  const StoredTerritory* Territory(int index) const;

  // The reply of "/getSavedDataHeroV1": items 0 to 32, then "Terr" and "Tower" marker items.
  std::string SavedDataReply() const;
};

// The stores of all players, keyed by user id; safe to use from the server's threads and the test.
class GameServerStore {
 public:
  std::optional<PlayerStore> StoreOf(const std::string& userID) const;
  void SetStore(const std::string& userID, PlayerStore store);
  // Changes one column of a stored player; false when the player or the column is unknown.
  bool SetColumn(const std::string& userID, const std::string& column, const std::string& value);
  // Every player's copy, by user id.
  std::map<std::string, PlayerStore> AllStores() const;

  // "/configureUserHeroV1": the form's fields onto the columns (a field not sent keeps the default),
  // "TerrInfo" and "TowerInfo" onto the territories and towers; the player's copy is replaced whole.
  Reply Configure(const Request& request);
  // "/getSavedDataHeroV1": the player's copy by "userID"; the empty text for a player without one.
  Reply SavedData(const Request& request) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, PlayerStore> stores_;
};

}  // namespace game_server
