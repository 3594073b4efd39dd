// The main tutorial played headless from a fresh data folder, as a new player plays it: every
// trigger pressed where it is drawn, through the hit test, and each wait left to the game. The run
// is split at the points where the player quits: the next test starts from the data folder the run
// itself left there, and the restart re-enters the tutorial at the stage the game state derives.
//
//   1. the language panel, English; main tutorial 0 (the Teleport), then main tutorial 7 (the
//      Titanium Mine) by itself once the Teleport stands, then main tutorial 1 (the army) by itself
//      once the Mine stands, up to the loaded transport; the player quits, and the restart
//      re-enters main tutorial 1 at the map's stage (loaded units of size 8).
//   2. the map: territory 1 bought and attacked; battle tutorial 0: the marked tower picked, the
//      artillery's bomb on it, the send button under its arrow, the Robots sent, a Robot hurt and
//      healed, the marked tower destroyed; the Robots win at the castle and the player goes home.
//   3. home: main tutorial 2 builds the Sniper, main tutorial 3 upgrades it (a restart during the
//      upgrade re-enters at the stage that shows it) and sends the tutorial wave, main tutorial 4
//      leads to territory 1, where main tutorial 5 places the Sniper and ends the main tutorial,
//      with the start-up chest due.
//
// CTest runs the three in this order, each after the one before has passed (tests/app/
// main_tutorial_run.cmake), so each plays only its own part. Run alone, a part finds no folder of
// the part before, or one older than the game program, its assets or this test program, and plays
// that part first itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/json.h"
#include "tests/app/tutorial_player.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using namespace tutorial_player;
using engine::Json;

namespace {

const std::string kBuildRow = "Canvas/BuildMenuHolder/BuildMenu/Dialog/Rows/Row";
const std::string kFactory = "Canvas/ArmyMenus/FactoryMenu/Window/";
const std::string kLoad = "Canvas/ArmyMenus/LoadMenu/Window/";
const std::string kPopup = "next";       // the stage's own pop-up button
const std::string kWait = "";            // the stage ends by itself
const std::string kArrow = "arrow";      // a tap where the stage's first arrow points
const std::string kTrigger = "trigger";  // a press on the stage's trigger, found among the drawn buttons
const std::string kSendRobot = "SendWarrObjManager/SendWarrObj(Clone)/Buttons/SendTroop1";

// The ids of the missing-controller reports of the first attack's lessons.
const char* const kMissingController[] = {"uzUQSBApwx", "3rkkASiqxj", "6vtkkdOkmB"};

struct Step {
  int stage;
  std::string press;  // kPopup, kWait, kArrow, kTrigger or the path of the button to press
  float maxSeconds = 10;
};

// The newest of the game program, its assets and this test program: a saved point older than it
// is played again.
std::filesystem::file_time_type NewestInput() {
  namespace fs = std::filesystem;
  fs::file_time_type newest =
      std::max(fs::last_write_time(BinDir() / "redoubt_headless"), fs::last_write_time("/proc/self/exe"));
  for (const auto& entry : fs::recursive_directory_iterator(AssetsDir()))
    if (entry.is_regular_file()) newest = std::max(newest, entry.last_write_time());
  return newest;
}

// The data and config folders a part of the run leaves for the next part: kept beside the test
// programs of this build, written whole by the part that ends there.
std::filesystem::path SavedPoints() { return BinDir() / "saved-runs" / "main-tutorial"; }
std::filesystem::path SavedPoint(const std::string& name) { return SavedPoints() / name; }

class MainTutorialRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  }

  void Start() {
    game = std::make_unique<TutorialPlayer>(data.str(), config.str(), work.str());
    ASSERT_TRUE(game->started());
  }
  void Quit() {
    EXPECT_EQ(game->Quit(), 0);
    game.reset();
  }

  // Plays the stages of `tutorial` in order: each awaited, then its trigger pressed after a
  // second, the time a player takes to read it.
  void Play(const std::string& manager, int tutorial, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      SCOPED_TRACE("tutorial " + std::to_string(tutorial) + " stage " + std::to_string(step.stage));
      ASSERT_TRUE(game->WaitFor(manager, tutorial, step.stage, step.maxSeconds));
      if (step.press == kWait) continue;
      game->Send("seconds 1");
      if (step.press == kPopup) {
        game->Next();
      } else if (step.press == kTrigger) {
        game->Dump();
        ASSERT_TRUE(game->ClickTrigger(manager));
      } else if (step.press == kArrow) {
        game->Dump();  // where the arrow points once the camera has come to rest
        ASSERT_TRUE(game->TapArrow(manager));
      } else {
        game->Click(step.press);
      }
    }
  }

  // The key-value store's "Tutorial<id>Done" values (0 when missing).
  int TutorialDone(int id) { return StoreInt("Tutorial" + std::to_string(id) + "Done"); }
  int StoreInt(const std::string& key) {
    ProcessResult r = DecipherWithOpenssl(data.str() + "/UnknownSavedGameData.dat");
    const Json store = engine::ParseJson(r.output).value_or(Json::object());
    return store.value("/intList"_json_pointer, Json::object()).value(key, 0);
  }
  std::string Shown(const std::string& path) {
    const Json* o = game->Find(game->ActiveScene(), path);
    return o ? o->value("text", "") : "<none>";
  }

  void SaveAs(const std::string& name) {
    namespace fs = std::filesystem;
    // Written beside it first and moved into place, so a part started meanwhile never reads half.
    const fs::path point = SavedPoint(name), fresh = point.string() + "." + work.path().filename().string();
    fs::create_directories(fresh);
    fs::copy(data.path(), fresh / "data", fs::copy_options::recursive);
    fs::copy(config.path(), fresh / "config", fs::copy_options::recursive);
    std::error_code ignored;
    fs::remove_all(point, ignored);
    fs::rename(fresh, point, ignored);
    fs::remove_all(fresh, ignored);
  }
  // Starts from the folders a part of the run left; false when that part has not run yet.
  bool From(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path point = SavedPoint(name);
    std::error_code missing;
    if (!fs::exists(point / "data") || fs::last_write_time(point, missing) < NewestInput() || missing) return false;
    fs::copy(point / "data", data.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(point / "config", config.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return true;
  }
  // A part starting forgets what it and the parts after it left before, so a part that fails
  // leaves nothing a later part could go on from.
  static void Forget(const std::filesystem::path& points) {
    std::error_code ignored;
    std::filesystem::remove_all(points, ignored);
  }

  // Part 1 of the run, from a fresh data folder; it leaves its folders as "army-loaded".
  void PlayToTheLoadedArmy() {
    Forget(SavedPoints());
    Start();
    game->WaitScene("MainScene", 20);
    game->Send("seconds 2");
    game->Dump();
    EXPECT_EQ(Shown("Canvas/LanguagePanel/Dialog/Title"), "Choose your language");
    EXPECT_TRUE(game->Overlay(kMain).value("playing", Json()).is_null()) << "no lesson over the language panel";
    game->Click("Canvas/LanguagePanel/Dialog/EnglishButton");
    game->Click("Canvas/LanguagePanel/Dialog/SelectButton");

    Play(kMain, 0, {{0, kPopup}, {1, kPopup}, {2, "Canvas/BuildButton"}, {3, kBuildRow + "0"}, {4, kWait}});
    // The Teleport's first build ends; the Mine's lesson follows by itself.
    Play(kMain, 7, {{0, kPopup, 60}, {1, kPopup}, {2, "Canvas/BuildButton"}, {3, kBuildRow + "11"}, {4, kWait}});
    // The Mine's first build ends; the army's lesson follows by itself. Production takes a second a
    // unit while a lesson plays: the player reads stage 9 while the last ones come out.
    Play(kMain, 1,
         {{0, kPopup, 120},
          {1, "Canvas/ArmyMenus/FactoryButton"},
          {2, kFactory + "Row0/ProduceBtn"},
          {3, kFactory + "Row0/ProduceBtn"},
          {4, kFactory + "Row0/ProduceBtn"},
          {5, kFactory + "Row0/ProduceBtn"},
          {6, kPopup},
          {7, kFactory + "Row5/ProduceBtn"},
          {8, kFactory + "Row6/ProduceBtn"},
          {9, kWait}});
    if (HasFatalFailure()) return;
    game->Send("seconds 8");
    Play(kMain, 1,
         {{9, kPopup},
          {10, kPopup},
          {11, kFactory + "CloseBtn"},
          {12, kPopup},
          {13, kPopup},
          {14, "Canvas/ArmyMenus/FactoryButton"},
          {15, kFactory + "LoadTab"},
          {16, kLoad + "Row0/AddBtn"},
          {17, kLoad + "Row0/AddBtn"},
          {18, kLoad + "Row0/AddBtn"},
          {19, kLoad + "Row0/AddBtn"},
          {20, kLoad + "Row5/AddBtn"},
          {21, kLoad + "Row6/AddBtn"},
          {22, kLoad + "CloseBtn"},
          {23, kWait}});
    if (HasFatalFailure()) return;
    // Each building gave one point; the army's 430 coins leave enough for territory 1's 1,100.
    EXPECT_EQ(Shown("Canvas/ExpDisplay/Amount"), "2");
    EXPECT_EQ(Shown("Canvas/ResourceBar/Coins/Amount"), "1,170");
    for (const char* id : kMissingController) EXPECT_EQ(game->LogCount(id), 0) << id;
    Quit();
    EXPECT_EQ(TutorialDone(0), 1);
    EXPECT_EQ(TutorialDone(19), 1);
    EXPECT_EQ(TutorialDone(1), 0);

    // The restart: 2 points recounted (a fresh roster of heroes counts none), and main tutorial 1
    // re-entered at the map's stage, as the loaded units' size is 8.
    Start();
    game->WaitScene("MainScene", 20);
    ASSERT_TRUE(game->WaitFor(kMain, 1, 23, 5));
    EXPECT_EQ(Shown("Canvas/ExpDisplay/Amount"), "2");
    Quit();
    if (HasFailure()) return;  // a part that failed leaves nothing to go on from
    SaveAs("army-loaded");
  }

  void PlayTheFirstAttack();

  TempDir data, config, work;
  std::unique_ptr<TutorialPlayer> game;
};

TEST_F(MainTutorialRun, ANewPlayerBuildsTheTeleportAndTheMineAndLoadsTheArmyWhichARestartResumes) {
  PlayToTheLoadedArmy();
}

TEST_F(MainTutorialRun, TheFirstAttackBuysTerritoryOneAndItsLessonMarksATowerForTheArtillery) { PlayTheFirstAttack(); }

// Part 2 of the run, from the folders part 1 left; it leaves its folders as "first-attack-won".
void MainTutorialRun::PlayTheFirstAttack() {
  if (!From("army-loaded")) PlayToTheLoadedArmy();
  if (HasFailure()) return;
  Forget(SavedPoint("first-attack-won"));
  Start();
  game->WaitScene("MainScene", 20);
  Play(kMain, 1,
       {{23, "Canvas/MapButton", 5},
        {24, "Canvas/MapHolder/MapPanel/Picture/Territory1"},
        {25, "Canvas/MapDialogue/MainPanel/Dialog/MainButton"},
        {26, "Canvas/MapHolder/MapPanel/Picture/Territory1"},
        {27, "Canvas/ModalDialog/MainPanel/Dialog/Btn1"}});
  if (HasFatalFailure()) return;
  game->WaitScene("EnemyScene", 30);
  Play(kBattle, 0,
       {{0, kPopup, 10},
        {1, kPopup},
        {2, "Canvas/BattleHud/AttackButton"},
        {3, "Canvas/BattleHud/ArtilleryPanel/ArtilleryButton"},
        {4, kPopup},
        {5, kPopup},
        {6, kWait}});
  if (HasFatalFailure()) return;
  // The third defence tower is marked; a tap on it fires the bomb, which lands on it.
  const Json marked = game->Overlay(kBattle)["arrows"];
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(marked[0].value("target", ""), "Tower 1");
  Play(kBattle, 0, {{6, kArrow}, {8, kPopup, 20}, {9, kPopup}, {10, kPopup}, {11, kWait}});
  if (HasFatalFailure()) return;
  // The marked tower has lost the bomb's damage (the Sniper at its second level: 460).
  std::vector<int> health;
  for (const Json& o : game->last()["scenes"][0]["objects"])
    if (o.value("tag", "") == "Defense") health.push_back(o["tower"].value("health", 0));
  EXPECT_EQ(health, (std::vector<int>{460, 620, 260}));

  // The send button's arrow points at the button where it is drawn over its path.
  game->Send("seconds 2");
  game->Dump();
  const Json arrow = game->Overlay(kBattle)["arrows"][0];
  EXPECT_EQ(arrow.value("target", ""), "SendTroop1");
  bool onButton = false;
  for (const Json& ui : game->last()["ui"])
    if (ui.value("path", "") == kSendRobot && ui.contains("screenRect")) {
      const Json r = ui["screenRect"], tip = arrow["tip"];
      onButton = onButton || (tip[0] >= r[0] && tip[0] <= r[0].get<float>() + r[2].get<float>() && tip[1] >= r[1] &&
                              tip[1] <= r[1].get<float>() + r[3].get<float>());
    }
  EXPECT_TRUE(onButton) << arrow.dump();
  Play(kBattle, 0, {{11, kSendRobot}, {12, kSendRobot}, {13, kSendRobot}, {14, kSendRobot}, {16, kPopup, 60}});
  if (HasFatalFailure()) return;
  // The Robots healed as the stage asks, then the marked tower falls and the Robots march on to
  // the castle.
  ASSERT_TRUE(game->WaitFor(kBattle, 0, 17));
  game->Send("seconds 1");
  game->Click("Canvas/BattleHud/HealingPanel/HealingAbilityButton");
  game->Click("Canvas/BattleHud/HealingPanel/GridArea/GridHolder/HealBtn0");
  game->Next();
  Play(kBattle, 0, {{18, kPopup}, {19, kPopup}, {20, kWait, 60}, {21, kPopup}, {22, kPopup}});
  if (HasFatalFailure()) return;
  game->WaitActive("Canvas/ResultScreen/MainPanel", 120);
  game->Send("seconds 3");
  game->Dump();
  EXPECT_EQ(Shown("Canvas/ResultScreen/MainPanel/Dialog/Header/Title"), "Victory!");
  for (const char* id : kMissingController) EXPECT_EQ(game->LogCount(id), 0) << id;
  game->Click("Canvas/ResultScreen/MainPanel/Dialog/Button");
  game->WaitScene("MainScene", 20);
  Quit();
  EXPECT_EQ(TutorialDone(1), 1);
  EXPECT_EQ(TutorialDone(2), 1);
  if (HasFailure()) return;
  SaveAs("first-attack-won");
}

TEST_F(MainTutorialRun, AtHomeTheSniperIsBuiltUpgradedAndDefendsThenItGuardsTerritoryOne) {
  if (!From("first-attack-won")) PlayTheFirstAttack();
  if (HasFailure()) return;
  Start();
  game->WaitScene("MainScene", 20);
  // Territory 1 unlocked the Sniper: the restart after the win re-enters with main tutorial 2.
  Play(kMain, 2, {{0, kPopup, 5}, {1, kPopup}, {2, "Canvas/BuildButton"}, {3, kBuildRow + "1"}, {4, kWait}});
  // The Sniper stands: its upgrade, then the tutorial wave it defends against.
  Play(kMain, 3,
       {{0, kPopup, 60},
        {1, kPopup},
        {2, kArrow},
        {3, "Canvas/CommandPanel/UpgradeBtn"},
        {4, "Canvas/UpgradePanel/MainPanel/Dialog/StartButton"},
        {5, kArrow},
        {6, kPopup},
        {7, kWait}});
  if (HasFatalFailure()) return;
  // The player quits while the Sniper upgrades: the restart re-enters main tutorial 3 at the stage
  // that shows the running upgrade.
  Quit();
  Start();
  game->WaitScene("MainScene", 20);
  Play(kMain, 3, {{5, kArrow, 5}, {6, kPopup}, {7, kWait}, {8, kPopup, 120}, {9, kPopup}, {10, kWait}});
  if (HasFatalFailure()) return;
  // The wave ends by itself; the map lesson follows and moves the player to territory 1.
  Play(kMain, 4,
       {{0, kPopup, 120},
        {1, kPopup},
        {2, "Canvas/MapButton"},
        {3, "Canvas/MapHolder/MapPanel/Picture/Territory1"},
        {4, kWait}});
  Play(kMain, 5,
       {{0, kPopup, 30},
        {1, "Canvas/PlaceButton"},
        {2, kTrigger},
        {3, kPopup},
        {4, kPopup},
        {5, kPopup},
        {6, kPopup},
        {7, kPopup}});
  if (HasFatalFailure()) return;
  game->Send("seconds 2");
  game->Dump();
  EXPECT_TRUE(game->Overlay(kMain).value("playing", Json()).is_null());
  EXPECT_EQ(Shown("Canvas/ExpDisplay/Amount"), "5");
  for (const char* id : kMissingController) EXPECT_EQ(game->LogCount(id), 0) << id;
  Quit();
  for (int id : {0, 1, 2, 3, 4, 5, 6, 19}) EXPECT_EQ(TutorialDone(id), 1) << id;
  EXPECT_EQ(TutorialDone(7), 0);
  EXPECT_EQ(StoreInt("StartUpRewChest"), 1) << "the start-up chest is offered at the tutorial's end";
}

}  // namespace
