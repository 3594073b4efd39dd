// The experience points: the recount with each of its terms from its owner's table, the increment
// with its territory notice, the two information buttons and the "ExpManager" section.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/ui/text.h"
#include "game/base/army/troop_factory.h"
#include "game/base/pub/pub_manager.h"
#include "game/battle/artillery.h"
#include "game/battle/healing_level.h"
#include "game/battle/instantiate_warrior.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/number_text.h"
#include "game/map/exp_points_manager.h"
#include "game/map/territory_script.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Json;

// Short tables, each entry its own power of two where the sums must tell the entries apart.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080]}],
   "children": [{"template": "ui/WarningText", "name": "WarningText"},
                {"name": "ExpText", "components": [{"type": "Text"}]}]},
  {"name": "UpgradesManager", "components": [{"type": "Upgrades",
    "tower1ExpPointsByLvl": [1, 2, 4], "teleportExpPointsByLvl": [8, 16, 32, 64]}]},
  {"name": "TerritoryManager", "components": [{"type": "TerritoryScript", "unlockTerrExpLimit": [100, 50, 300]}]},
  {"name": "InstantiateWarriorManager", "components": [{"type": "InstantiateWarrior"}]},
  {"name": "ArtilleryManager", "components": [{"type": "Artillery"}]},
  {"name": "HealingManager", "components": [{"type": "HealingLevel"}]},
  {"name": "TroopsUpgrades", "components": [{"type": "TroopsUpgrades",
    "troop1UpgExpPoints": [1, 2, 4, 8], "dronUpgExpPoints": [16, 32], "artilleryUpgExpPoints": [64, 128],
    "healingUpgExpPoints": [256, 512, 1024],
    "troopLevels": {"ref": "InstantiateWarriorManager", "component": "InstantiateWarrior"},
    "artillery": {"ref": "ArtilleryManager", "component": "Artillery"},
    "healingLevel": {"ref": "HealingManager", "component": "HealingLevel"}}]},
  {"name": "TroopFactory", "components": [{"type": "TroopFactory",
    "troopFactoryCapacityByLvl": [30, 35, 45], "factoryExpPoints": [1, 2, 4],
    "loadCapacityByLvl": [20, 25, 30], "loadExpPoints": [8, 16, 32]}]},
  {"name": "PubManager", "components": [{"type": "PubManager",
    "hero1ExpPoints": [1, 2, 4], "hero2ExpPoints": [8, 16], "hero3ExpPoints": [32], "abilityExpPoints": [0, 64, 128, 256]}]},
  {"name": "ExpPointsManager", "components": [{"type": "ExpPointsManager",
    "expPointsText": {"ref": "Canvas/ExpText", "component": "Text"},
    "upgrades": {"ref": "UpgradesManager", "component": "Upgrades"},
    "troopsUpgrades": {"ref": "TroopsUpgrades", "component": "TroopsUpgrades"},
    "troopFactory": {"ref": "TroopFactory", "component": "TroopFactory"},
    "pubManager": {"ref": "PubManager", "component": "PubManager"},
    "territoryScript": {"ref": "TerritoryManager", "component": "TerritoryScript"},
    "warningText": {"ref": "Canvas/WarningText", "component": "WarningText"}}]}
]})";

// Each test gets a small scene built from kScene instead of the real home scene. The helpers and
// pointers are public because the row functions reach them through an ExpPointsTest&, which C++
// refuses for protected members even inside a TEST_F body.
class ExpPointsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Each text is its own key in brackets, so an assertion on the notice tells which key was
    // looked up, whatever the language.
    game::LanguageManager::Strings = game::LanguageManager::Table{{"newTerrAvail", "[newTerrAvail]"},
                                                                  {"expUnlockTerr1", "[expUnlockTerr1]"},
                                                                  {"expUnlockTerr2", "[expUnlockTerr2]"},
                                                                  {"allTerrUnlocked", "[allTerrUnlocked]"},
                                                                  {"playerStrInfo", "[playerStrInfo]"}};
    Build("Home", kScene);
    // Fetched again on each SetUp: the recount test rebuilds the scene for every row, and pointers
    // from the previous scene must not be used after its TearDown.
    exp = Get<game::ExpPointsManager>("ExpPointsManager");
    map = Get<game::TerritoryScript>("TerritoryManager");
    factory = Get<game::TroopFactory>("TroopFactory");
    // The factory starts at its first steps, which give experience of their own: none here.
    factory->maxFactoryCapacity = factory->maxLoadCapacity = 0;
    // A fresh roster: every hero at level 0, abilities at 1.
    Get<game::PubManager>("PubManager")->FirstSaveOfInfoToFile();
  }

 public:
  // A territory record with a status and tower records of (kind, level).
  void AddTerritory(int status, std::vector<std::pair<int, int>> towers = {}) {
    // The name takes the record count before the insertion, so the first call makes Territory0 and
    // names follow the index in territoryInfo.
    game::Values v;
    v.Status = status;
    for (auto [kind, level] : towers) v.towers.push_back({{"towerType", kind}, {"level", level}});
    map->territoryInfo.emplace_back("Territory" + std::to_string(map->territoryInfo.size()), v);
  }
  // The text stays until something overwrites it, so a check for no notice needs it empty
  // beforehand.
  std::string Warning() { return Get<engine::Text>("Canvas/WarningText")->text; }

  game::ExpPointsManager* exp = nullptr;
  game::TerritoryScript* map = nullptr;
  game::TroopFactory* factory = nullptr;
};

// Values such as 1, 2 and 4 recur in the tables of several owners, so tables that contribute to
// the same row share no value, and a wrong sum points to the entry that was missed or added.
TEST_F(ExpPointsTest, TheRecountSumsEachTermFromItsOwnersTable) {
  static constexpr int kTeleport = 6;
  // `set` changes a freshly built scene and `points` is the whole total expected from it, not a
  // difference.
  struct Row {
    const char* name;
    std::function<void(ExpPointsTest&)> set;
    int points;
  };
  const Row rows[] = {
      {"nothing", [](ExpPointsTest&) {}, 0},
      {"a Teleport at level 2 at home adds entries 0 to 2",
       [](ExpPointsTest& t) {
         // A building's level is an inclusive index: level 2 takes 8 + 16 + 32 = 56 and leaves out
         // the 64 of level 3.
         t.AddTerritory(3, {{kTeleport, 2}});
       },
       8 + 16 + 32},
      {"a new building at level 0 adds entry 0",
       [](ExpPointsTest& t) {
         t.AddTerritory(3, {{0, 0}});
       },
       1},
      {"a level past its table counts the entries that exist",
       [](ExpPointsTest& t) {
         // Level 9 in a table of three entries must stop at the last one, giving 7 and no read
         // past the end.
         t.AddTerritory(3, {{0, 9}});
       },
       1 + 2 + 4},
      {"only the home territory's buildings count",
       [](ExpPointsTest& t) {
         // At home this Teleport would add 8 + 16 + 32 + 64 = 120; the expected total of 4 leaves
         // no room for any of it.
         t.AddTerritory(2, {{kTeleport, 3}});  // conquered: its one point only
         t.AddTerritory(3, {{0, 1}});
       },
       1 + 1 + 2},
      {"an unknown building kind adds nothing",
       [](ExpPointsTest& t) {
         // The unknown kind comes first, so the total of 1 also proves that the recount goes on to
         // the buildings after it.
         t.AddTerritory(3, {{20, 2}, {0, 0}});
       },
       1},
      {"statuses 1, 2 and 4 one point each, 0 and 3 none",
       [](ExpPointsTest& t) {
         for (int status : {0, 1, 2, 3, 4}) t.AddTerritory(status);
       },
       3},
      {"a troop at level 0 adds nothing", [](ExpPointsTest&) {}, 0},
      {"the Robot at level 2 adds entries 0 and 1",
       [](ExpPointsTest& t) { t.Get<game::InstantiateWarrior>("InstantiateWarriorManager")->LevelOfTroop1 = 2; },
       1 + 2},
      {"the drone, the artillery and the healing at their levels",
       [](ExpPointsTest& t) {
         // Troop levels count entries rather than index them, unlike buildings: level 1 adds one
         // entry, 16, and artillery level 2 adds 64 + 128. Healing level 9 is held to its three
         // entries, 1792, for a total of 2000.
         t.Get<game::InstantiateWarrior>("InstantiateWarriorManager")->LevelOfDron = 1;
         t.Get<game::Artillery>("ArtilleryManager")->artilleryBombLevel = 2;
         t.Get<game::HealingLevel>("HealingManager")->healingLevel = 9;  // past its table
       },
       16 + 64 + 128 + 256 + 512 + 1024},
      {"capacities at steps 2 and 1 add entries 0 to 2 and 0 to 1",
       [](ExpPointsTest& t) {
         // The step is the position of the capacity in its table: 45 is at index 2 and adds 1 + 2
         // + 4, 25 is at index 1 and adds 8 + 16, together 31. The next row's 40 lies between two
         // steps and is not rounded down to 35.
         t.factory->maxFactoryCapacity = 45;
         t.factory->maxLoadCapacity = 25;
       },
       1 + 2 + 4 + 8 + 16},
      {"a capacity not in its table adds nothing", [](ExpPointsTest& t) { t.factory->maxFactoryCapacity = 40; }, 0},
      {"heroes at their levels and abilities above level 1",
       [](ExpPointsTest& t) {
         // The levels go in through the saved section, so the other fields keep their fresh
         // values. Ability level 3 takes entries 0 to 2, 0 + 64 + 128, and with the heroes' 1 + 2
         // and 32 the total is 227.
         Json section = t.Get<game::PubManager>("PubManager")->Serialize();
         section["Hero0"]["Level"] = 2;
         section["Hero2"]["Level"] = 1;
         section["Hero1"]["Ability3Level"] = 3;
         t.Get<game::PubManager>("PubManager")->Deserialize(section);
       },
       1 + 2 + 32 + 64 + 128},  // abilities start at level 1: entry 0, here 0
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The framework has already run SetUp once, so each row tears down first. The pairs stay
    // balanced, and no level or territory leaks into the next row.
    TearDown();
    SetUp();
    row.set(*this);
    exp->expPoints = 99999;  // the saved number never counts
    exp->CalculateExpPoints();
    EXPECT_EQ(exp->expPoints, row.points);
    EXPECT_EQ(Get<engine::Text>("Canvas/ExpText")->text, game::N0(row.points));
    EXPECT_EQ(Warning(), "") << "the recount shows no notice";
  }
  // An earlier row used kind 20, so this also expects the log to start empty with each new scene.
  EXPECT_FALSE(engine::LogBook::Contains("Unknown TowerType"));
  TearDown();
  SetUp();
  AddTerritory(3, {{20, 2}});
  exp->CalculateExpPoints();
  EXPECT_TRUE(engine::LogBook::Contains(
      "Unknown TowerType when calculating ExpPoints! ExpPoints will not have a correct value!"));
}

TEST_F(ExpPointsTest, AnIncrementThatReachesATerritorysLimitShowsTheNotice) {
  // The notice belongs to the crossing, when a limit lies above `before` and not above the new
  // total. 90 + 10 reaches 100, 49 + 1 reaches the second territory's 50, while 100 + 5 passes
  // nothing new and adding 0 never crosses.
  struct Row {
    int before, add;
    bool notice;
  };
  // The limits are 100, 50 and 300.
  for (const Row& row : {Row{90, 10, true}, Row{90, 9, false}, Row{100, 5, false}, Row{49, 1, true}, Row{0, 1000, true},
                         Row{300, 1, false}, Row{60, 0, false}}) {
    SCOPED_TRACE(std::to_string(row.before) + " + " + std::to_string(row.add));
    // The rows share one scene here; without this, the first row's notice would still stand in the
    // second, which expects none.
    Get<engine::Text>("Canvas/WarningText")->text.clear();
    exp->expPoints = row.before;
    exp->UpdateExpPoints(row.add);
    EXPECT_EQ(exp->expPoints, row.before + row.add);
    EXPECT_EQ(Warning(), row.notice ? "[newTerrAvail]" : "");
    EXPECT_EQ(Get<engine::Text>("Canvas/ExpText")->text, game::N0(row.before + row.add));
  }
  // One below the maximum plus 5 must stop at 2147483647; a plain signed addition would overflow,
  // which is undefined in C++.
  exp->expPoints = INT32_MAX - 1;
  exp->UpdateExpPoints(5);
  EXPECT_EQ(exp->expPoints, INT32_MAX) << "never wraps";
}

// The limits 100, 50 and 300 are deliberately unsorted: at 20 points the button names 100, the
// first in territory order, although 50 is nearer. At 120 both are behind and 300 is named.
TEST_F(ExpPointsTest, TheUnlockButtonNamesTheFirstUnreachedLimitInTerritoryOrder) {
  exp->expPoints = 20;
  exp->TerritoryUnlockInfo();
  EXPECT_EQ(Warning(), "[expUnlockTerr1]100[expUnlockTerr2]");
  exp->expPoints = 120;
  exp->TerritoryUnlockInfo();
  EXPECT_EQ(Warning(), "[expUnlockTerr1]300[expUnlockTerr2]");
  // A total equal to the limit counts as reached, so 300 leaves nothing to unlock.
  exp->expPoints = 300;
  exp->TerritoryUnlockInfo();
  EXPECT_EQ(Warning(), "[allTerrUnlocked]");
  exp->ShowPlayerStrengthInfo();
  EXPECT_EQ(Warning(), "[playerStrInfo]");
}

TEST_F(ExpPointsTest, TheSectionHoldsThePoints) {
  exp->expPoints = 1234;
  // Comparing the whole dumped text also fails on an extra key or a number saved as a string.
  EXPECT_EQ(engine::DumpJson(exp->Serialize()), R"({"ExpPoints":1234})");
}

}  // namespace
