// The event base as a player sees it in the desktop game: its window open on the map, Territory4
// in the open colour with the time left (docs/screenshots/map-event-window.png); and the event
// base at stage 2, after the first stage was won, with its heading "…: Stage 2/6", the stage's
// rewards and the running totals (docs/screenshots/event-base-stage-2.png).
// REDOUBT_KEEP_SCREENSHOTS=folder keeps a copy of each picture.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/clock.h"
#include "engine/services/date_time.h"
#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/app/desktop/desktop_shot.h"
#include "tests/game/map_dialog/map_dialog_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using desktop_shot::Picture;
using engine::Json;

namespace {

class EventBaseScreenshot : public ::testing::Test {
 protected:
  // Runs the desktop game from a record whose Territory4 is held by the enemy with its window
  // open for two more hours, through the script lines after the home scene started; reads the
  // last frame, kept as `name`, and the dump of it.
  void Shoot(const std::string& lines, const std::string& name, Picture& picture) {
    desktop_shot::RequireDesktopGame();
    if (IsSkipped()) return;
    if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
    Json record = map_dialog_test::CampaignRecord({{4, 1}}, 3000);
    record["Map"]["territoryInfo"][0]["towers"] = Json::array({core_home_test::TowerRecord(6, 0, 10, 10)});
    record["TimeManager"]["EventStageManager"] = engine::Clock::Now().AddSeconds(-(64800.0 + 36000.0)).ToString();
    record["TroopFactory"]["outTroops"] = Json::array({3, 3, 3, 3, 3});
    record["warriorManager"]["levelOfTroop4"] = 11;
    battle_run_test::Encipher(record, work.str(), data.str() + "/UnknownSavedGame.dat");
    battle_run_test::Encipher(testing_support::KeysPastTutorials(), work.str(),
                              data.str() + "/UnknownSavedGameData.dat");
    const std::string png = work.str() + "/" + name;
    const std::string script = work.str() + "/shot.script";
    std::ofstream(script) << "until-scene MainScene 10\nframes 5\nclick Canvas/MapButton\nframes 2\n"
                          << lines << "dump " << png << ".json\n";
    ProcessResult r =
        desktop_shot::RunDesktopGame({"--data-dir", data.str(), "--config-dir", config.str(), "--script", script,
                                      "--screenshot", png, "--frames", "2", "--dt", "0.05", "--seed", "7"},
                                     work.str(), 240);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    desktop_shot::KeepCopy(png, name);
    ASSERT_TRUE(picture.Load(png)) << r.output;
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    dump = engine::ReadJsonFile(png + ".json", nullptr).value_or(Json::object());
  }
  std::string Text(const std::string& scene, const std::string& path) const {
    return battle_run_test::Find(dump, scene, path).value("text", "");
  }
  Json dump;
  TempDir data, config, work;
};

TEST_F(EventBaseScreenshot, TheOpenWindowOnTheMap) {
  Picture picture;
  Shoot("seconds 1\n", "map-event-window.png", picture);
  if (HasFatalFailure() || IsSkipped()) return;
  const std::string button = "Canvas/MapHolder/MapPanel/Picture/Territory4/";
  EXPECT_EQ(Text("MainScene", button + "Price").rfind(battle_run_test::LanguageText("stEventTimeLeft") + "\n", 0), 0u);
  EXPECT_EQ(Text("MainScene", button + "EventLabel"), battle_run_test::LanguageText("mapEventText"));
  // The open colour "#45F4D3" fills the event base's button.
  const auto openColour = [](int r, int g, int b) { return r < 110 && g > 200 && b > 170 && b < 235; };
  EXPECT_GT(picture.Count(0, 0, 1280, 720, openColour), 3000);
}

TEST_F(EventBaseScreenshot, TheEventBaseAtStageTwo) {
  const std::string dialog = "Canvas/ModalDialog/MainPanel/Dialog/";
  std::string lines = "click Canvas/MapHolder/MapPanel/Picture/Territory4\nframes 2\nclick " + dialog +
                      "Btn1\nuntil-scene EnemyScene 10\nseconds 4\n";
  lines += "click Canvas/BattleHud/AttackButton\nframes 2\nclick " + dialog + "Btn2\nframes 2\n";
  for (int i = 0; i < 5; ++i) lines += "click " + battle_run_test::kWidget + "SendTroop4\nseconds 1\n";
  lines += "until-active Canvas/ResultScreen/MainPanel 150\nseconds 3\n";
  lines += "click Canvas/ResultScreen/MainPanel/Dialog/Button\nseconds 8\n";
  Picture picture;
  Shoot(lines, "event-base-stage-2.png", picture);
  if (HasFatalFailure() || IsSkipped()) return;
  const std::string hud = "Canvas/BattleHud/";
  EXPECT_NE(Text("EnemyScene", hud + "RewardPanel/EnemyName").find(": Stage 2/6"), std::string::npos);
  EXPECT_TRUE(battle_run_test::Find(dump, "EnemyScene", hud + "EventTotalRewardPanel").value("active", false));
  EXPECT_GT(battle_run_test::ShownNumber(
                battle_run_test::Find(dump, "EnemyScene", hud + "EventTotalRewardPanel/Coins/Value")),
            0);
  EXPECT_TRUE(battle_run_test::Find(dump, "EnemyScene", hud + "AttackButton").value("active", false))
      << "the next stage waits for the attack button";
}

}  // namespace
