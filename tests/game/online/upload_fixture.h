#pragma once
// Records for the upload tests: the home tests' full record with all 60 territories, as the map
// saves it (0 the home, the others for sale), so that the online copy and the saved record hold
// the same list.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/game/core/home/home_fixture.h"

namespace online_test {

// The fields of the periodic upload's form ("/updateProgressHeroV1"), as the test server requires them.
inline const std::vector<std::string> kProgressFields = {
    "Resources",   "WarriorManager", "AchievManager", "TroopFactory", "TimeManager", "PubManager",
    "Territories", "TowersDelete",   "TowersWrite",   "TowersUpdate", "userID",      "multiName"};

inline engine::Json RecordWithFullMap() {
  engine::Json record = core_home_test::FullRecord();
  engine::Json& territories = record["Map"]["territoryInfo"];
  for (int n = static_cast<int>(territories.size()); n < 60; ++n)
    territories.push_back(core_home_test::TerritoryRecord(n, 0, "Enemy" + std::to_string(n), false));
  return record;
}

}  // namespace online_test
