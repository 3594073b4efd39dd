// The server's saved-data reply rebuilt as a game-state record: replies written out by hand, as
// the server sends them, against the record written out by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/online/saved_data_rebuild.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::saved_data::Rebuild;
using game::saved_data::RebuildContext;
using game::saved_data::Rebuilt;

// Items 0 to 32; "%T" marks where a test puts its marker items.
const std::string kPositional =
    "12.5|3.25|1500|40|420|7.5|900|2.5|30|55|1|2|3|4|5|6|7|NULL|0012|7|12.75|1766000000|30|8|-1|"
    "12/26/2026 9:05:03 PM|100.5|200|0|1/1/0001 12:00:00 AM|"
    "1,True,12/25/2026 10:00:00 AM,h1,2,1,1,1,0,1,1,1,3,2,2,2|not read|"
    "1.0.0.0.0,2.0.0.0.0,3.0.0.0.0,4.0.0.0.0,5.0.0.0.0,6.0.0.0.0,7.0.0.0.0,8.0.0.0.0,9.0.0.0.0,10.0.0.0.0,"
    "11.0.0.0.0,12.0.0.0.0,13.0.0.0.0";

// The record of kPositional, with the map's territories in place of %M.
const std::string kRecord = R"({
  "TeleportManager": {"TeleportHoldCoins": 12.5},
  "TitaniumMineManager": {"TitaniumHoldCoins": 7.5},
  "Resources": {"Coins": 1500, "Diamonds": 40, "Titanium": 900, "ColonyCoins": 3.25, "ColonyTit": 2.5,
                "ColonyExpPoints": 30, "Parts": 55},
  "ExpManager": {"ExpPoints": 420},
  "warriorManager": {"levelOfTroop1": 1, "levelOfTroop2": 2, "levelOfTroop3": 3, "levelOfTroop4": 4,
                     "levelOfDron": 7},
  "Map": {"territoryInfo": [%M]},
  "TroopFactory": {"queueTroops": [], "readyTroops": [0, 0, 1, 2], "outTroops": [7],
                   "inProgressTroopLeftTime": 12.75, "currentDate": 1766000000, "maxFactoryCapacity": 30,
                   "maxLoadCapacity": 8, "TroopBeingUpgraded": -1},
  "ArtilleryBombLevel": {"ArtilleryBombLevel": 5},
  "HealingLevel": {"HealingLevel": 6},
  "TimeManager": {"QuitTime": "12/26/2026 9:05:03 PM", "LeftTimerOfTerritoryScript": 100.5,
                  "LeftTimerOfBaseAttacks": 200, "TroopUpgTotalTime": 0, "TroopUpgStartTime": "1/1/0001 12:00:00 AM"},
  "PlayerNickName": "Ann",
  "PlayerMultiEmail": "ann@example.com",
  "AchievementsManager": {"robotVal": "1.0.0.0.0", "expVal": "2.0.0.0.0", "ownedBasesVal": "3.0.0.0.0",
                          "hbDefendVal": "4.0.0.0.0", "tCoinsVal": "5.0.0.0.0", "towerUpgVal": "6.0.0.0.0",
                          "troopUpgVal": "7.0.0.0.0", "useAbilityVal": "8.0.0.0.0",
                          "protectedBasesVal": "9.0.0.0.0", "conqPlayerBasesVal": "10.0.0.0.0",
                          "ownedColoniesVal": "11.0.0.0.0", "cCoinsVal": "12.0.0.0.0", "conqNoLossVal": "13.0.0.0.0"},
  "PubManager": {"SelectedHero": "1", "IsUpgrading": "True", "HeroUpgradeStartTime": "12/25/2026 10:00:00 AM",
                 "HeroUpgradeStuff": "h1",
                 "Hero0": {"Level": "2", "Ability1Level": "1", "Ability2Level": "1", "Ability3Level": "1"},
                 "Hero1": {"Level": "0", "Ability1Level": "1", "Ability2Level": "1", "Ability3Level": "1"},
                 "Hero2": {"Level": "3", "Ability1Level": "2", "Ability2Level": "2", "Ability3Level": "2"}}
})";

// Puts the value in for the first occurrence of the mark only, which suffices because kRecord
// holds %M once. The mark has to be present: find would otherwise give npos, and
// std::string::replace throws std::out_of_range for that position. The text is taken by value, so
// the shared constant stays unchanged.
std::string Replace(std::string text, const std::string& mark, const std::string& with) {
  return text.replace(text.find(mark), mark.size(), with);
}

// The JSON text expected for a territory that no marker item names: status 0, no towers, not
// owned, and a version made from the enemy's name. For 5 the enemy is "Base5" and the version
// "Base5.1.1".
std::string DefaultTerritory(int i) {
  const std::string n = std::to_string(i);
  return R"({"name": "Territory)" + n + R"(", "status": 0, "enemy": "Base)" + n +
         R"(", "towers": [], "owned": false, "owner": "P", "TGVersion": "Base)" + n + R"(.1.1"})";
}

// Holds the context that Rebuild reads and the text it fills in on failure. Each test works on a
// fresh instance, so a changed context never reaches the next test.
class SavedDataRebuildTest : public testing_support::EngineTest {
 protected:
  // One enemy name for each of the territories 0 to 59. The context stores the vector's address,
  // so the names must stay alive in the fixture for as long as Rebuild is called.
  SavedDataRebuildTest() {
    for (int i = 0; i < 60; ++i) enemies.push_back("Base" + std::to_string(i));
    context.enemyNames = &enemies;
    context.nickname = "Ann";
    context.email = "ann@example.com";
  }

  // Sets storeNoneVersion on every call, so an earlier call's choice cannot carry over. The flag
  // decides what becomes of a territory whose version is sent as "None": true keeps that word,
  // false puts the default version in its place.
  std::optional<Rebuilt> RebuildText(const std::string& reply, bool storeNone = true) {
    context.storeNoneVersion = storeNone;
    return Rebuild(reply, context, &why);
  }
  engine::Json Territory(const Rebuilt& rebuilt, int i) { return rebuilt.record["Map"]["territoryInfo"][i]; }

  // Declared before the context that points to it, and therefore destroyed after it.
  std::vector<std::string> enemies;
  RebuildContext context;
  std::string why;
};

TEST_F(SavedDataRebuildTest, ThirtyThreeItemsGiveTheWholeRecordWithTheMapForSale) {
  const std::optional<Rebuilt> rebuilt = RebuildText(kPositional);
  ASSERT_TRUE(rebuilt) << why;
  std::string territories;
  // The comma goes before every territory but the first; one after the last would make the array
  // invalid JSON.
  for (int i = 0; i < 60; ++i) territories += (i ? "," : "") + DefaultTerritory(i);
  // The expected text is parsed and dumped again, so the line breaks and indentation of the
  // literal play no part in the comparison.
  const std::optional<engine::Json> expected = engine::ParseJson(Replace(kRecord, "%M", territories));
  ASSERT_TRUE(expected);
  EXPECT_EQ(engine::DumpJson(rebuilt->record), engine::DumpJson(*expected));
  // Home is known only from a territory marker, and this reply has none, so the optional stays
  // empty.
  EXPECT_FALSE(rebuilt->homeTerritory);
}

TEST_F(SavedDataRebuildTest, MarkerItemsFillTheTerritoriesInReplyOrder) {
  // A marker is two items, a word and its comma-separated fields. A tower's are territory, x, z,
  // level, upgrading, start time, total time, first build and kind; a territory's are number,
  // status, owned, owner and version. The first tower of territory 5 comes before the territory's
  // own marker, so reading the latter must not drop towers already collected.
  const std::string markers =
      "|Tower|5,1.5,-2,3,True,12/20/2026 8:00:00 AM,90.5,False,12"
      "|Colony|5,9,9,9,9,9,9,9,9"  // a colony and the item after it are not read
      "|Terr|5,2,TRUE,Ann,None"
      "|Tower|2,0,0,1,False,1/1/0001 12:00:00 AM,0,True,0"
      "|Terr|2,3,TRUE,Ann,Base2.3.1"
      "|Terr|7,4,FALSE,Bob,Base7.2.2"
      "|Tower|5,4,4,0,False,1/1/0001 12:00:00 AM,0,False,9"
      "|Tower|5,6,6,2,False,1/1/0001 12:00:00 AM,0,False,14"   // no such kind: left out
      "|Tower|5,8,8,-1,False,1/1/0001 12:00:00 AM,0,False,1";  // negative level: left out

  // The same reply is rebuilt under both settings of storeNoneVersion; only the version of
  // territory 5, sent as "None", may differ.
  for (bool startUp : {true, false}) {
    SCOPED_TRACE(startUp ? "start-up" : "home");
    // The entries are counted at the end of each pass, so those of the first pass must be gone
    // before the second begins.
    engine::LogBook::Clear();
    const std::optional<Rebuilt> rebuilt = RebuildText(kPositional + markers, startUp);
    ASSERT_TRUE(rebuilt) << why;

    const engine::Json five = Territory(*rebuilt, 5);
    // The two accepted towers stand in reply order, kind 12 before kind 9. Height is not in the
    // reply and comes out as 0.01. Level and position become numbers, while the total time and the
    // kind remain strings.
    EXPECT_EQ(engine::DumpJson(five["towers"]),
              engine::DumpJson(*engine::ParseJson(
                  R"([{"position": {"x": 1.5, "y": 0.01, "z": -2}, "Id": "-19456", "level": 3, "name": "Tower 9",
                       "Upgrading": true, "upgStartTime": "12/20/2026 8:00:00 AM", "UpgTotalTime": "90.5",
                       "UpgfirstBuild": false, "towerType": "12"},
                      {"position": {"x": 4, "y": 0.01, "z": 4}, "Id": "-19456", "level": 0, "name": "Gold Stock",
                       "Upgrading": false, "upgStartTime": "1/1/0001 12:00:00 AM", "UpgTotalTime": "0",
                       "UpgfirstBuild": false, "towerType": "9"}])")));
    EXPECT_EQ(five["status"], 2);
    EXPECT_EQ(five["owned"], true);
    EXPECT_EQ(five["owner"], "P");  // the own nickname, as registration sends it
    EXPECT_EQ(five["TGVersion"], startUp ? "None" : "Base5.1.1");

    const engine::Json two = Territory(*rebuilt, 2);
    // Stops the test here if the list has another length, because the next lines index its first
    // element.
    ASSERT_EQ(two["towers"].size(), 1u);
    // Names do not follow the kind's number: kind 0 is "Tower 1", yet kind 12 above is "Tower 9".
    EXPECT_EQ(two["towers"][0]["name"], "Tower 1");
    EXPECT_EQ(two["towers"][0]["UpgfirstBuild"], true);
    EXPECT_EQ(two["TGVersion"], "Base2.3.1");
    // Status 3 is what makes territory 2 the home. Territory 5 is owned by the same player but has
    // status 2, and territory 7 has status 4.
    EXPECT_EQ(rebuilt->homeTerritory, 2);

    const engine::Json seven = Territory(*rebuilt, 7);
    // Another player's name is kept as sent, unlike the player's own, which becomes "P".
    EXPECT_EQ(seven["owner"], "Bob");
    EXPECT_EQ(seven["owned"], false);
    // A territory without a marker keeps its default even when others in the reply are filled.
    EXPECT_EQ(Territory(*rebuilt, 9)["status"], 0);

    // Two entries for the two towers left out, kind 14 and level -1; neither makes the rebuild
    // fail.
    EXPECT_EQ(engine::LogBook::Entries().size(), 2u);
    EXPECT_TRUE(engine::LogBook::HasId("Rb7wNq2VxJ"));
  }
}

TEST_F(SavedDataRebuildTest, AReplyThatCannotBeReadGivesNoRecord) {
  struct Case {
    const char* what;
    std::string reply;
  };
  // Steps over as many bars as the index says, then replaces up to the next bar. For index 2,
  // start moves from 0 to 5 to 10, and the four characters "1500" up to the bar at 14 give way to
  // the value.
  auto withItem = [](int index, const std::string& value) {
    std::string reply = kPositional;
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) start = reply.find('|', start) + 1;
    return reply.replace(start, reply.find('|', start) - start, value);
  };
  // A valid home territory ahead of the faulty marker, so the failure comes after part of the map
  // has been read and must still discard the whole record.
  const std::string home = "|Terr|4,3,TRUE,Ann,None";
  // Each reply has one fault. Cutting at the last bar removes item 32, since the achievements
  // inside it are separated by commas. Territory 60 is one past the last, and a troop digit 8 is
  // one past the 7 that the good reply uses. "nan" and "inf" are spellings that standard number
  // parsing accepts, so they need a refusal of their own.
  const Case cases[] = {
      {"32 items", kPositional.substr(0, kPositional.rfind('|'))},
      {"a real as a whole number", withItem(2, "1.5")},
      {"an empty whole number", withItem(3, "")},
      {"a real that is not finite", withItem(0, "nan")},
      {"an infinite real", withItem(20, "inf")},
      {"a date that is no date", withItem(25, "yesterday")},
      {"a troop digit 8", withItem(17, "018")},
      {"a troop list of letters", withItem(18, "ab")},
      {"a pub of 15 fields", withItem(30, "1,True,12/25/2026 10:00:00 AM,h1,2,1,1,1,0,1,1,1,3,2,2")},
      {"territory 60", kPositional + home + "|Terr|60,1,FALSE,P,None"},
      {"a tower on territory 60", kPositional + home + "|Tower|60,0,0,1,False,1/1/0001 12:00:00 AM,0,False,0"},
      {"a tower x that is no number", kPositional + home + "|Tower|4,x,0,1,False,1/1/0001 12:00:00 AM,0,False,0"},
      {"a territory of four fields", kPositional + home + "|Terr|4,3,TRUE,Ann"},
      {"a marker at the end", kPositional + home + "|Tower"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the reason left by the previous case would satisfy the check for a reason
    // below.
    why.clear();
    EXPECT_FALSE(RebuildText(c.reply));
    EXPECT_FALSE(why.empty());
  }
}

// Not a measure of anything the game must meet: the figure of a large reply, printed once.
TEST_F(SavedDataRebuildTest, ALargeReplyIsRebuiltWhole) {
  // Spreads 2,400 towers evenly, 40 to each of 60 territories, with x from 0.5 to 39.5. Tower 61,
  // for example, lands on territory 1 at x 1.5 with kind 5. Kinds stay within 0 to 13, because a
  // kind such as 14 would be left out and spoil the count.
  std::string reply = kPositional;
  for (int i = 0; i < 2400; ++i)
    reply += "|Tower|" + std::to_string(i % 60) + "," + std::to_string(i / 60) +
             ".5,3,2,False,12/20/2026 8:00:00 AM,0,False," + std::to_string(i % 14);
  // Started after the reply is built, so the string work above is not part of the figure.
  const auto start = std::chrono::steady_clock::now();
  const std::optional<Rebuilt> rebuilt = RebuildText(reply);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(rebuilt) << why;
  std::size_t towers = 0;
  // Adds up the towers of all territories, so one lost anywhere shows in the total.
  for (const engine::Json& territory : rebuilt->record["Map"]["territoryInfo"]) towers += territory["towers"].size();
  EXPECT_EQ(towers, 2400u);
  std::printf("rebuild of a reply of 2,400 towers (%zu bytes): %.2f ms\n", reply.size(), ms);
}

}  // namespace
