// Replays as a player sees them in the desktop game, after an attack of the campaign won headless
// (the troops merged and a bomb thrown on the way) and two defences in the history: the history
// menu with both panels; a Sniper's panel tapped during the countdown; the replay as its bomb
// explodes, the troops on their way and the merge icon shown; and the end panel with the
// battle's rewards. The pictures are docs/screenshots/replay-history-menu.png,
// replay-building-panel.png, replay-bomb.png and replay-end-panel.png (REDOUBT_KEEP_SCREENSHOTS=
// folder keeps a copy of each).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/app/desktop/desktop_shot.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using desktop_shot::Picture;
using engine::Json;

namespace {

const std::string kToTheReplay =
    "until-scene MainScene 10\nseconds 4\nclick Canvas/HistoryButton\nframes 2\n"
    "click Canvas/HistoryMenu/Dialog/AttackPanel/Rows/Row0\nuntil-scene ReplayScene 10\n";

class ReplayScreenshot : public ::testing::Test {
 protected:
  // The attack won headless, home again, and two defences of the base added to the history.
  void SetUp() override {
    desktop_shot::RequireDesktopGame();
    if (IsSkipped()) return;
    if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
    battle_run_test::WriteStart(data.str(), work.str(), Json::array({0, 0, 3, 3, 3, 3, 3, 5}),
                                {{"levelOfTroop1", 0}, {"levelOfTroop4", 11}});
    // The tutorials' pop-ups are not these pictures' subject.
    std::ofstream(work.str() + "/keys.json") << KeysPastTutorials().dump();
    ProcessResult keys = EncipherWithOpenssl(work.str() + "/keys.json", data.str() + "/UnknownSavedGameData.dat");
    ASSERT_EQ(keys.exitCode, 0) << keys.output;
    std::string lines = battle_run_test::kToTheAttack;
    for (const char* button :
         {"SendTroop1", "SendTroop1", "SendTroop4", "SendTroop4", "SendTroop4", "SendTroop4", "SendTroop4"})
      lines += "click " + battle_run_test::kWidget + button + "\nseconds 1\n";
    lines +=
        "click Canvas/BattleHud/Orders/MergeButton\nframes 1\n"
        "click Canvas/BattleHud/ArtilleryPanel/ArtilleryButton\nframes 2\ntap 346 350\nseconds 1\n"
        "until-active Canvas/ResultScreen/MainPanel 120\nseconds 3\n"
        "click Canvas/ResultScreen/MainPanel/Dialog/Button\nuntil-scene MainScene 10\nseconds 4\nquit\n";
    std::ofstream(work.str() + "/attack.script") << lines;
    ProcessResult r = RunHeadlessGame(data.str(), config.str(), work.str() + "/attack.script", {"--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const std::string historyFile = data.str() + "/UnknownBattleHistoryLog.dat";
    Json history = engine::ReadJsonFile(historyFile, nullptr).value_or(Json::object());
    ASSERT_EQ(history.value("Attack", Json::array()).size(), 1u);
    history["Defense"] = Json::array({{{"Date", "12/20/2026 9:15:02 PM"},
                                       {"Win", true},
                                       {"Enemy", "Velmara"},
                                       {"TypeOfFight", "HBD"},
                                       {"ReplayPossibility", false}},
                                      {{"Date", "12/19/2026 8:01:44 AM"},
                                       {"Win", false},
                                       {"Enemy", "Karvos"},
                                       {"TypeOfFight", "CD"},
                                       {"ReplayPossibility", false}}});
    ASSERT_TRUE(engine::Files::WriteText(historyFile, history.dump()));
    std::vector<std::string> replays = engine::Files::ListFiles(data.str(), "Attack_*.dat");
    ASSERT_EQ(replays.size(), 1u);
    replay = engine::ReadJsonFile(data.str() + "/" + replays.front(), nullptr).value_or(Json::object());
  }
  // Runs the desktop game from the home through the script lines and reads its last frame.
  void Shoot(const std::string& script, const std::string& file, Picture& picture) {
    const std::string png = work.str() + "/" + file;
    std::ofstream(work.str() + "/shot.script") << script + "dump " + png + ".json\n";
    ProcessResult r = desktop_shot::RunDesktopGame(
        {"--data-dir", data.str(), "--config-dir", config.str(), "--script", work.str() + "/shot.script",
         "--screenshot", png, "--frames", "2", "--dt", "0.05", "--seed", "7"},
        work.str(), 240);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    desktop_shot::KeepCopy(png, file);
    ASSERT_TRUE(picture.Load(png)) << r.output;
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    dump = engine::ReadJsonFile(png + ".json", nullptr).value_or(Json::object());
  }
  bool Active(const std::string& scene, const std::string& path) const {
    return battle_run_test::Find(dump, scene, path).value("active", false);
  }
  // The time of the replay's first event of the action.
  double EventTime(int action) const {
    for (const Json& event : replay.value("LogInfos", Json::array()))
      if (event[2] == action) return std::stod(event[0].get<std::string>());
    return -1;
  }
  TempDir data, config, work;
  Json replay, dump;
};

TEST_F(ReplayScreenshot, TheHistoryMenuShowsTheAttackAndTheDefences) {
  Picture picture;
  Shoot("until-scene MainScene 10\nseconds 4\nclick Canvas/HistoryButton\nframes 4\n", "replay-history-menu.png",
        picture);
  if (HasFatalFailure() || IsSkipped()) return;
  const std::string menu = "Canvas/HistoryMenu/Dialog/";
  EXPECT_TRUE(Active("MainScene", menu + "AttackPanel/Rows/Row0"));
  EXPECT_FALSE(Active("MainScene", menu + "AttackPanel/Rows/Row1"));
  EXPECT_TRUE(Active("MainScene", menu + "DefensePanel/Rows/Row1"));
  EXPECT_EQ(battle_run_test::Find(dump, "MainScene", menu + "DefensePanel/Rows/Row0/FightType").value("text", ""),
            "HBD");
  EXPECT_EQ(battle_run_test::Find(dump, "MainScene", menu + "DefensePanel/Rows/Row1/FightType").value("text", ""),
            "Colony Defense");
  // The won attack's row in the win colour, the home-base defence the attackers won in the loss
  // colour (dimmed: its replay is gone), the colony defence they lost in the win colour.
  const auto green = [](int r, int g, int b) { return g > r + 20 && g > b + 10; };
  const auto red = [](int r, int g, int b) { return r > g + 30 && r > b + 20; };
  EXPECT_GT(picture.Count(100, 132, 600, 156, green), 6000) << "the attack won";
  EXPECT_GT(picture.Count(672, 132, 1180, 156, red), 6000) << "the home base lost";
  EXPECT_GT(picture.Count(672, 169, 1180, 193, green), 6000) << "the colony held";
}

TEST_F(ReplayScreenshot, ABuildingTappedInTheReplayShowsItsPanel) {
  Picture picture;
  Shoot(kToTheReplay + "seconds 1.5\ntap 346 350\nframes 6\n", "replay-building-panel.png", picture);
  if (HasFatalFailure() || IsSkipped()) return;
  std::string info;
  for (const Json& scene : dump.value("scenes", Json::array()))
    for (const Json& object : scene.value("objects", Json::array())) {
      const Json one = Json::array({object});
      const std::string name = object.value("name", "");
      if (battle_run_test::FindIn(one, name + "/Canvas/State").value("active", false))
        info = battle_run_test::FindIn(one, name + "/Canvas/State/Name").value("text", "");
    }
  EXPECT_EQ(info, "Sniper Lvl 1");
}

TEST_F(ReplayScreenshot, TheReplayShowsItsTroopsTheBombsExplosionAndTheMergeIcon) {
  const double bomb = EventTime(7);
  ASSERT_GT(bomb, 0);
  Picture picture;
  // The bomb flies from the artillery behind the attack paths; the shot is taken as it lands.
  Shoot(kToTheReplay + "seconds " + std::to_string(3.5 + bomb) + "\nuntil-active DefenseExplosion(Clone) 10\n",
        "replay-bomb.png", picture);
  if (HasFatalFailure() || IsSkipped()) return;
  EXPECT_TRUE(Active("ReplayScene", "Canvas/ReplayHud/Actions/MergeIcon"));
  // The bomb has just met the ground: its explosion stands at the scene's top level (a building's
  // lies under the effects container).
  bool exploded = false;
  for (const Json& scene : dump.value("scenes", Json::array()))
    if (scene.value("name", "") == "ReplayScene")
      for (const Json& object : scene.value("objects", Json::array()))
        exploded |= object.value("name", "").rfind("DefenseExplosion", 0) == 0;
  EXPECT_TRUE(exploded);
}

TEST_F(ReplayScreenshot, TheEndPanelShowsTheBattlesRewards) {
  Picture picture;
  Shoot(kToTheReplay + "until-active Canvas/ReplayHud/EndPanel 240\nseconds 1\n", "replay-end-panel.png", picture);
  if (HasFatalFailure() || IsSkipped()) return;
  const std::string panel = "Canvas/ReplayHud/EndPanel/Dialog/";
  EXPECT_EQ(battle_run_test::Find(dump, "ReplayScene", panel + "Description").value("text", ""),
            battle_run_test::LanguageText("replayEndDescWin"));
  EXPECT_EQ(battle_run_test::ShownNumber(battle_run_test::Find(dump, "ReplayScene", panel + "Rewards/Coins/Value")),
            replay.value("CoinReward", -1));
  const auto green = [](int r, int g, int b) { return g > r + 40 && g > b + 20; };
  EXPECT_GT(picture.Count(532, 452, 748, 516, green), 8000) << "the button";
}

}  // namespace
