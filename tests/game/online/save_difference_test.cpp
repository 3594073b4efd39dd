// The comparison both uploads send: the ten texts for two records, worked out by hand from the
// records below, for the values, the territories and the towers, by the periodic and by the
// start-up rules.
#include "game/online/save_difference.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/log.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/game/online/upload_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Json;
using game::save_difference::Compare;
using game::save_difference::Difference;
using game::save_difference::Rules;
using game::save_difference::Upload;

// The full record of the home tests with all 60 territories: 0 the home with one tower, the
// others for sale.
Json Record() {
  // Puts one tower on the home at x 4, z 10. In the upload its row reads "0,4,10,2,False,1/1/0001
  // 12:00:00 AM,0,False,0": the factory's second argument comes fourth and its first, the tower
  // type, comes last.
  Json record = online_test::RecordWithFullMap();
  record["Map"]["territoryInfo"][0]["towers"] = Json::array({core_home_test::TowerRecord(0, 2, 4, 10)});
  return record;
}

// Flattens the upload into a list so that one comparison covers all ten texts. The order has to
// match the enum below, which supplies the indices.
std::vector<std::string> Texts(const Upload& u) {
  return {u.resources, u.warrMan,     u.achievMan,    u.troopFac,    u.timeMan,
          u.pubMan,    u.territories, u.towersDelete, u.towersWrite, u.towersUpdate};
}

// The ten texts with every one "NULL" but those given (by their index in Texts).
std::vector<std::string> NullBut(std::map<int, std::string> changed) {
  // Starting from "NULL" everywhere makes a case fail also when a text that it does not mention
  // has changed.
  std::vector<std::string> texts(10, "NULL");
  for (auto& [index, text] : changed) texts[size_t(index)] = text;
  return texts;
}

// Positions in the list made by Texts, not values known to the server.
enum { kResources, kWarrMan, kAchievMan, kTroopFac, kTimeMan, kPubMan, kTerritories, kDelete, kWrite, kUpdate };

// Compares by the periodic rules, where a missing required key gives no result. It returns a
// value, so it cannot use ASSERT; the empty Difference lets the test go on after the failure is
// noted.
Difference Periodic(const Json& local, const Json& online) {
  std::string why;
  std::optional<Difference> difference = Compare(local, online, Rules{false, 60, "Ann"}, &why);
  EXPECT_TRUE(difference) << why;
  return difference.value_or(Difference{});
}

// The same comparison by the start-up rules, which fill gaps with defaults. The reason is not
// asked for, so Compare has to accept a null pointer for it.
Difference StartUp(const Json& local, const Json& online) {
  std::optional<Difference> difference = Compare(local, online, Rules{true, 60, "Ann"}, nullptr);
  EXPECT_TRUE(difference);
  return difference.value_or(Difference{});
}

class SaveDifferenceTest : public testing_support::EngineTest {};

// The baseline for the tests below: an unchanged tower and 60 unchanged territories add nothing,
// so what other cases report comes from their own edits.
TEST_F(SaveDifferenceTest, EqualRecordsSendTenNulls) {
  EXPECT_EQ(Texts(Periodic(Record(), Record()).upload), NullBut({}));
  EXPECT_EQ(Texts(StartUp(Record(), Record()).upload), NullBut({}));
}

TEST_F(SaveDifferenceTest, ChangedValuesBecomeFragmentsInTheirListsOrder) {
  struct Case {
    const char* name;
    std::function<void(Json& local, Json& online)> change;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"a queue that only changed order",
       [](Json& local, Json& online) {
         // The two queues hold the same troops and differ in order alone. The order counts, and
         // the local one is sent as joined digits, 0102.
         local["TroopFactory"]["queueTroops"] = {0, 1, 0, 2};
         online["TroopFactory"]["queueTroops"] = {0, 0, 1, 2};
       },
       NullBut({{kTroopFac, "queTroops = '0102'"}})},
      {"an emptied queue",
       [](Json& local, Json& online) {
         // The quoted 'NULL' inside the fragment empties the queue on the server, while a bare
         // NULL as the whole text means that nothing in this list has changed.
         local["TroopFactory"]["queueTroops"] = Json::array();
         online["TroopFactory"]["queueTroops"] = {3};
       },
       NullBut({{kTroopFac, "queTroops = 'NULL'"}})},
      {"several values of one list, in the table's order",
       [](Json& local, Json&) {
         // Set here as experience, coins, teleport, but expected as teleport, coins, experience:
         // the table decides the order. The example also shows that one text gathers values from
         // several sections of the record.
         local["ExpManager"]["ExpPoints"] = 500;
         local["Resources"]["Coins"] = 1500;
         local["TeleportManager"]["TeleportHoldCoins"] = 1234.5;
       },
       NullBut({{kResources, "teleportCoins = '1234.5', coins = '1500', expPoints = '500'"}})},
      {"a value with a quote is left out, the rest goes",
       [](Json& local, Json&) {
         // Values are sent between single quotes, so a quote inside one would end it early. This
         // value is dropped and its neighbour still goes.
         local["AchievementsManager"]["robotVal"] = "1.1'0";
         local["AchievementsManager"]["useAbilityVal"] = "0.0.0.0.7";
       },
       NullBut({{kAchievMan, "useAbilityValVal = '0.0.0.0.7'"}})},
      {"a flag, a date, a hero level",
       [](Json& local, Json&) {
         local["PubManager"]["IsUpgrading"] = true;
         // Dates are read in this form but sent in the server's, so 19:08:09 becomes 7:08:09 PM,
         // without leading zeros in month, day and hour.
         local["PubManager"]["HeroUpgradeStartTime"] = "2024-05-06 19:08:09";
         local["PubManager"]["Hero2"]["Ability3Level"] = 4;
       },
       NullBut({{kPubMan, "isUpgrading = 'True', heroUpgradeStartTime = '5/6/2024 7:08:09 PM', hero2Ab3Lvl = '4'"}})},
      {"the same instant in another form, numbers stored as texts by the rebuild",
       [](Json& local, Json& online) {
         // Values are compared by meaning and not by their JSON type: the text "1" equals the
         // number 1, "False" equals false and 2.0 equals 2. Otherwise a rebuilt online copy would
         // cause the same values to be sent again.
         online["TimeManager"]["QuitTime"] = "2024-05-06 07:08:09";
         online["PubManager"]["SelectedHero"] = "1";
         online["PubManager"]["IsUpgrading"] = "False";
         online["warriorManager"]["levelOfTroop1"] = 2.0;
         (void)local;
       },
       NullBut({})},
      {"a date of seconds far off is sent as a whole number",
       [](Json& local, Json&) { local["TroopFactory"]["currentDate"] = 1717266999; },
       NullBut({{kTroopFac, "currentDate = '1717266999'"}})},
      {"a missing online section takes the online defaults", [](Json&, Json& online) { online.erase("TimeManager"); },
       NullBut({{kTimeMan,
                 "QuitTime = '5/6/2024 7:08:09 AM', LeftTimerOfTerrScript = '100.5', "
                 "LeftTimerofBaseAttacks = '30'"}})},
      {"a local value missing that counts as 0", [](Json& local, Json&) { local["Resources"].erase("Titanium"); },
       NullBut({{kResources, "titanium = '0'"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh pair for each case, as the edits change the records in place.
    Json local = Record(), online = Record();
    c.change(local, online);
    EXPECT_EQ(Texts(Periodic(local, online).upload), c.texts);
  }
}

// The three values break in different ways: a quote, a bar, which separates rows, and a text where
// a number belongs. The comparison still succeeds, since a bad value costs that value and not the
// upload.
TEST_F(SaveDifferenceTest, AValueThatFailsItsKindIsLoggedAndLeftOut) {
  Json local = Record();
  local["AchievementsManager"]["robotVal"] = "1.1'0";
  local["PubManager"]["HeroUpgradeStuff"] = "h1|x";
  local["Resources"]["Coins"] = "lots";
  EXPECT_EQ(Texts(Periodic(local, Record()).upload), NullBut({}));
  size_t leftOut = 0;
  // Counts the messages that begin with the id; rfind with position 0 tests the start of the text
  // alone.
  for (const engine::LogEntry& entry : engine::LogBook::Entries())
    leftOut += entry.message.rfind("Ud5nXc2RkP", 0) == 0 ? 1 : 0;
  EXPECT_EQ(leftOut, 3u);
}

TEST_F(SaveDifferenceTest, ColonyTitaniumIsRoundedInThePeriodicUploadAndARealAtStartUp) {
  Json local = Record(), online = Record();
  // By the periodic rules 12.7 is rounded to 13, by the start-up rules it keeps its fraction.
  local["Resources"]["ColonyTit"] = 12.7;
  EXPECT_EQ(Periodic(local, online).upload.resources, "colonyTitanium = '13'");
  EXPECT_EQ(StartUp(local, online).upload.resources, "colonyTitanium = '12.7'");
  // Once the online copy holds the record that was sent, it is not sent again.
  EXPECT_EQ(Periodic(local, local).upload.resources, "NULL");
  // Halves go to the even neighbour.
  local["Resources"]["ColonyTit"] = 6.5;
  // 6.5 becomes 6 and not 7, which equals the rounded online value, so nothing is sent.
  EXPECT_EQ(Periodic(local, online).upload.resources, "NULL");
}

// A periodic upload gives up as a whole when a required key is gone, so no default can overwrite
// good values on the server. At start-up the same gap is filled and sent.
TEST_F(SaveDifferenceTest, APeriodicUploadStopsWithoutARequiredKeyTheStartUpTakesDefaults) {
  Json local = Record();
  local["Resources"].erase("Coins");
  local["Resources"].erase("Parts");
  std::string why;
  EXPECT_FALSE(Compare(local, Record(), Rules{false, 60, "Ann"}, &why));
  // The reason names the section and the key. Parts is missing as well, but the text reports Coins
  // alone.
  EXPECT_EQ(why, "the local record has no \"Resources\" / \"Coins\"");
  // The defaults differ from the online values, and so they count as changes.
  EXPECT_EQ(StartUp(local, Record()).upload.resources, "coins = '15000', parts = '50'");

  Json shortList = Record();
  shortList["Map"]["territoryInfo"].erase(59);
  // The list is one short on the online side here, which shows that both records are checked and
  // not just the local one.
  EXPECT_FALSE(Compare(Record(), shortList, Rules{false, 60, "Ann"}, &why));
  // At start-up the missing territory counts as empty.
  EXPECT_EQ(Texts(StartUp(Record(), shortList).upload), NullBut({}));
}

TEST_F(SaveDifferenceTest, TerritoriesAreSentNewOrOldNeverForSaleOrTakenByPlayer) {
  Json local = Record(), online = Record();
  // These are references into the two records, so the edits below change what is compared.
  Json& mine = local["Map"]["territoryInfo"];
  Json& theirs = online["Map"]["territoryInfo"];
  mine[1]["status"] = 1;  // bought: the server knew it for sale
  mine[1]["TGVersion"] = "Enemy1.1.1";
  mine[12]["status"] = 2;  // conquered, known as enemy-held
  mine[12]["owned"] = true;
  mine[12].erase("TGVersion");
  theirs[12]["status"] = 1;
  mine[20]["status"] = 0;  // lost locally to sale
  theirs[20]["status"] = 2;
  mine[30]["status"] = 4;  // taken by another player
  theirs[30]["status"] = 2;
  mine[40]["status"] = 1;  // only the version changed
  mine[40]["TGVersion"] = "Mirezo Tak.2.1";
  theirs[40]["status"] = 1;
  theirs[40]["TGVersion"] = "Mirezo Tak.1.1";
  mine[41]["status"] = 1;  // a version with a quote is left out
  mine[41]["TGVersion"] = "It's.1.1";
  // The fourth value depends on the online status: 0 gives NEW, as for territory 1, and 1 gives
  // OLD, as for 12 and 40. Territories 20 and 30 are left out for their local status, 41 for its
  // version. Bars stand between the rows, with none at the end.
  EXPECT_EQ(Periodic(local, online).upload.territories,
            "1,1,FALSE,NEW,Enemy1.1.1|12,2,TRUE,OLD,None|40,1,FALSE,OLD,Mirezo Tak.2.1");
}

TEST_F(SaveDifferenceTest, AStartUpTerritoryHeldByAnotherPlayerIsNotedAndNotSent) {
  Json local = Record(), online = Record();
  Json& mine = local["Map"]["territoryInfo"];
  mine[7]["status"] = 2;
  // The tower is new compared with the online copy, so it would be written if its territory were
  // the player's.
  mine[7]["towers"] = Json::array({core_home_test::TowerRecord(1, 0, 8, 8)});
  online["Map"]["territoryInfo"][7]["owner"] = "Bob";
  online["Map"]["territoryInfo"][9]["owner"] = "Ann";  // the player's own name reads "P"
  mine[9]["status"] = 1;
  const Difference difference = StartUp(local, online);
  // The owner's name is kept by territory number, so that the caller can act on the conflict.
  EXPECT_EQ(difference.heldByOthers, (std::map<int, std::string>{{7, "Bob"}}));
  // Neither the row of territory 7 nor its tower appears: an owner conflict holds back both.
  // Territory 9 goes out as NEW because its online status is 0.
  EXPECT_EQ(Texts(difference.upload), NullBut({{kTerritories, "9,1,FALSE,NEW,None"}}));
  // The periodic upload knows no owners.
  EXPECT_EQ(Periodic(local, online).upload.towersWrite, "7,8,8,0,False,1/1/0001 12:00:00 AM,0,False,1");
}

TEST_F(SaveDifferenceTest, TowersAreWrittenUpdatedAndDeletedByTerritoryXAndZ) {
  struct Case {
    const char* name;
    // Receives just the tower lists of the home territory, which start out equal with one tower
    // each.
    std::function<void(Json& localTowers, Json& onlineTowers)> change;
    std::vector<std::string> texts;
  };
  // A tower is recognised by its territory, x and z. Another field that differs gives an update,
  // but a changed x makes it a different tower: moving from 4 to 8 deletes "0,4,10" and writes a
  // full row at 8.
  const Case cases[] = {
      {"a changed upgrade start", [](Json& mine, Json&) { mine[0]["upgStartTime"] = "5/6/2024 7:08:09 AM"; },
       NullBut({{kUpdate, "0,4,10,2,False,5/6/2024 7:08:09 AM,0,False,0"}})},
      {"a moved tower", [](Json& mine, Json&) { mine[0]["position"]["x"] = 8; },
       NullBut({{kDelete, "0,4,10"}, {kWrite, "0,8,10,2,False,1/1/0001 12:00:00 AM,0,False,0"}})},
      {"a new tower at a place that is not whole",
       [](Json& mine, Json&) { mine.push_back(core_home_test::TowerRecord(13, 0, 4.1, -2)); },
       NullBut({{kWrite, "0,4.1,-2,0,False,1/1/0001 12:00:00 AM,0,False,13"}})},
      {"an online copy rebuilt at height 0.01 with texts for numbers",
       [](Json&, Json& theirs) {
         // The height takes no part in the comparison and numbers stored as texts count as equal,
         // so a copy rebuilt this way does not cause an update.
         theirs[0]["position"]["y"] = 0.01;
         theirs[0]["towerType"] = "0";
         theirs[0]["Id"] = "-19456";
       },
       NullBut({})},
      {"a tower of no known kind is not written, and its place is not deleted",
       [](Json& mine, Json&) { mine[0]["towerType"] = 14; }, NullBut({})},
      {"the second of two online towers at one place matches too",
       [](Json&, Json& theirs) { theirs.push_back(theirs[0]); }, NullBut({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json local = Record(), online = Record();
    c.change(local["Map"]["territoryInfo"][0]["towers"], online["Map"]["territoryInfo"][0]["towers"]);
    EXPECT_EQ(Texts(Periodic(local, online).upload), c.texts);
  }
  // At start-up a tower missing a field reads it with its default.
  Json local = Record(), online = Record();
  // The online tower still has its date in year 1. The start-up default is another date, so the
  // gap shows as a change and the row carries the default; the periodic rules send nothing for the
  // same pair.
  local["Map"]["territoryInfo"][0]["towers"][0].erase("upgStartTime");
  EXPECT_EQ(StartUp(local, online).upload.towersUpdate, "0,4,10,2,False,12/23/2010 11:50:18 AM,0,False,0");
  EXPECT_EQ(Periodic(local, online).upload.towersUpdate, "NULL");
}

TEST_F(SaveDifferenceTest, TheFormCarriesTheTenTextsInTheServersOrder) {
  // Ten different texts, so that two members swapped in the form would show.
  Upload upload{"r", "w", "a", "t", "m", "p", "te", "d", "wr", "u"};
  // The third argument is the field name under which the nickname is sent, so the caller chooses
  // it.
  const engine::HttpFormFields form = game::save_difference::Form(upload, "42", "userName", "Ann");
  const engine::HttpFormFields expected = {{"Resources", "r"},    {"WarriorManager", "w"}, {"AchievManager", "a"},
                                           {"TroopFactory", "t"}, {"TimeManager", "m"},    {"PubManager", "p"},
                                           {"Territories", "te"}, {"TowersDelete", "d"},   {"TowersWrite", "wr"},
                                           {"TowersUpdate", "u"}, {"userID", "42"},        {"userName", "Ann"}};
  EXPECT_EQ(form, expected);
}

}  // namespace
