// The map's territory records in the real home scene: a new game's sixty records and first base
// copies, the "Map" section's round trip, the booking of a won battle, home detection, and an
// enemy name from the record that names no file.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/core/stores/player_data.h"
#include "game/map/territory_script.h"
#include "tests/game/core/home/home_fixture.h"

namespace {

using engine::Json;
using game::PlayerData;
using game::TerritoryScript;

// Cases reach the territory map by two routes. Some let MakeHome load the scene, from a new game
// or from a record written beforehand; the others build the scene first and hand Deserialize a
// small hand-made section. The PlayerData keys that steer a load are set before it, because the
// load reads them and resets some. Results are then read from the map's records, its owned list,
// the wallet and those same keys.
class TerritoryRecordsTest : public core_home_test::HomeTest {
 protected:
  static TerritoryScript* Map() { return engine::GameObject::FindObjectOfType<TerritoryScript>(true); }
  std::string CopyOf(const std::string& base) const { return PathOf("UnknownStreamingAssets/" + base + ".dat"); }
};

// The version is built from the enemy name, as in a new game's records: Entry(0, 2, "Velmara",
// true) gives "Territory0" with "Velmara.1.1".
Json Entry(int n, int status, const std::string& enemy, bool owned) {
  return Json{{"name", "Territory" + std::to_string(n)},
              {"status", status},
              {"enemy", enemy},
              {"towers", Json::array()},
              {"owned", owned},
              {"owner", "P"},
              {"TGVersion", enemy + ".1.1"}};
}

TEST_F(TerritoryRecordsTest, NewGameMakesSixtyRecordsWithTerritory0HomeAndCopiesTheShippedBases) {
  MakeHome();
  Frames(1);
  TerritoryScript* map = Map();
  ASSERT_TRUE(map);
  // Fatal on a wrong size, since the loop below indexes up to 59.
  ASSERT_EQ(map->territoryInfo.size(), 60u);
  for (size_t n = 0; n < 60; ++n) {
    SCOPED_TRACE(n);
    const auto& [key, values] = map->territoryInfo[n];
    EXPECT_EQ(key, "Territory" + std::to_string(n));
    EXPECT_EQ(values.Status, n == 0 ? 3 : 0);
    EXPECT_EQ(values.owned, n == 0);
    EXPECT_EQ(values.owner, "P");
    EXPECT_EQ(values.Enemy, map->terrNames[n]);
    // Taken from the player's fresh copy of the shipped file.
    EXPECT_EQ(values.TGVersion, values.Enemy + ".1.1");
    EXPECT_EQ(engine::Files::ReadBytes(CopyOf(values.Enemy)),
              engine::Files::ReadBytes(engine::Application::streamingAssetsPath() + "/" + values.Enemy + ".dat"));
  }
  EXPECT_EQ(map->ownedTerritories, std::vector<int>{0});
  // The count is not the size of ownedTerritories: here the list holds the home while the count is
  // 0.
  EXPECT_EQ(map->numberOfOwnedTer, 0);
  EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -1), 0);
  EXPECT_EQ(PlayerData::GetInt("homeTerr", -1), 0);
  EXPECT_TRUE(map->onHomeBase);
}

TEST_F(TerritoryRecordsTest, MapSectionComesBackAsItWasRead) {
  MakeHome();
  Json section{{"territoryInfo", Json::array()}};
  section["territoryInfo"].push_back(Entry(0, 2, "Velmara", true));
  Json home = Entry(1, 3, "Dedirirov", true);
  // A tower with nested and plain fields, so the round trip has to carry the contents of the list
  // too.
  home["towers"].push_back(Json{{"position", {{"x", 4}, {"y", 0}, {"z", 8}}}, {"Id", 7}, {"level", 2}});
  home["owner"] = "P";
  section["territoryInfo"].push_back(home);
  Json taken = Entry(2, 4, "Kalvoren", true);
  taken["owner"] = "Some Player";
  section["territoryInfo"].push_back(taken);
  PlayerData::SetInt("TerritoryNumOldToSer", -1);
  Map()->Deserialize(section);
  // Territory2, with status 4, is left out of the list though its record is owned, yet the count
  // below includes it.
  EXPECT_EQ(Map()->ownedTerritories, (std::vector<int>{0, 1}));
  EXPECT_EQ(Map()->numberOfOwnedTer, 3);
  EXPECT_EQ(Map()->homeTerritory, 1);
  // Compared as text, so a record left over from the new game or a number written in another form
  // fails as well.
  EXPECT_EQ(engine::DumpJson(Map()->Serialize()), engine::DumpJson(section));
}

TEST_F(TerritoryRecordsTest, WonBattleIsBookedOnceAndTheEventBaseGoesBackToTheEnemy) {
  MakeHome();
  // Read after the scene is built, so the difference shows only what the two loads below add.
  const int coinsBefore = Wallet()->coins;
  PlayerData::SetInt("VictoryOnTerritory", 2);
  PlayerData::SetInt("CoinWinPrice", 300);
  Json section{{"territoryInfo", Json::array()}};
  // Territory0 is the home and 1 to 3 are the enemy's; Territory4 comes in with status 2 but not
  // owned, and must come out with status 1.
  for (int n = 0; n < 5; ++n)
    section["territoryInfo"].push_back(Entry(n, n == 0 ? 3 : n == 4 ? 2 : 1, "B" + std::to_string(n), n == 0));
  section["territoryInfo"][2]["towers"].push_back(Json{{"towerType", 0}});
  Map()->Deserialize(section);
  Map()->Deserialize(section);  // a second load books nothing again

  const game::Values* won = Map()->Record(2);
  ASSERT_TRUE(won);
  EXPECT_EQ(won->Status, 1);  // the second load read the record's own status
  // Booking on both loads would give 600 more.
  EXPECT_EQ(Wallet()->coins, coinsBefore + 300);
  // The defaults passed here and below differ from the expected values, so a missing key fails
  // too.
  EXPECT_EQ(PlayerData::GetInt("VictoryOnTerritory", 0), -1);
  EXPECT_EQ(PlayerData::GetInt("CoinWinPrice", -1), 0);
  EXPECT_EQ(Map()->Record(4)->Status, 1);
  EXPECT_FALSE(Map()->Record(4)->owned);
  EXPECT_TRUE(Map()->afterAttackSuccess);
}

TEST_F(TerritoryRecordsTest, WonBattleMakesTheTerritoryConqueredWithoutTowers) {
  MakeHome();
  PlayerData::SetInt("VictoryOnTerritory", 2);
  Json section{{"territoryInfo", Json::array()}};
  for (int n = 0; n < 3; ++n)
    section["territoryInfo"].push_back(Entry(n, n == 0 ? 3 : 1, "B" + std::to_string(n), n == 0));
  // One tower to start with, so that the empty list below proves the win cleared it.
  section["territoryInfo"][2]["towers"].push_back(Json{{"towerType", 0}});
  Map()->Deserialize(section);
  // Loaded only once, so the booked status is still there to see; a second load of this section
  // would bring back 1.
  EXPECT_EQ(Map()->Record(2)->Status, 2);
  EXPECT_TRUE(Map()->Record(2)->owned);
  EXPECT_TRUE(Map()->Record(2)->towers.empty());
  EXPECT_EQ(Map()->ownedTerritories, (std::vector<int>{0, 2}));
}

TEST_F(TerritoryRecordsTest, HomeDetectionSendsTheViewHomeOnlyWhenAskedTo) {
  struct Row {
    int territoryNumDurGame;  // -1: absent
    int shownAfter;
  };
  // The view starts on Territory2 with the home on Territory1. Only a stored 0 moves it to 1; an
  // absent key or a 1 leaves it on 2.
  for (const Row row : {Row{-1, 2}, Row{1, 2}, Row{0, 1}}) {
    SCOPED_TRACE(row.territoryNumDurGame);
    Restart();
    Json record = core_home_test::FullRecord();
    record["Map"]["territoryInfo"] = Json::array();
    for (int n = 0; n < 3; ++n)
      record["Map"]["territoryInfo"].push_back(Entry(n, n == 1 ? 3 : 2, "B" + std::to_string(n), true));
    WriteRecord(record);
    PlayerData::SetInt("TerritoryNum", 2);
    PlayerData::SetInt("homeTerr", 1);
    if (row.territoryNumDurGame >= 0) PlayerData::SetInt("TerritoryNumDurGame", row.territoryNumDurGame);
    MakeHome();
    Frames(1);
    EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -1), row.shownAfter);
    // Holds for the absent key as well, so the load writes the 0 itself.
    EXPECT_EQ(PlayerData::GetInt("TerritoryNumDurGame", -1), 0);
    EXPECT_EQ(Map()->currentTerritory, row.shownAfter);
    EXPECT_EQ(Map()->homeTerritory, 1);
    EXPECT_EQ(Map()->onHomeBase, row.shownAfter == 1);
  }
}

TEST_F(TerritoryRecordsTest, EnemyNameThatIsNotTheTerritorysOwnNamesNoFile) {
  MakeHome();
  Json section{{"territoryInfo", Json::array()}};
  // One name is a path, the other a real base that belongs to Territory1; both must be refused for
  // Territory0.
  for (const char* hostile : {"../../UnknownSavedGame", "Dedirirov"}) {  // Territory0's base is "Velmara"
    Json entry = Entry(0, 3, hostile, true);
    // Without a stored version the load has to find one, and for a refused name it ends up with
    // the name plus ".1.1".
    entry.erase("TGVersion");
    section["territoryInfo"] = Json::array({entry});
    // Emptied for each name, so the id found below comes from this load.
    engine::LogBook::Clear();
    Map()->Deserialize(section);
    SCOPED_TRACE(hostile);
    EXPECT_TRUE(engine::LogBook::HasId("Qe7LrV2mZk"));
    EXPECT_EQ(Map()->Record(0)->TGVersion, std::string(hostile) + ".1.1");
  }
}

}  // namespace
