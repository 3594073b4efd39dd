// The return home from a battle, the battle's speed panel and the developers' slow-motion keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_feed.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/application.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/battle/game_speed_script.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/load_home_scene.h"
#include "game/battle/slow_motion_script.h"
#include "game/combat/units/warrior.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/fade_script.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using engine::LogBook;

// A data folder of its own for the key-value store; an empty "MainScene" to return to.
class HomeAndSpeedTest : public testing_support::EngineTest {
 protected:
  // The data path is set before LoadData, so that the player's keys are read from and kept in this
  // test's temporary folder.
  void SetUp() override {
    EngineTest::SetUp();
    UseFixtureAssets("battle_setup");
    engine::Application::SetPersistentDataPath(data_.str());
    game::PlayerData::LoadData("Unknown", "Missing", false, "Missing");
  }
  testing_support::TempDir data_;
};

// The return in a battle scene or a replay, with a fade over a clear image and one troop in play.
class GoHomeTest : public HomeAndSpeedTest {
 protected:
  // Builds the same objects under whichever scene name is given, so a difference between a battle
  // and a replay can come only from that name.
  void MakeScene(const std::string& sceneName) {
    Build(sceneName, R"({ "objects": [
      { "name": "InstantiateWarriorManager", "components": [ { "type": "InstantiateWarrior" } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1920, 1080] } ],
        "children": [ { "name": "Fade", "components": [ { "type": "Image", "color": "#00000000" },
                                                        { "type": "FadeScript", "fadeRate": 5,
                                                          "fadeImage": { "ref": "Canvas/Fade", "component": "Image" } } ] } ] },
      { "name": "LoadHomeSceneManager", "components": [ { "type": "LoadHomeScene",
          "instantiateWarrior": { "ref": "InstantiateWarriorManager", "component": "InstantiateWarrior" },
          "fadeScript": { "ref": "Canvas/Fade", "component": "FadeScript" } } ] } ] })");
    home = Get<game::LoadHomeScene>("LoadHomeSceneManager");
    // The troop is put on the march and entered in the controller's list by hand, as nothing in
    // this small scene sends one. FOLLOW_PATH is the state that a stopped troop must have left and
    // an untouched one must keep.
    troop = engine::GameObject::Create("Troop 1")->AddComponent<game::Warrior>();
    troop->SetState(game::Warrior::STATES::FOLLOW_PATH);
    Get<game::InstantiateWarrior>("InstantiateWarriorManager")
        ->troopsInPlay[game::TROOP_TYPES::TROOP1]
        .push_back(troop);
    // Counts loads of the home scene alone; the key is kept because the listener has to be removed
    // again.
    loadedKey = engine::SceneManager::AddSceneLoaded([this](engine::Scene* scene, engine::LoadSceneMode) {
      if (scene->name() == "MainScene") ++mainSceneLoads;
    });
  }
  void TearDown() override {
    // The listener captures this fixture, so it must be gone before the fixture is destroyed; a
    // later scene load would otherwise call into a dead object.
    engine::SceneManager::RemoveSceneLoaded(loadedKey);
    HomeAndSpeedTest::TearDown();
  }

  game::LoadHomeScene* home = nullptr;
  game::Warrior* troop = nullptr;
  int mainSceneLoads = 0;
  int loadedKey = -1;
};

TEST_F(GoHomeTest, PressingHomeTwiceFadesAndLoadsTheHomeSceneOnce) {
  // Starts at 1 so that the later 0 is a visible change; the default of -1 in the reads below
  // would expose a missing key.
  game::PlayerData::SetInt("TerritoryNumDurGame", 1);
  MakeScene("EnemyScene");
  home->GoHomeWrapper();
  Frames(3);
  // The second press falls within the fade begun by the first. If it started a return of its own,
  // the load count at the end would be 2.
  home->GoHomeWrapper();
  // The troop is already stopped while the home scene has yet to load, so the press itself ends
  // the fight and not the scene change.
  EXPECT_TRUE(troop->fightIsOver);
  EXPECT_EQ(troop->State(), game::Warrior::STATES::SLEEPING);
  EXPECT_EQ(game::PlayerData::GetInt("TerritoryNumDurGame", -1), 1) << "the fade is still covering the screen";
  EXPECT_EQ(mainSceneLoads, 0);
  Frames(30);  // 0.2 s of fade at 5 alpha units per second, then the load
  EXPECT_EQ(game::PlayerData::GetInt("TerritoryNumDurGame", -1), 0);
  EXPECT_EQ(mainSceneLoads, 1);
}

TEST_F(GoHomeTest, AReplayLeavesItsPuppetsAlone) {
  MakeScene("ReplayScene");
  home->GoHomeWrapper();
  // Read straight after the press, with no frame run: the replay's troop keeps both its fight and
  // its walking state.
  EXPECT_FALSE(troop->fightIsOver);
  EXPECT_EQ(troop->State(), game::Warrior::STATES::FOLLOW_PATH);
}

// A battle scene with only the speed panel and its four buttons, Speed0 to Speed3.
class GameSpeedTest : public HomeAndSpeedTest {
 protected:
  void SetUp() override {
    HomeAndSpeedTest::SetUp();
    // The buttons and the references to them are assembled as JSON text in the same loop, so entry
    // i of speedButtons is the button named Speed i. The comma goes before each entry but the
    // first, which keeps both lists valid JSON.
    std::string buttons, refs;
    for (int i = 0; i < 4; ++i) {
      const std::string name = "Speed" + std::to_string(i);
      buttons += std::string(i ? "," : "") + R"({ "name": ")" + name +
                 R"(", "components": [ { "type": "Image" }, { "type": "Button" } ] })";
      refs += std::string(i ? "," : "") + R"({ "ref": "Canvas/SpeedPanel/)" + name + R"(", "component": "Button" })";
    }
    Build("EnemyScene", R"({ "objects": [
      { "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1920, 1080] } ],
        "children": [ { "name": "SpeedPanel", "children": [ )" +
                            buttons + R"( ],
          "components": [ { "type": "GameSpeedScript", "onButtonSprite": "speedOn", "offButtonSprite": "speedOff",
                            "speedButtons": [ )" +
                            refs + R"( ] } ] } ] } ] })");
    panel = Get<game::GameSpeedScript>("Canvas/SpeedPanel");
  }
  // Gives the pictures in button order, so that one comparison covers the lit button and the three
  // unlit ones.
  std::vector<std::string> Sprites() {
    std::vector<std::string> sprites;
    for (int i = 0; i < 4; ++i)
      sprites.push_back(Get<engine::Image>("Canvas/SpeedPanel/Speed" + std::to_string(i))->sprite);
    return sprites;
  }
  game::GameSpeedScript* panel = nullptr;
};

TEST_F(GameSpeedTest, EachButtonSetsItsSpeedAndAloneShowsTheOnPicture) {
  const float speeds[] = {0.5f, 1, 2, 3};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    panel->ChangeGameSpeed(i);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, speeds[i]);
    // For i = 2 the expected list is off, off, on, off; a button left lit by the previous pass
    // would break the match.
    std::vector<std::string> expected(4, "speedOff");
    expected[size_t(i)] = "speedOn";
    EXPECT_EQ(Sprites(), expected);
  }
  // One past the last button. The speed expected afterwards is the 3 that the loop's last pass
  // set.
  panel->ChangeGameSpeed(4);
  EXPECT_TRUE(LogBook::Contains("Wrong Game Speed Button index."));
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 3) << "a wrong index leaves the speed";
}

TEST_F(GameSpeedTest, DisablingThePanelAtTripleSpeedRestoresNormalSpeed) {
  panel->ChangeGameSpeed(3);
  // The time scale is a static of the engine and outlives the panel, so the panel has to put it
  // back when it is disabled. No frame runs before the check.
  Get("Canvas/SpeedPanel")->SetActive(false);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
}

TEST_F(HomeAndSpeedTest, SlowMotionKeysPauseAndPickASlowSpeedOnlyWhilePaused) {
  Build("EnemyScene", R"({ "objects": [ { "name": "Dev", "components": [ { "type": "SlowMotionScript" } ] } ] })");
  // Press and release get a frame each, so the script sees one key at a time and the same key can
  // be pressed anew later, as Space is at the end. A null text sends the key alone.
  auto press = [this](engine::KeyCode key, const char* typed) {
    engine::InputFeed::KeyDown(key);  // a window delivers the typed text with the press
    if (typed) engine::InputFeed::Text(typed);
    Frames(1);
    engine::InputFeed::KeyUp(key);
    Frames(1);
  };
  press(engine::KeyCode::Alpha5, "5");  // not paused: ignored
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
  // The text is the common start of the speed messages, so its absence shows that the ignored key
  // logged no speed at all.
  EXPECT_FALSE(LogBook::Contains("Slow Motion: "));

  press(engine::KeyCode::Space, " ");
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 0);
  EXPECT_TRUE(LogBook::Contains("Slow Motion: 0"));
  // A null in logged means that the text is not looked for, because the log already holds it from
  // an earlier press: "Slow Motion: 0" from the pause and "Slow Motion: 0.001" from the plus key.
  // Those rows rely on the growing entry count instead.
  struct Row {
    engine::KeyCode key;
    const char* typed;
    float scale;
    const char* logged;
  };
  // The rows run in order within one pause and depend on it: the A row expects 0.001 only because
  // the plus key set it just before.
  const Row rows[] = {{engine::KeyCode::Alpha3, "3", 0.3f, "Slow Motion: 0.3"},
                      {engine::KeyCode::Plus, "+", 0.001f, "Slow Motion: 0.001"},
                      {engine::KeyCode::A, "a", 0.001f, nullptr},  // another key keeps the speed, still logged
                      {engine::KeyCode::Alpha0, "0", 0.0f, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    const size_t before = LogBook::Entries().size();
    press(row.key, row.typed);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, row.scale);
    EXPECT_GT(LogBook::Entries().size(), before);
    if (row.logged) {
      EXPECT_TRUE(LogBook::Contains(row.logged));
    }
  }
  // The second Space goes back to normal speed, not to the slow speed picked last, which was 0.
  press(engine::KeyCode::Space, " ");
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
  EXPECT_TRUE(LogBook::Contains("Game Unpaused"));
}

}  // namespace
