// The uploads as the game server applies them: what one sends comes back through the download the
// game rebuilds its record from; deletes go before writes; anything outside the fields' grammar,
// column lists and kinds refuses the whole upload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/game_server/server_fixture.h"

namespace {

using server_test::ServerTest;

// The towers as text in the order the store holds them, so a test can compare position, level and
// timers in one go.
std::vector<std::string> TowerTexts(const game_server::PlayerStore& store) {
  std::vector<std::string> texts;
  for (const game_server::StoredTower& tower : store.towers) texts.push_back(tower.Text());
  return texts;
}

TEST_F(ServerTest, AnUploadComesBackThroughTheDownloadWithItsValuesTerritoriesAndTowers) {
  for (const char* path : {"/updateProgressHeroV1", "/updateDatabaseHeroV1"}) {
    SCOPED_TRACE(path);
    // A new copy for each path, so that the second can't pass on values the first one stored.
    server.store().SetStore(ann, game_server::PlayerStore::Defaults());
    // The lists use the upload's own column names, which can differ from those in the rebuilt
    // record: teleportCoins ends up as TeleportHoldCoins and queTroops as queueTroops.
    const game_server::Reply reply =
        Upload({{"Resources", "teleportCoins = '12.5', coins = '1500', colonyTitanium = '13', expPoints = '900'"},
                {"WarriorManager", "LevelOfTroop2 = '3', LevelOfDron = '2'"},
                {"AchievManager", "robotVal = '1.2.0.0.0', useAbilityValVal = '0.0.1.0.0'"},
                {"TroopFactory", "queTroops = '0102', currentDate = '1766242800'"},
                {"TimeManager", "QuitTime = '12/20/2026 2:59:00 PM', LeftTimerOfTerrScript = '1.5E+10'"},
                {"PubManager", "isUpgrading = 'True', heroUpgradeStuff = 'h1', hero1Ab2Lvl = '4'"},
                {"Territories", "7,2,TRUE,NEW,Enemy7.2.1|12,3,TRUE,OLD,None"},
                {"TowersWrite", "7,1.5,-2,3,False,12/20/2026 2:00:00 PM,0,False,12"},
                {"TowersUpdate", "12,4,4,1,True,12/20/2026 2:30:00 PM,60,True,0"}},
               path);
    ASSERT_EQ(reply.status, 200) << reply.body;

    const engine::Json record = Downloaded();
    EXPECT_EQ(record["TeleportManager"]["TeleportHoldCoins"], 12.5);
    EXPECT_EQ(record["Resources"]["Coins"], 1500);
    EXPECT_EQ(record["Resources"]["ColonyTit"], 13);
    EXPECT_EQ(record["Resources"]["Diamonds"], 0) << "a column not sent keeps its value";
    EXPECT_EQ(record["ExpManager"]["ExpPoints"], 900);
    EXPECT_EQ(record["warriorManager"]["levelOfTroop2"], 3);
    EXPECT_EQ(record["warriorManager"]["levelOfDron"], 2);
    EXPECT_EQ(record["AchievementsManager"]["robotVal"], "1.2.0.0.0");
    EXPECT_EQ(record["AchievementsManager"]["useAbilityVal"], "0.0.1.0.0");
    // One digit per troop: 0102 becomes four entries.
    EXPECT_EQ(record["TroopFactory"]["queueTroops"], engine::Json::parse("[0, 1, 0, 2]"));
    EXPECT_EQ(record["TroopFactory"]["currentDate"], 1766242800);
    EXPECT_EQ(record["TimeManager"]["QuitTime"], "12/20/2026 2:59:00 PM");
    EXPECT_EQ(record["TimeManager"]["LeftTimerOfTerritoryScript"], 1.5e10);
    EXPECT_EQ(record["PubManager"]["IsUpgrading"], "True");
    EXPECT_EQ(record["PubManager"]["HeroUpgradeStuff"], "h1");
    // Some values stay text after the rebuild, such as this 4, while levelOfTroop2 becomes the
    // number 3.
    EXPECT_EQ(record["PubManager"]["Hero1"]["Ability2Level"], "4");

    const engine::Json& territories = record["Map"]["territoryInfo"];
    EXPECT_EQ(territories[7]["status"], 2);
    EXPECT_EQ(territories[7]["owned"], true);
    // NEW and OLD in the upload do not end up as the owner; the uploaded territory belongs to P.
    EXPECT_EQ(territories[7]["owner"], "P");
    EXPECT_EQ(territories[7]["TGVersion"], "Enemy7.2.1");
    EXPECT_EQ(territories[12]["status"], 3);
    EXPECT_EQ(territories[12]["TGVersion"], "None");
    // The size is asserted first, as the index below would otherwise read past an empty list.
    ASSERT_EQ(territories[7]["towers"].size(), 1u);
    const engine::Json& tower = territories[7]["towers"][0];
    EXPECT_EQ(tower["position"]["x"], 1.5);
    EXPECT_EQ(tower["position"]["z"], -2);
    EXPECT_EQ(tower["level"], 3);
    EXPECT_EQ(tower["name"], "Tower 9");
    EXPECT_EQ(tower["upgStartTime"], "12/20/2026 2:00:00 PM");
    // Territory 12 had no tower and got one through TowersUpdate, so an update of an empty place
    // puts a tower there.
    ASSERT_EQ(territories[12]["towers"].size(), 1u);
    EXPECT_EQ(territories[12]["towers"][0]["Upgrading"], true);
    EXPECT_EQ(territories[12]["towers"][0]["UpgTotalTime"], "60");
    EXPECT_EQ(territories[12]["towers"][0]["towerType"], "0");
  }
}

TEST_F(ServerTest, DeletesGoBeforeWritesSoAPlaceDeletedAndWrittenEndsWritten) {
  const std::string held = "7,1.5,-2,3,False,12/20/2026 2:00:00 PM,0,False,12";
  struct Case {
    const char* name;
    const char* deletes;
    const char* writes;
    const char* updates;
    std::vector<std::string> towers;
  };
  // Tower texts name territory, x and z first, and these three make up the place. In the first
  // case the delete removes level 3 and the write puts level 5; the other way round the delete
  // would take the new tower and leave none. Places are compared as numbers, so 1.50,-2.0 finds
  // 1.5,-2.
  const std::vector<Case> cases{
      {"deleted and written at one place",
       "7,1.5,-2",
       "7,1.5,-2,5,False,12/20/2026 2:00:00 PM,0,False,12",
       "NULL",
       {"7,1.5,-2,5,False,12/20/2026 2:00:00 PM,0,False,12"}},
      {"moved to another grid point",
       "7,1.5,-2",
       "7,2.5,-2,3,False,12/20/2026 2:00:00 PM,0,False,12",
       "NULL",
       {"7,2.5,-2,3,False,12/20/2026 2:00:00 PM,0,False,12"}},
      {"updated",
       "NULL",
       "NULL",
       "7,1.5,-2,4,True,12/20/2026 2:10:00 PM,90,False,12",
       {"7,1.5,-2,4,True,12/20/2026 2:10:00 PM,90,False,12"}},
      {"deleted under other digits of the same place", "7,1.50,-2.0", "NULL", "NULL", {}},
      {"a delete of a place without a tower", "7,9,9", "NULL", "NULL", {held}},
  };
  // Each case starts from a copy with the one tower in held, so no case depends on the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_server::PlayerStore copy = game_server::PlayerStore::Defaults();
    copy.PutTerritory({7, "2", "TRUE", "P", "None"});
    copy.PutTower({"7", "1.5", "-2", "3", "False", "12/20/2026 2:00:00 PM", "0", "False", "12"});
    server.store().SetStore(ann, copy);
    const game_server::Reply reply =
        Upload({{"TowersDelete", c.deletes}, {"TowersWrite", c.writes}, {"TowersUpdate", c.updates}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(TowerTexts(*server.store().StoreOf(ann)), c.towers);
  }
}

TEST_F(ServerTest, AnythingOutsideTheGrammarRefusesTheWholeUploadAndNothingIsApplied) {
  const std::string tower = "7,1.5,-2,3,False,12/20/2026 2:00:00 PM,0,False,12";
  struct Case {
    const char* field;
    std::string text;
  };
  // Besides the marked ones, several texts miss the form by one character: no space after a comma,
  // a comma or | with nothing after it, a decimal comma. Others differ from an accepted text in
  // one value, such as type 14 in place of 12. An empty list is refused as well; a list without
  // entries is sent as NULL.
  const std::vector<Case> cases{
      {"Resources", "coins = '99', gems = '5'"},           // unknown column
      {"Resources", "coins = '99', LevelOfTroop1 = '3'"},  // another field's column
      {"Resources", "coins = '9'9'"},                      // stray quote
      {"AchievManager", "robotVal = 'it's'"},
      {"Resources", "coins = 99"},
      {"Resources", "coins = '99',diamonds = '3'"},
      {"Resources", "coins = '99', "},
      {"Resources", "coins = '1,500'"},
      {"Resources", "teleportCoins = '12,5'"},
      {"TroopFactory", "queTroops = '0182'"},
      {"TroopFactory", "currentDate = '1.7E+09'"},  // read back as a whole number
      {"TimeManager", "QuitTime = '2026-12-20 14:59:00'"},
      {"PubManager", "isUpgrading = 'true'"},
      {"AchievManager", "robotVal = '1|2'"},
      {"Territories", "7,4,TRUE,OLD,None"},  // taken by a player: the server's own news
      {"Territories", "60,2,TRUE,NEW,None"},
      {"Territories", "7,2,TRUE,OLD"},
      {"Territories", "7,2,yes,OLD,None"},
      {"Territories", "7,2,TRUE,KEEP,None"},
      {"Territories", "7,2,TRUE,NEW,Enemy7.1.1|"},
      {"Territories", "7,2,TRUE,NEW,Enemy'7"},
      {"TowersWrite", "7,1.5,-2,3,False,12/20/2026 2:00:00 PM,0,False"},
      {"TowersWrite", "7,1.5,-2,3,False,12/20/2026 2:00:00 PM,0,False,14"},
      {"TowersUpdate", "7,1.5,-2,3,no,12/20/2026 2:00:00 PM,0,False,12"},
      {"TowersDelete", "7,1.5"},
      {"TowersDelete", ""},
  };
  // An accepted upload comes first, so before holds 1500 coins and a tower, and a refused upload
  // that wiped them would show.
  ASSERT_EQ(Upload({{"Resources", "coins = '1500'"}, {"TowersWrite", tower}}).status, 200);
  const std::string before = SavedDataReply();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + ": " + c.text);
    // The other lists would change the copy if applied: coins 99, territory 9 and a tower on it.
    // With the bad text in one field, an unchanged download shows that the good fields were held
    // back too.
    std::map<std::string, std::string> lists{{"Resources", "coins = '99'"},
                                             {"Territories", "9,1,FALSE,NEW,Enemy9.1.1"},
                                             {"TowersWrite", "9,1,1,0,False,12/20/2026 2:00:00 PM,0,False,1"}};
    // Replaces the good text where the field is already in the map and adds it where it is not, as
    // for TowersDelete.
    lists[c.field] = c.text;
    EXPECT_EQ(Upload(lists).status, 400);
    EXPECT_EQ(SavedDataReply(), before);
  }
}

TEST_F(ServerTest, AnUploadForAnotherNicknameOrAPlayerWithoutACopyIsRefused) {
  const std::string before = SavedDataReply();
  game_server::FormFields fields;
  // One list carries a real change, since an upload of NULL lists would leave the data as it was
  // even if accepted.
  for (const char* field : {"Resources", "WarriorManager", "AchievManager", "TroopFactory", "TimeManager", "PubManager",
                            "Territories", "TowersDelete", "TowersWrite", "TowersUpdate"})
    fields.emplace_back(field, std::string(field) == "Resources" ? "coins = '5'" : "NULL");
  game_server::FormFields asBob = fields;
  asBob.emplace_back("userID", ann);
  // Bob exists, but the id is Ann's; name and id have to belong together.
  asBob.emplace_back("multiName", "Bob");
  EXPECT_EQ(server.Answer(server_test::Form("/updateProgressHeroV1", asBob)).status, 400);
  game_server::FormFields stranger = fields;
  // No player has this id. This path takes the name under userName, where the progress path takes
  // multiName.
  stranger.emplace_back("userID", "4711");
  stranger.emplace_back("userName", "Ann");
  EXPECT_EQ(server.Answer(server_test::Form("/updateDatabaseHeroV1", stranger)).status, 400);
  EXPECT_EQ(SavedDataReply(), before);
}

}  // namespace
