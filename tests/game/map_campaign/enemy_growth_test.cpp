// The growth of an enemy base when its territory is lost, on the player's copy of a shipped base
// in the real home scene, with small tables so the expected file is worked out by hand: Snipers
// (type 0) reach level 3 and count 10, Cannons (type 1) reach level 1 and count 20, a level counts
// 2 and costs 2, and 10 experience points buy one strength point.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "game/base/jobs/upgrades.h"
#include "game/core/stores/player_data.h"
#include "game/map/enemy_base_files.h"
#include "game/map/enemy_controller.h"
#include "game/map/exp_points_manager.h"
#include "tests/game/core/home/home_fixture.h"

namespace {

using engine::Json;

constexpr const char* kBase = "Dedirirov";  // Territory1's base

Json Tower(int type, int level) {
  return Json{{"position", {{"x", 4 * level}, {"y", 0}, {"z", 8}}},
              {"level", level},
              {"name", type == 0 ? "Tower 1" : "Tower 2"},
              {"towerType", type}};
}

Json Pending(int type, int level, int neededStrength) {
  Json entry = Tower(type, level);
  entry["neededStrength"] = neededStrength;
  return entry;
}

Json Base(Json towers, Json pending, Json lastExp) {
  return Json{{"towers", std::move(towers)},
              {"NewPossibleTowers", std::move(pending)},
              {"LastExp", std::move(lastExp)},
              {"TGVersion", std::string(kBase) + ".1.1"}};
}

// The file a growth writes: the backup of the base before it, then the new state.
Json Grown(const Json& before, Json towers, Json pending, float lastExp) {
  Json backup{{"towers", before["towers"]},
              {"NewPossibleTowers", before["NewPossibleTowers"]},
              {"LastExp", 0.0},
              {"TGVersion", before["TGVersion"]}};
  return Json{{"BackUp", std::move(backup)},
              {"towers", std::move(towers)},
              {"NewPossibleTowers", std::move(pending)},
              {"LastExp", engine::JsonFloat(lastExp)},
              {"TGVersion", before["TGVersion"]}};
}

class EnemyGrowthTest : public core_home_test::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    MakeHome();
    Frames(1);  // a new game: the player's copies of the shipped bases are made
    enemy = engine::GameObject::FindObjectOfType<game::EnemyController>(true);
    ASSERT_TRUE(enemy);
    auto* upgrades = engine::GameObject::FindObjectOfType<game::Upgrades>(true);
    ASSERT_TRUE(upgrades);
    upgrades->tower1ExpPointsByLvl = {1, 1, 1, 1};
    upgrades->tower2ExpPointsByLvl = {1, 1};
    enemy->factorToDivideExpDifference = 10;
    enemy->TwType0StrongEquivalent = 10;
    enemy->TwType1StrongEquivalent = 20;
    enemy->levelStrongEquivalent = 2;
    enemy->HighestSmallestLevelDifference = 1;
    engine::Random::InitState(7);
  }

  void Write(const Json& base) const {
    ASSERT_TRUE(engine::Files::WriteText(game::enemy_base_files::PlayerCopyPath(kBase), engine::DumpJson(base)));
  }
  std::string FileText() const {
    return engine::Files::ReadText(game::enemy_base_files::PlayerCopyPath(kBase)).value_or("<none>");
  }
  void SetExperience(int points) const {
    engine::GameObject::FindObjectOfType<game::ExpPointsManager>(true)->expPoints = points;
  }

  game::EnemyController* enemy = nullptr;
};

TEST_F(EnemyGrowthTest, StrengthCountsTypeAndLevelsAndFindsTheLowestRaisableLevel) {
  // 10 + 3 x 2, 10 + 1 x 2, 20 + 1 x 2: the Sniper at 3 and the Cannon at 1 are at their maximum.
  const Json towers = Json::array({Tower(0, 3), Tower(0, 1), Tower(1, 1)});
  EXPECT_EQ(enemy->GetEnemyStrength(towers), 16 + 12 + 22);
  EXPECT_EQ(enemy->smallestLevel, 1);
  EXPECT_EQ(enemy->GetEnemyStrength(Json::array({Tower(0, 3), Tower(1, 1)})), 38);
  EXPECT_EQ(enemy->smallestLevel, game::EnemyController::kNoRaisableLevel);
  EXPECT_EQ(enemy->GetTwTypeStrength(6), 0);  // the Teleport has no strength
  EXPECT_TRUE(engine::LogBook::HasId("QsEAX4LeDc"));
}

TEST_F(EnemyGrowthTest, GrowthWithAnEmptyListRaisesTheLowestTowersUntilAllAreAtTheirMaximum) {
  // 105 points: a budget of 10 with 5 points over. Raises 0->1, 1->2, then both 2->3: 8 spent,
  // and the rest dropped once no tower can be raised.
  const Json before = Base(Json::array({Tower(0, 0), Tower(0, 2)}), Json::array(), 0);
  Write(before);
  SetExperience(105);
  enemy->LostTerritory(kBase);
  Json raised = Json::array({Tower(0, 0), Tower(0, 2)});
  raised[0]["level"] = 3;
  raised[1]["level"] = 3;
  EXPECT_EQ(FileText(), engine::DumpJson(Grown(before, raised, Json::array(), 100)));
  EXPECT_EQ(enemy->experience, 105);
}

TEST_F(EnemyGrowthTest, AtEveryMaximumTheBudgetIsDropped) {
  const Json before = Base(Json::array({Tower(0, 3), Tower(1, 1)}), Json::array(), 0);
  Write(before);
  SetExperience(105);
  enemy->LostTerritory(kBase);
  EXPECT_EQ(FileText(), engine::DumpJson(Grown(before, before["towers"], Json::array(), 100)));
}

TEST_F(EnemyGrowthTest, NewTowersComeInListOrderAndADearOneKeepsTheBudgetForLater) {
  // 205 points: a budget of 20. The Sniper (10) is added, the Cannon (20) is too dear for the 10
  // left, so "LastExp" = 205 - 10 x 10 - 5.
  const Json before = Base(Json::array({Tower(0, 3)}), Json::array({Pending(0, 0, 0), Pending(1, 0, 0)}), 0);
  Write(before);
  SetExperience(205);
  enemy->LostTerritory(kBase);
  const Json grownTowers = Json::array({Tower(0, 3), Tower(0, 0)});
  EXPECT_EQ(FileText(), engine::DumpJson(Grown(before, grownTowers, Json::array({Pending(1, 0, 0)}), 100)));
}

TEST_F(EnemyGrowthTest, ABaseWhoseLastExpIsAboveTheExperienceOnlyTakesTheExperience) {
  const Json before = Base(Json::array({Tower(0, 0)}), Json::array(), 500);
  Write(before);
  SetExperience(100);
  enemy->LostTerritory(kBase);
  EXPECT_EQ(FileText(), engine::DumpJson(Grown(before, before["towers"], Json::array(), 100)));
}

TEST_F(EnemyGrowthTest, SettingsThatCouldNeverSpendTheBudgetStopTheGrowthLogged) {
  struct Case {
    const char* what;
    float factor;
    int levelCost;
    int levelDifference;
    const char* id;
    bool grows;  // the file is rewritten (with the towers as they were)
  };
  const Case cases[] = {
      {"no experience per strength point", 0, 2, 1, "Gk4mZr7HwQ", false},
      {"negative experience per strength point", -5, 2, 1, "Gk4mZr7HwQ", false},
      {"a level raise that costs nothing", 10, 0, 1, "Ry6cTq2NwE", true},
      {"no tower within the level difference", 10, 2, 0, "Vu3pKd8XsL", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogBook::Clear();
    const Json before = Base(Json::array({Tower(0, 0)}), Json::array(), 0);
    Write(before);
    SetExperience(105);
    enemy->factorToDivideExpDifference = c.factor;
    enemy->levelStrongEquivalent = c.levelCost;
    enemy->HighestSmallestLevelDifference = c.levelDifference;
    enemy->LostTerritory(kBase);  // returns: the loop ends
    EXPECT_TRUE(engine::LogBook::HasId(c.id));
    EXPECT_EQ(FileText(), c.grows ? engine::DumpJson(Grown(before, before["towers"], Json::array(), 100))
                                  : engine::DumpJson(before));
  }
}

TEST_F(EnemyGrowthTest, ANameThatIsNoPlainBaseNameReachesNoFile) {
  SetExperience(105);
  enemy->LostTerritory("../UnknownSavedGame");
  enemy->GainTerritory("../UnknownSavedGame");
  EXPECT_FALSE(engine::Files::Exists(PathOf("UnknownSavedGame.dat")));
  enemy->LostTerritory("NoSuchBase");
  EXPECT_TRUE(engine::LogBook::HasId("HHvGLQZytJ"));
}

// The first conquest's baseline, through the real load: the battle on Territory1 was won.
class FirstConquestTest : public core_home_test::HomeTest {};

TEST_F(FirstConquestTest, TheFirstConquestRecordsTheExperienceOfTheRecountNotTheWholeExperienceLater) {
  game::enemy_base_files::MakeFirstCopies({"Velmara", kBase});
  Json record = core_home_test::FullRecord();
  record["Map"]["territoryInfo"].push_back(Json{{"name", "Territory1"},
                                                {"status", 1},
                                                {"enemy", kBase},
                                                {"towers", Json::array()},
                                                {"owned", false},
                                                {"owner", "P"},
                                                {"TGVersion", std::string(kBase) + ".1.1"}});
  WriteRecord(record);
  game::PlayerData::SetInt("VictoryOnTerritory", 1);
  MakeHome();
  const int recounted = Manager()->expPoints();
  ASSERT_GT(recounted, 0);
  std::optional<Json> base = game::enemy_base_files::ReadPlayerCopy(kBase);
  ASSERT_TRUE(base);
  EXPECT_EQ((*base)["LastExp"], recounted);
}

}  // namespace
