// The enemy scene's set-up: what each territory status builds and shows, the base built from the
// player's copy of its file, the running reward, and the record or file faults it survives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "game/battle/artillery.h"
#include "game/battle/enemy_finish_zone.h"
#include "game/battle/healing_level.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/load_home_scene.h"
#include "game/combat/special/energy_booster_script.h"
#include "game/combat/special/mine_script.h"
#include "game/combat/towers/tower.h"
#include "game/combat/weapons/howitzer.h"
#include "game/combat/weapons/tower_shooting.h"
#include "game/multiplayer/replay_log.h"
#include "tests/game/battle_setup/set_up_fixture.h"

namespace {

using battle_setup_test::Layout;
using engine::Json;
using engine::LogBook;

// Ties the territory record to its base file: the tests pass this one name to both WriteTerritory
// and WriteBase.
constexpr const char* kEnemy = "Brumado";

// A Sniper, a Teleport (no defence), a Howitzer, a Mine and an Energy Booster; shares of the
// shipped set-up: 10 + 18 + 6 + 20 = 54.
Json FixtureBase() {
  // The arguments are type, level, x and z: Layout(3, 2, 4, -8) becomes a level 2 TOWER4 at (4, 0,
  // -8). The type number is not always the TOWER number less one: 0 and 3 give TOWER1 and TOWER4,
  // but 8 gives TOWER8 and 13 gives TOWER10.
  return Json::array(
      {Layout(0, 1, 8, 4), Layout(6, 0, 0, 0), Layout(3, 2, 4, -8), Layout(8, 0, 12, 4), Layout(13, 0, -4, 4)});
}

class SetUpEnemySceneTest : public battle_setup_test::SetUpTest {
 protected:
  // Keeps the order of towersInScene, which the tests index by. Empty references are skipped,
  // while a building without a Tower component stays in the list as null, so callers check before
  // they use an entry.
  std::vector<game::Tower*> Towers() const {
    std::vector<game::Tower*> towers;
    for (const auto& building : setUp->towersInScene)
      if (building) towers.push_back(building->GetComponent<game::Tower>());
    return towers;
  }
};

TEST_F(SetUpEnemySceneTest, AnEnemyHeldTerritoryBuildsItsBaseAndHandsEveryWeaponTheRecorder) {
  WriteTerritory(1, kEnemy);
  WriteBase(kEnemy, FixtureBase());
  // The set-up reads the record and the base file while the scene is made, so both are written
  // beforehand.
  MakeScene();

  EXPECT_TRUE(LogBook::HasId("8FHwRfltdM")) << "the Teleport is no defence of an enemy base";
  const std::vector<game::Tower*> towers = Towers();
  // Five buildings are in the file and the Teleport is dropped. This has to stop the test on a
  // wrong count, since the loop below indexes two arrays of four by the number of towers.
  ASSERT_EQ(towers.size(), 4u);
  const game::TOWER_TYPES kinds[] = {game::TOWER_TYPES::TOWER1, game::TOWER_TYPES::TOWER4, game::TOWER_TYPES::TOWER8,
                                     game::TOWER_TYPES::TOWER10};
  // The remaining towers keep the file's order, with the gap left by the Teleport closed up.
  const engine::Vector3 places[] = {{8, 0, 4}, {4, 0, -8}, {12, 0, 4}, {-4, 0, 4}};
  for (size_t i = 0; i < towers.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(towers[i]);
    EXPECT_EQ(towers[i]->towerType, kinds[i]);
    EXPECT_EQ(towers[i]->transform()->position(), places[i]);
  }
  EXPECT_EQ(towers[1]->Level(), 2);
  EXPECT_FLOAT_EQ(setUp->totalTowersValue, 54);

  // Each kind of weapon holds the recorder in a component of its own, so one kind can be missed
  // while the others are served; hence a check for each of the four.
  auto* recorder = Get<game::ReplayLog>("ReplayLogManager");
  EXPECT_EQ(towers[0]->GetComponent<game::TowerShooting>()->replayLog.get(), recorder);
  EXPECT_EQ(towers[1]->GetComponent<game::Howitzer>()->replayLog.get(), recorder);
  EXPECT_EQ(towers[2]->GetComponent<game::MineScript>()->replayLog.get(), recorder);
  auto* booster = towers[3]->GetComponent<game::EnergyBoosterScript>();
  EXPECT_EQ(booster->replayLog.get(), recorder);
  EXPECT_EQ(setUp->energyBoosterScript.get(), booster);
  // As many as the defences built, a count that includes the booster's own building.
  EXPECT_EQ(booster->helperTowers.size(), 4u);

  // The player's side of the record reached the controller, the artillery and the healing.
  auto* controller = Get<game::InstantiateWarrior>("InstantiateWarriorManager");
  EXPECT_EQ(controller->LevelOfTroop1, 2);
  EXPECT_EQ(controller->LevelOfDron, 1);
  EXPECT_EQ(controller->outTroops.size(), 3u);
  EXPECT_EQ(controller->selectedHero, 1);
  EXPECT_EQ(Get<game::Artillery>("ArtilleryManager")->artilleryBombLevel, 2);
  EXPECT_EQ(Get<game::HealingLevel>("HealingLevel")->healingLevel, 1);

  // What the player reads before the attack.
  EXPECT_EQ(Label("EnemyName"), std::string("Enemy: ") + kEnemy);
  EXPECT_EQ(Label("CoinTitle"), "Max reward");
  EXPECT_EQ(Label("PartsTitle"), "Max reward");
  EXPECT_EQ(Label("PcTitle"), "Max reward");
  // Before the attack the label shows the full reward alone; the form with a slash appears once
  // UpdateReward has run.
  EXPECT_EQ(Label("CoinValue"), "1,250");
  EXPECT_EQ(Label("TitValue"), "500");
  EXPECT_EQ(Label("PartsValue"), "1");
  EXPECT_EQ(Label("PcValue"), "3");
  EXPECT_EQ(Get<game::EnemyFinishZone>("FinishFlag")->enemySceneEnemy, kEnemy);
  EXPECT_EQ(setUp->ownedTerr, 1);
}

// Runs the same record and base under four statuses, so that the status alone decides whether the
// base is built and which button shows.
TEST_F(SetUpEnemySceneTest, EachStatusShowsItsButtonsAndEveryStatusLoadsTheScenery) {
  struct Row {
    int status;
    bool builds, attackShown, homeShown;
  };
  const Row rows[] = {
      {1, true, true, false},   // an attack
      {2, false, false, true},  // a visit of a conquered territory
      {0, false, true, false},  // for sale: only the scenery
      {4, false, true, false},  // held by another player: only the scenery
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.status);
    // Each pass starts afresh and writes its files again, so a base built for status 1 cannot be
    // mistaken for one built by a later row.
    Restart();
    WriteTerritory(row.status, kEnemy);
    WriteBase(kEnemy, FixtureBase());
    MakeScene();
    EXPECT_EQ(!setUp->towersInScene.empty(), row.builds);
    EXPECT_EQ(Get("Canvas/AttackButton")->activeSelf(), row.attackShown);
    EXPECT_EQ(Get("Canvas/HomeButton")->activeSelf(), row.homeShown);
    // The scenery is not loaded with the scene itself; it needs one frame to arrive.
    Frames(1);
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("Territory3"));
  }
}

TEST_F(SetUpEnemySceneTest, TheEventBaseReadsNoFileAndShowsStageRewards) {
  WriteTerritory(1, game::SetUpEnemyScene::kEventBaseEnemy);
  // No base file has been written. For an ordinary enemy that logs the first of the two ids
  // checked below, so its absence shows that the file was not looked for.
  MakeScene();
  EXPECT_TRUE(setUp->IsEventBase());
  EXPECT_TRUE(setUp->towersInScene.empty());
  EXPECT_FALSE(LogBook::HasId("GyJWoAxRw3"));
  EXPECT_FALSE(LogBook::HasId("JlYHAd2lCf"));
  for (const char* title : {"CoinTitle", "TitTitle", "PartsTitle", "PcTitle"})
    EXPECT_EQ(Label(title), "Stage reward") << title;
  // The call must leave the event base alone: the value label stays blank and the reward stays 0,
  // where an ordinary base would now show its earned and full amounts.
  setUp->UpdateReward();  // the stage manager owns the event base's rewards
  EXPECT_EQ(Label("CoinValue"), "");
  EXPECT_EQ(setUp->CoinReward(), 0);
}

TEST_F(SetUpEnemySceneTest, DestroyingTheDefencesRaisesTheRewardToTheFullOneOnBothSidesOfTheSlash) {
  game::PlayerData::SetInt("TerritoryNumDurGame", 1);
  WriteTerritory(1, kEnemy);
  WriteBase(kEnemy, FixtureBase());
  MakeScene();
  // With nothing destroyed yet, this first call changes the titles from the maximum to the
  // resource names and the values to earned/full.
  setUp->UpdateReward();  // the attack start
  EXPECT_EQ(Label("CoinTitle"), "Coins");
  EXPECT_EQ(Label("TitTitle"), "Titanium");
  EXPECT_EQ(Label("PartsTitle"), "Parts");
  EXPECT_EQ(Label("PcTitle"), "Power cells");
  EXPECT_EQ(Label("CoinValue"), "0/1,250");

  const std::vector<game::Tower*> towers = Towers();
  ASSERT_EQ(towers.size(), 4u);
  // The labels follow the destruction by themselves; the test does not call UpdateReward again.
  // The shown amounts are rounded to the nearest whole: 1250 * 10 / 54 = 231.48 gives 231, and 500
  // * 10 / 54 = 92.59 gives 93.
  towers[0]->SetHealth(0);  // the Sniper's 10 of 54
  EXPECT_FLOAT_EQ(setUp->destroyedTowersValue, 10);
  EXPECT_EQ(Label("CoinValue"), "231/1,250");
  EXPECT_EQ(Label("TitValue"), "93/500");
  // Starts at 1 because the Sniper is already down. The other shares, 18 + 6 + 20, bring the
  // destroyed value to 54 of 54.
  for (size_t i = 1; i < towers.size(); ++i) towers[i]->SetHealth(0);
  EXPECT_EQ(Label("CoinValue"), "1,250/1,250");
  EXPECT_EQ(Label("TitValue"), "500/500");
  // Parts and power cells are not paid by share: they show their plain amount without a slash, the
  // same as before the attack.
  EXPECT_EQ(Label("PartsValue"), "1");
  EXPECT_EQ(Label("PcValue"), "3");
  EXPECT_DOUBLE_EQ(setUp->CoinReward(), 1250);
  EXPECT_DOUBLE_EQ(setUp->TitReward(), 500);
}

// In both rows the shares add up to 0, so the destroyed part would be 0 / 0. The rule kept here is
// that such a base counts as fully destroyed from the start.
TEST_F(SetUpEnemySceneTest, ABaseWithoutAnyShareToDestroyPaysTheFullReward) {
  struct Row {
    const char* what;
    Json towers;
    // Extra JSON fields for the set-up component. They begin with a comma because they are
    // appended to others; an empty text leaves the fixture's own shares in force.
    std::string shares;
  };
  const Row rows[] = {
      {"shares all 0", FixtureBase(), R"(, "towerPercentageReward": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0])"},
      {"no defence tower", Json::array({Layout(6, 0, 0, 0)}), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Restart();
    WriteTerritory(1, kEnemy);
    WriteBase(kEnemy, row.towers);
    MakeScene(row.shares);
    setUp->UpdateReward();
    EXPECT_EQ(Label("CoinValue"), "1,250/1,250");
    EXPECT_EQ(Label("TitValue"), "500/500");
    EXPECT_DOUBLE_EQ(setUp->CoinReward(), 1250);
  }
}

// Tries a number below the range, one above it and the largest int, which would overflow if
// anything were added to it before the range check. The record and the base are otherwise valid,
// so only the number can stop the set-up.
TEST_F(SetUpEnemySceneTest, ATerritoryNumberOutsideTheCampaignGoesHome) {
  for (const int territory : {-1, 60, 2147483647}) {
    SCOPED_TRACE(territory);
    Restart();
    WriteTerritory(1, kEnemy);
    WriteBase(kEnemy, FixtureBase());
    // Changed after WriteTerritory, so that this number has the last word and the rest of the
    // record stays as written.
    if (territory == -1)
      game::PlayerData::DeleteKey("TerritoryNum");  // a missing key reads -1
    else
      game::PlayerData::SetInt("TerritoryNum", territory);
    // Set to 1 so that the 0 read at the end proves that the way home reset it.
    game::PlayerData::SetInt("TerritoryNumDurGame", 1);
    MakeScene();
    EXPECT_TRUE(LogBook::HasId("Vq3nLk8ZsT"));
    EXPECT_TRUE(setUp->towersInScene.empty());
    EXPECT_TRUE(Get<game::LoadHomeScene>("LoadHomeSceneManager")->once);
    EXPECT_EQ(game::PlayerData::GetInt("TerritoryNumDurGame", -1), 0);
  }
}

// Whatever is wrong with the file, the set-up must finish with no towers and a total of 0, and log
// the id that tells the kind of fault.
TEST_F(SetUpEnemySceneTest, AMissingOrDamagedBaseFileBuildsNothing) {
  struct Row {
    const char* what;
    const char* text;  // nullptr: no file
    const char* id;
  };
  // A parser that recurses once per bracket could run out of stack on this depth. The string is a
  // named local because its row keeps only a pointer into it.
  const std::string deep(100000, '[');
  // Three ids are told apart: one for an absent file, one for a file that yields no usable list of
  // tower objects, and one for entries that are objects but whose type is not a known number. The
  // last is the id the Teleport gets too.
  const Row rows[] = {
      {"no file", nullptr, "GyJWoAxRw3"},
      {"not JSON", "{\"towers\": [", "Bw5tNe9KdR"},
      {"a list", "[1, 2]", "Bw5tNe9KdR"},
      {"no towers", "{\"NewPossibleTowers\": []}", "Bw5tNe9KdR"},
      {"towers not a list", "{\"towers\": 5}", "Bw5tNe9KdR"},
      {"towers not objects", "{\"towers\": [1, \"Tower 1\", null]}", "Bw5tNe9KdR"},
      {"type of the wrong kind", "{\"towers\": [{\"towerType\": \"0\"}, {\"towerType\": 99}, {\"towerType\": -3}]}",
       "8FHwRfltdM"},
      {"nested too deep", deep.c_str(), "Bw5tNe9KdR"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Restart();
    WriteTerritory(1, kEnemy);
    // Passed as a string so that the text reaches the file as it stands; most of these rows could
    // not be expressed as a base built from Json.
    if (row.text) WriteBase(kEnemy, std::string(row.text));
    MakeScene();
    EXPECT_TRUE(LogBook::HasId(row.id));
    EXPECT_TRUE(setUp->towersInScene.empty());
    EXPECT_FLOAT_EQ(setUp->totalTowersValue, 0);
  }
}

TEST_F(SetUpEnemySceneTest, AHostileEnemyNameNeverNamesAFileOutsideThePlayersBaseFolder) {
  // A valid base file waits where each name would lead if it were joined into the path.
  ASSERT_TRUE(engine::Files::WriteText(PathOf("evil.dat"), engine::DumpJson(Json{{"towers", FixtureBase()}})));
  // Covers a step upwards, the bare parent folder, an absolute path, a step hidden behind a
  // folder, backslashes and no name at all.
  for (const char* enemy : {"../evil", "..", "/evil", "a/../../evil", "evil\\..\\x", ""}) {
    SCOPED_TRACE(enemy);
    Restart();
    // Written again after Restart so that the bait is there in each pass. Without it a name that
    // was followed would find no file and build nothing either, and the empty tower list would
    // prove little.
    ASSERT_TRUE(engine::Files::WriteText(PathOf("evil.dat"), engine::DumpJson(Json{{"towers", FixtureBase()}})));
    WriteTerritory(1, enemy);
    MakeScene();
    // The path is static, so a value left from an earlier scene would show here; a refused name
    // has to leave it blank.
    EXPECT_EQ(game::SetUpEnemyScene::filePath, "");
    EXPECT_TRUE(LogBook::HasId("Hc7wRm2QpX"));
    EXPECT_TRUE(setUp->towersInScene.empty());
    EXPECT_FALSE(LogBook::Contains("evil")) << "the refused name is not quoted";
  }
}

// The lesson needs both conditions: the tutorial is not done, and the copy of the first base,
// Dedirirov, has no "BackUp" entry.
TEST_F(SetUpEnemySceneTest, TheFirstBattleLessonIsDueOnlyForAPlayerHoldingHisHomeWhoseFirstBaseWasNotRegrown) {
  struct Row {
    const char* what;
    int tutorialDone;
    const char* firstBase;  // nullptr: no copy
    bool due;
  };
  // A copy that is absent or unreadable counts as not regrown, so the lesson stays due. In the
  // last row the finished tutorial alone rules it out.
  const Row rows[] = {
      {"first attack, no copy", 0, nullptr, true}, {"first attack, copy not regrown", 0, R"({"towers": []})", true},
      {"copy unreadable", 0, "not json", true},    {"first base regrown", 0, R"({"towers": [], "BackUp": {}})", false},
      {"tutorial done", 1, nullptr, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Restart();
    game::PlayerData::SetInt("Tutorial2Done", row.tutorialDone);
    WriteTerritory(1, kEnemy);
    WriteBase(kEnemy, FixtureBase());
    if (row.firstBase) WriteBase("Dedirirov", std::string(row.firstBase));
    MakeScene();
    Frames(1);
    // The expected answer is worked out from the row's own text. The null of a row without a copy
    // is replaced first, since a std::string must not be built from a null pointer.
    EXPECT_EQ(setUp->FirstBaseLost(),
              std::string(row.firstBase ? row.firstBase : "").find("BackUp") != std::string::npos);
    EXPECT_EQ(setUp->firstBattleLessonDue, row.due);
  }
}

TEST_F(SetUpEnemySceneTest, TheInventorAndTheSceneryBuildGridStayHidden) {
  WriteTerritory(2, kEnemy);
  MakeScene();
  // Created after the scene was made, so the set-up can find it only while frames run, not at its
  // start.
  engine::GameObject* inventor = engine::GameObject::Create("InventorManager");
  Frames(2);  // the scenery loads at the end of the first
  EXPECT_FALSE(inventor->activeSelf());
  // The set-up keeps hold of the object it has hidden, and showing that object again below is no
  // longer undone.
  EXPECT_EQ(setUp->inventorToDisAble.get(), inventor);
  engine::GameObject* grid = Get("SendWarrObjManager/Grid");
  ASSERT_TRUE(grid);
  EXPECT_FALSE(grid->activeSelf());
  inventor->SetActive(true);  // the Inventor is hidden once, the grid whenever it shows
  grid->SetActive(true);
  Frames(1);
  EXPECT_TRUE(inventor->activeSelf());
  EXPECT_FALSE(grid->activeSelf());
}

}  // namespace

// The shipped scene's data reaches the set-up: the tower pool kept from the home scene builds the
// base, and the labels the player reads carry the territory's rewards.
TEST_F(SetUpEnemySceneTest, TheShippedEnemySceneBuildsTheBaseAndShowsItsRewards) {
  WriteTerritory(1, kEnemy);
  WriteBase(kEnemy, FixtureBase());
  // The tower pool has to exist before the scene loads, because the base is built from it during
  // the load.
  engine::GameObject* pool = engine::SceneLoader::Instantiate("balance/TowerModelManager");
  ASSERT_TRUE(pool);
  pool->SetName("TowerModelManager");  // as the home scene names it
  // Without this the load would remove the pool along with the old scene, and the base would have
  // no tower models to build from.
  engine::DontDestroyOnLoad(pool);
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("EnemyScene"));
  // This test loads the shipped scene instead of calling MakeScene, so it looks up the set-up
  // object itself.
  setUp = engine::GameObject::FindObjectOfType<game::SetUpEnemyScene>(true);
  ASSERT_TRUE(setUp);
  // The same four defences and the same total of 54 as in the small test scene, this time from the
  // shares stored in the shipped scene.
  EXPECT_EQ(setUp->towersInScene.size(), 4u);
  EXPECT_FLOAT_EQ(setUp->totalTowersValue, 54);
  ASSERT_TRUE(setUp->coinRewValueText);
  EXPECT_EQ(setUp->coinRewValueText->text, "1,250");
  ASSERT_TRUE(setUp->displayEnemyTerrName);
  // Only the name has to appear in the label; the words around it are left open.
  EXPECT_NE(setUp->displayEnemyTerrName->text.find(kEnemy), std::string::npos);
  Frames(1);
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("Territory3"));
}
