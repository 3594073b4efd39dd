// The tutorial controller: its progress keys, the home scene's start by experience, the army
// tutorial's and the place-towers tutorial's re-entry stages, the skip hooks, the first attack's
// stage waits and the binding of the first attack's targets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/services/log.h"
#include "game/base/army/troop_factory.h"
#include "game/battle/tutorial/tutorial_controller.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/player_data.h"
#include "game/map/exp_points_manager.h"
#include "game/map/territory_script.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using engine::TutorialManager;
using game::PlayerData;
using game::TROOP_TYPES;
using game::TutorialController;

// Counts the log entries whose message begins with the id. A count and not a yes or no lets a test
// catch a problem that is reported twice.
int Logged(const std::string& id) {
  int n = 0;
  for (const auto& e : engine::LogBook::Entries())
    if (e.message.rfind(id, 0) == 0) ++n;
  return n;
}

// Stores the integer 1 under keys such as "Tutorial5Done", the one value that counts as done. Call
// it before MakeScene where the scene's own start depends on the flags.
void MarkDone(std::initializer_list<int> ids) {
  for (int id : ids) PlayerData::SetInt("Tutorial" + std::to_string(id) + "Done", 1);
}

// A scene of the controller with its three overlays (fixture tutorials with enough stages), the
// shipped troop factory and what the test adds.
class ControllerTest : public testing_support::EngineTest {
 protected:
  // Tests that run several cases call TearDown and SetUp between them, so whatever each case needs
  // in the player data must be stored after this and not once for the whole test.
  void SetUp() override {
    EngineTest::SetUp();
    UseFixtureAssets("tutorial_controller");
    PlayerData::LoadData("Unknown", "Missing", false, "Missing");
  }

  // The scene name also picks the tutorial file: "EnemyScene" gets the battle tutorials, other
  // names the main ones. The extra objects are appended inside the array after the factory, so a
  // non-empty text must begin with a comma.
  TutorialController* MakeScene(const std::string& scene, const std::string& extraObjects = "") {
    Build(scene, R"({ "objects": [
      { "name": "TutorialObj",
        "components": [ { "type": "TutorialController",
                          "tmManager": { "ref": "TutorialObj/Main", "component": "TutorialManager" },
                          "tmManagerStory": { "ref": "TutorialObj/Story", "component": "TutorialManager" },
                          "troopFactory": { "ref": "TroopFactory", "component": "TroopFactory" } } ],
        "children": [
          { "name": "Main", "components": [ { "type": "TutorialManager", "tutorialFile": ")" +
                     std::string(scene == "EnemyScene" ? "battle.json" : "main.json") + R"(" } ] },
          { "name": "Story", "components": [ { "type": "TutorialManager", "tutorialFile": "story.json" } ] } ] },
      { "template": "balance/TroopFactory", "name": "TroopFactory" })" +
                     extraObjects + "] }");
    return Get<TutorialController>("TutorialObj");
  }
  // Looked up at each call, because the cases rebuild the scene and a pointer kept from an earlier
  // one would dangle.
  TutorialManager* Overlay() { return Get<TutorialManager>("TutorialObj/Main"); }
  game::TroopFactory* Factory() { return Get<game::TroopFactory>("TroopFactory"); }
  // Seconds of frames at 60 per second.
  void Seconds(float s) { Frames(int(s * 60) + 2); }
};

// ---- progress ----

TEST_F(ControllerTest, OnlyAStoredOneCountsAsDone) {
  // Each case is a function because the kinds of stored value differ: nothing, an integer or a
  // real number.
  struct Case {
    const char* what;
    std::function<void()> store;
    bool done;
  };
  const Case cases[] = {
      {"no key", [] {}, false},
      {"0", [] { PlayerData::SetInt("Tutorial4Done", 0); }, false},
      {"2", [] { PlayerData::SetInt("Tutorial4Done", 2); }, false},
      {"a real 1 is another kind", [] { PlayerData::SetFloat("Tutorial4Done", 1); }, false},
      {"1", [] { PlayerData::SetInt("Tutorial4Done", 1); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes what the previous case stored; otherwise "a real 1" could be judged by an integer
    // left under the same key.
    PlayerData::DeleteKey("Tutorial4Done");
    c.store();
    EXPECT_EQ(TutorialController::IsTutorialDone(4), c.done);
  }
  TutorialController* controller = MakeScene("EnemyScene");
  // The writing side must produce what the reading side accepts, so the key is checked both
  // directly and through IsTutorialDone.
  controller->SavePlayerDataWhenTutorialDone(21);
  EXPECT_EQ(PlayerData::GetInt("Tutorial21Done", 0), 1);
  EXPECT_TRUE(TutorialController::IsTutorialDone(21));
}

// ---- re-entries ----

// Main tutorial 1 re-entered one second after the home scene starts, placed by the factory.
TEST_F(ControllerTest, TheArmyTutorialIsReEnteredWhereTheFactoryStands) {
  struct Case {
    const char* what;
    int loadedSize;  // filled with Robots
    int robots, bombs, healers;
    int stage;
  };
  // Loaded troops decide first: size 8 gives stage 23 and size 3 gives 14, even with four robots
  // ready. With nothing loaded, four robots give 7 while bombs or healers are lacking, 14 with
  // exactly one bomb and two healers, and 0 with two of each. Fewer robots start at 0.
  const Case cases[] = {
      {"loaded size 8", 8, 0, 0, 0, 23},
      {"loaded size 8 beside ready units", 8, 4, 1, 1, 23},
      {"another loaded size", 3, 4, 0, 0, 14},
      {"four robots, no bomb", 0, 4, 0, 2, 7},
      {"four robots, no healer", 0, 4, 2, 0, 7},
      {"four robots, one bomb and two healers", 0, 4, 1, 2, 14},
      {"four robots, two of each", 0, 4, 2, 2, 0},
      {"three robots", 0, 3, 0, 0, 0},
      {"nothing", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // Both flags are preconditions of the re-entry; the next test leaves out one at a time.
    MarkDone({0, 19});
    MakeScene("MainScene");
    game::TroopFactory* factory = Factory();
    while (factory->OutTroopCount() < c.loadedSize) factory->outTroops.push_back(TROOP_TYPES::TROOP1);
    // The loop above fills by the size the factory reports, not by the number of entries. If a
    // robot's size ever stepped over the wanted value, this stops the case before it tests another
    // load than it names.
    ASSERT_EQ(factory->OutTroopCount(), c.loadedSize);
    factory->readyTroops.insert(factory->readyTroops.end(), size_t(c.robots), TROOP_TYPES::TROOP1);
    factory->readyTroops.insert(factory->readyTroops.end(), size_t(c.bombs), TROOP_TYPES::TROOP5);
    factory->readyTroops.insert(factory->readyTroops.end(), size_t(c.healers), TROOP_TYPES::TROOP6);
    // The two waits enclose the one-second mark: 56 frames are about 0.93 s, and 14 more make 70,
    // about 1.17 s.
    Seconds(0.9f);
    EXPECT_FALSE(Overlay()->IsPlaying()) << "not before a second";
    Seconds(0.2f);
    EXPECT_EQ(Overlay()->playingTutorial(), 1);
    EXPECT_EQ(Overlay()->CurrentStage(1), c.stage);
  }
}

// Either flag missing alone must hold the tutorial back, so each round marks only the other one.
// The wait of 1.5 s is well past the second after which it would have started.
TEST_F(ControllerTest, TheArmyTutorialWaitsForTheTeleportAndTheMineTutorials) {
  for (int missing : {0, 19}) {
    SCOPED_TRACE(missing);
    TearDown();
    SetUp();
    MarkDone({missing == 0 ? 19 : 0});
    MakeScene("MainScene");
    Seconds(1.5f);
    EXPECT_FALSE(Overlay()->IsPlaying());
  }
}

// The place-towers tutorial on territory 1, by which of the Teleport and the Sniper stand placed
// (a pool object parked at height -50 is not placed); the Titanium Mine, tagged as a defence too
// and found first, is parked there and changes nothing.
TEST_F(ControllerTest, ThePlaceTowersTutorialSkipsWhatIsPlacedAlready) {
  struct Case {
    float teleportY, sniperY;
    int stage;
  };
  // Without the Sniper the stage is 0 whatever the Teleport does. The Sniper alone gives 4 and
  // both give 7. The last case puts the Sniper half a unit above the parking height, and it
  // already counts as placed.
  const Case cases[] = {{-50, 0, 4}, {0, 0, 7}, {0, -50, 0}, {-50, -50, 0}, {0.5f, -49.5f, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.teleportY) + " " + std::to_string(c.sniperY));
    TearDown();
    SetUp();
    // This flag and territory 1 are both needed for the start. The stored flag 5 does not keep the
    // overlay's tutorial 5 from playing.
    MarkDone({5});
    PlayerData::SetInt("TerritoryNum", 1);
    TutorialController* controller = MakeScene(
        "MainScene", R"(, { "name": "Titanium Mine", "tag": "Defense", "transform": { "position": [0, -50, 0] } },
                        { "name": "Teleport", "tag": "Teleport", "transform": { "position": [4, )" +
                         std::to_string(c.teleportY) + R"(, 4] } },
                        { "name": "Tower 1", "tag": "Defense", "transform": { "position": [8, )" +
                         std::to_string(c.sniperY) + R"(, 4] } })");
    // Lets the scene run a frame before the check is asked for, so the delay measured below begins
    // with the call.
    Frames(1);
    controller->CheckIfShouldRunPlaceTowersTutorialAgain();
    // The two waits enclose the 0.2 s delay: 8 frames are about 0.13 s, and 14 more make 22, about
    // 0.37 s.
    Seconds(0.1f);
    EXPECT_FALSE(Overlay()->IsPlaying()) << "not before 0.2 s";
    Seconds(0.2f);
    EXPECT_EQ(Overlay()->playingTutorial(), 5);
    EXPECT_EQ(Overlay()->CurrentStage(5), c.stage);
  }
}

TEST_F(ControllerTest, ThePlaceTowersTutorialNeedsItsStateAndItsBuildings) {
  struct Case {
    const char* what;
    std::vector<int> done;
    int territory;
    bool objects;
    bool starts;
  };
  // The first three cases each break one condition while both buildings stand, and nothing starts.
  // The last keeps the conditions but has no buildings: the tutorial still starts, at stage 0.
  const Case cases[] = {
      {"another territory", {5}, 0, true, false},
      {"tutorial 4 not finished", {}, 1, true, false},
      {"the main tutorial finished", {5, 6}, 1, true, false},
      {"no buildings: started at its first stage, reported", {5}, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    for (int id : c.done) MarkDone({id});
    PlayerData::SetInt("TerritoryNum", c.territory);
    TutorialController* controller = MakeScene("MainScene", c.objects ? R"(, { "name": "Teleport", "tag": "Teleport" },
                                             { "name": "Tower 1", "tag": "Defense" })"
                                                                      : "");
    Frames(1);
    controller->CheckIfShouldRunPlaceTowersTutorialAgain();
    Seconds(0.5f);
    EXPECT_EQ(Overlay()->IsPlaying(), c.starts);
    if (c.starts) {
      EXPECT_EQ(Overlay()->CurrentStage(5), 0);
    }
    // Missing buildings are reported exactly once. A start refused because of the stored state is
    // no error and logs nothing.
    EXPECT_EQ(Logged("mOtsvVm20g"), c.objects ? 0 : 1);
  }
}

// ---- skips of the army tutorial ----

TEST_F(ControllerTest, TheSkipHooksCountTheFactory) {
  struct Case {
    const char* what;
    // A pointer to the member function, so that one loop can drive three hooks over the same kinds
    // of factory contents.
    void (TutorialController::*hook)();
    std::vector<TROOP_TYPES> ready, loaded;
    int skipped;
  };
  using T = TROOP_TYPES;
  // A finished group skips one stage more than its units: four robots skip 5, and a bomb with a
  // healer skips 3. The loading hook reads only the loaded list and counts robots and bombs there,
  // so two robots, one bomb and one TROOP3 skip 3.
  const Case cases[] = {
      {"no robot", &TutorialController::SkipRobotProduceStages, {T::TROOP5}, {}, 0},
      {"one robot", &TutorialController::SkipRobotProduceStages, {T::TROOP1}, {}, 1},
      {"three robots", &TutorialController::SkipRobotProduceStages, {T::TROOP1, T::TROOP1, T::TROOP1}, {}, 3},
      {"four robots and one more",
       &TutorialController::SkipRobotProduceStages,
       {T::TROOP1, T::TROOP1, T::TROOP1, T::TROOP1},
       {},
       5},
      {"no bomb, one healer", &TutorialController::SkipAbilityProduceStage, {T::TROOP6}, {}, 0},
      {"one bomb", &TutorialController::SkipAbilityProduceStage, {T::TROOP5}, {}, 1},
      {"one bomb, one healer and one more",
       &TutorialController::SkipAbilityProduceStage,
       {T::TROOP5, T::TROOP6},
       {},
       3},
      {"loaded robots and a bomb; a tank does not count",
       &TutorialController::SkipFactoryLoadStages,
       {},
       {T::TROOP1, T::TROOP1, T::TROOP5, T::TROOP3},
       3},
      {"nothing loaded", &TutorialController::SkipFactoryLoadStages, {T::TROOP1}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    MarkDone({6});  // no re-entry of its own
    TutorialController* controller = MakeScene("MainScene");
    Factory()->readyTroops = c.ready;
    Factory()->outTroops = c.loaded;
    Overlay()->StartTutorial(1);
    // Starting at stage 2 and not 0 shows that the skip is counted from the current stage: three
    // robots lead to stage 5.
    Overlay()->JumpToStage(2);
    (controller->*c.hook)();
    EXPECT_EQ(Overlay()->CurrentStage(1), 2) << "the skip waits a frame";
    Frames(2);
    EXPECT_EQ(Overlay()->CurrentStage(1), 2 + c.skipped);
  }
}

// The territory-buying stages are skipped once territory 1 has been bought (its record's status
// is 1, held by the enemy), not before it is on sale nor once it has been conquered.
TEST_F(ControllerTest, TheTerritorySkipWaitsForTerritoryOneToBeBought) {
  struct Case {
    const char* what;
    int status;  // of the record "Territory1"; -1 for no such record, -2 for no map at all
    int skipped;
  };
  const Case cases[] = {
      {"for sale", 0, 0}, {"bought", 1, 2}, {"conquered", 2, 0}, {"no record of it", -1, 0}, {"no map", -2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    MarkDone({6});
    TutorialController* controller = MakeScene("MainScene", R"(,
      { "name": "Map", "active": false, "components": [ { "type": "TerritoryScript" } ] },
      { "name": "SaveLoad", "active": false,
        "components": [ { "type": "SaveLoadManager", "territoryScript": { "ref": "Map", "component": "TerritoryScript" } } ] })");
    auto* map = Get<game::TerritoryScript>("Map");
    auto record = [](int status) {
      game::Values values;
      values.Status = status;
      return values;
    };
    // A record of another territory stands first, so the hook has to search by name; taking the
    // first entry would read status 3.
    map->territoryInfo = {{"Territory0", record(3)}};
    if (c.status >= 0) map->territoryInfo.push_back({"Territory1", record(c.status)});
    // In the "no map" case the reference stays empty, and the hook must then leave the stage alone
    // instead of following it.
    if (c.status != -2)
      controller->saveLoadManager = engine::Ref<game::SaveLoadManager>(Get<game::SaveLoadManager>("SaveLoad"));
    Overlay()->StartTutorial(1);
    Overlay()->JumpToStage(9);
    controller->SkipTerritoryBuying();
    Frames(2);
    EXPECT_EQ(Overlay()->CurrentStage(1), 9 + c.skipped);
  }
}

// ---- the first attack ----

TEST_F(ControllerTest, TheStageWaitsActOnlyAtTheirStageOfTheFirstAttack) {
  struct Hook {
    const char* name;
    void (TutorialController::*call)();
    int stage;
  };
  const Hook hooks[] = {{"artillery", &TutorialController::ContinueAfterArtillery, 7},
                        {"troop injury", &TutorialController::ContinueAfterTroopInjury, 15},
                        {"defence destroyed", &TutorialController::ContinueAfterDefenseDestroyed, 20}};
  TutorialController* controller = MakeScene("EnemyScene");
  TutorialManager* overlay = Overlay();
  for (const Hook& hook : hooks) {
    SCOPED_TRACE(hook.name);
    overlay->StopTutorial();
    (controller->*hook.call)();  // nothing plays: nothing happens
    EXPECT_FALSE(overlay->IsPlaying());
    // The fixed numbers try each hook at its own stage and at those of the other two. The last two
    // are its direct neighbours, 6 and 8 for the artillery, which would reveal a comparison off by
    // one.
    for (int stage : {0, 7, 15, 20, hook.stage - 1, hook.stage + 1}) {
      SCOPED_TRACE(stage);
      overlay->StartTutorial(0);
      overlay->JumpToStage(stage);
      (controller->*hook.call)();
      EXPECT_EQ(overlay->CurrentStage(0), stage == hook.stage ? stage + 1 : stage);
    }
    // Another battle tutorial at that stage number is not the first attack's.
    overlay->StartTutorial(1);
    (controller->*hook.call)();
    EXPECT_EQ(overlay->playingTutorial(), 1);
    EXPECT_EQ(overlay->CurrentStage(1), 0);
  }
}

TEST_F(ControllerTest, TheFirstAttackMarksTheThirdDefenceOrTheLastOfFewer) {
  // The # stands for the number in both the name and the x position, so number 3 becomes "D3" at x
  // = 3.
  const std::string defence = R"(, { "name": "D#", "tag": "Defense", "transform": { "position": [#, 0, 0] } })";
  auto defences = [&](int n) {
    std::string out;
    for (int i = 1; i <= n; ++i) {
      std::string d = defence;
      // Replaces one # per round until none is found. It ends because the inserted text is a
      // number and never brings in a new #.
      for (size_t at; (at = d.find('#')) != std::string::npos;) d.replace(at, 1, std::to_string(i));
      out += d;
    }
    return out;
  };
  struct Case {
    int towers;
    const char* marked;
    bool reported;
  };
  // From three defences on, the third is marked and nothing is reported. With two or one the last
  // is taken, and with none the target stays empty; these three cases are each reported once.
  const Case cases[] = {{4, "D3", false}, {3, "D3", false}, {2, "D2", true}, {1, "D1", true}, {0, nullptr, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.towers);
    TearDown();
    SetUp();
    TutorialController* controller = MakeScene("EnemyScene", defences(c.towers));
    Frames(1);
    controller->AssignEnemySceneTargets();
    const engine::GameObject* marked = controller->artilleryDefenseTarget.get();
    // Both sides are turned into text with "none" for an absent object, so a missing target gives
    // a readable failure instead of a null access.
    EXPECT_EQ(marked ? marked->name() : std::string("none"), c.marked ? c.marked : "none");
    // The target is held twice, in the controller and in the first arrow of this stage. Both must
    // name the same object, or the arrow would point at another defence than the one the
    // controller uses.
    const auto& arrows = Overlay()->tutorials()[0].stages[6].arrows;
    if (c.marked) {
      ASSERT_FALSE(arrows.empty());
      EXPECT_EQ(arrows[0].target.get(), marked);
    }
    EXPECT_EQ(Logged("vBjaMRkiYl"), c.reported ? 1 : 0);
    EXPECT_EQ(Logged("ko62Si8PCv"), 1) << "no send widget in this scene";
  }
}

// ---- the home scene's start ----

class HomeStartTest : public core_home_test::HomeTest {};

// More than 6 experience points without the main tutorial finished: the tutorial is put away,
// recording ids 0 to 14 and leaving the later buildings', heroes' and event base's ones to run.
TEST_F(HomeStartTest, SevenExperiencePointsDisableTheMainTutorialSixDoNot) {
  for (int points : {6, 7}) {
    SCOPED_TRACE(points);
    Restart();
    WriteRecord(core_home_test::FullRecord());
    MakeHome();
    auto* experience = engine::GameObject::FindObjectOfType<game::ExpPointsManager>(true);
    ASSERT_NE(experience, nullptr);
    // Set after the scene is built but before the frames run, so the start has to read the points
    // when its check comes due and not at load.
    experience->expPoints = points;
    auto* tutorials = engine::GameObject::Find("TutorialObj/MainTutorials")->GetComponent<TutorialManager>();
    // Taken before any of the frames below, so that the run with 6 points can show that the same
    // tutorial, or none, is still playing afterwards.
    const int playingAtLoad = tutorials->playingTutorial();
    Frames(100);
    for (int id = 0; id <= 23; ++id) {
      SCOPED_TRACE(id);
      EXPECT_EQ(PlayerData::GetInt("Tutorial" + std::to_string(id) + "Done", 0), points == 7 && id <= 14 ? 1 : 0);
    }
    if (points == 7)
      EXPECT_FALSE(tutorials->IsPlaying()) << "a disabled tutorial is stopped";
    else
      EXPECT_EQ(tutorials->playingTutorial(), playingAtLoad) << "no re-entry above 5 points";
  }
}

}  // namespace
