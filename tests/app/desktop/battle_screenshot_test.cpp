// The battle as a player sees it in the desktop game, from a campaign start: the attack begun with
// the send widgets over the attack paths' starts and a Sniper's information shown (its ranges on
// the ground); and, once a troop is out, the heal buttons popped in beside the healing button.
// And the hero sent, walked in, selected and ordered by a tap: its ground marker and the joystick.
// The pictures are docs/screenshots/battle-send-widgets.png, battle-tower-info.png,
// battle-heal-buttons.png and battle-hero-selected.png
// (REDOUBT_KEEP_SCREENSHOTS=folder keeps a copy of each).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/app/desktop/desktop_shot.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using desktop_shot::Picture;
using engine::Json;

namespace {

class BattleScreenshot : public ::testing::Test {
 protected:
  // Runs the desktop game from the campaign start through the script lines after the attack
  // began, and reads its last frame.
  void Shoot(const std::string& afterAttack, const std::string& file, Picture& picture) {
    desktop_shot::RequireDesktopGame();
    if (IsSkipped()) return;
    if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
    // Two Robots, a tank and two healing units brought.
    battle_run_test::WriteStart(data.str(), work.str(), Json::array({0, 0, 3, 6, 6}));
    const std::string png = work.str() + "/" + file;
    const std::string script = work.str() + "/shot.script";
    std::ofstream(script) << std::string(battle_run_test::kToTheAttack) + afterAttack + "dump " + png + ".json\n";
    ProcessResult r =
        desktop_shot::RunDesktopGame({"--data-dir", data.str(), "--config-dir", config.str(), "--script", script,
                                      "--screenshot", png, "--frames", "2", "--dt", "0.05", "--seed", "7"},
                                     work.str(), 180);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    desktop_shot::KeepCopy(png, file);
    ASSERT_TRUE(picture.Load(png)) << r.output;
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    dump = engine::ReadJsonFile(png + ".json", nullptr).value_or(Json::object());
  }
  // The object's "active" flag in the battle's dump (false when it is missing).
  bool Active(const std::string& scene, const std::string& path) const {
    return battle_run_test::Find(dump, scene, path).value("active", false);
  }
  Json dump;
  TempDir data, config, work;
};

TEST_F(BattleScreenshot, SendWidgetsAndATowersInformationShow) {
  Picture picture;
  // A tap on the nearer Sniper shows its information and brings it to the middle; a drag then
  // brings the attack paths' starts into view.
  Shoot("tap 346 350\nseconds 1\ndrag 1000 360 600 360\nframes 4\n", "battle-send-widgets.png", picture);
  if (HasFatalFailure() || IsSkipped()) return;
  // The widgets offer the kinds brought: two Robots and a tank (and the brought hero, shown only).
  const std::string widget = battle_run_test::kWidget;
  EXPECT_TRUE(Active("Territory3", widget + "SendTroop1"));
  EXPECT_EQ(battle_run_test::Find(dump, "Territory3", widget + "SendTroop1/Count").value("text", ""), "2");
  EXPECT_TRUE(Active("Territory3", widget + "SendTroop4"));
  EXPECT_FALSE(Active("Territory3", widget + "SendTroop2"));
  // One Sniper shows its name, health and damage.
  std::string info;
  for (const Json& scene : dump.value("scenes", Json::array()))
    for (const Json& object : scene.value("objects", Json::array())) {
      if (object.value("name", "") != "Tower 1") continue;
      const Json one = Json::array({object});
      if (battle_run_test::FindIn(one, "Tower 1/Canvas/State").value("active", false))
        info = battle_run_test::FindIn(one, "Tower 1/Canvas/State/Name").value("text", "");
    }
  EXPECT_EQ(info, "Sniper Lvl 1");
  // The orders column and the speed panel's normal-speed button, in their placeholder colours.
  const auto red = [](int r, int g, int b) { return r > 150 && g < 90 && b < 90; };
  const auto green = [](int r, int g, int b) { return g > r + 60 && g > b + 40; };
  EXPECT_GT(picture.Count(1120, 215, 1262, 545, red), 12000) << "retreat and stop";
  EXPECT_GT(picture.Count(1006, 62, 1076, 106, green), 2000) << "the speed 1x button, on";
  EXPECT_LT(picture.Count(926, 62, 996, 106, green) + picture.Count(1086, 62, 1240, 106, green), 200)
      << "the other speeds, off";
}

TEST_F(BattleScreenshot, ATowersInformationIsLargeEnoughToRead) {
  Picture picture;
  // The tap brings the nearer Sniper to the middle of the view with its information shown.
  Shoot("tap 346 350\nseconds 2\n", "battle-tower-info.png", picture);
  if (HasFatalFailure() || IsSkipped()) return;
  bool shown = false;
  for (const Json& scene : dump.value("scenes", Json::array()))
    for (const Json& object : scene.value("objects", Json::array()))
      if (object.value("name", "") == "Tower 1")
        shown = shown || battle_run_test::FindIn(Json::array({object}), "Tower 1/Canvas/State").value("active", false);
  EXPECT_TRUE(shown);
  // The information's dark panel (#1E2A38 over the ground) around the middle of the view: at
  // 14-pixel letters or more for three lines it covers over 12000 pixels (about 1500 before the
  // labels kept their size).
  const auto panel = [](int r, int g, int b) { return r < 60 && g < 70 && b > r + 10 && b < 100; };
  EXPECT_GT(picture.Count(440, 160, 840, 560, panel), 12000);
}

TEST_F(BattleScreenshot, HealButtonsPopInBesideTheHealingButton) {
  Picture picture;
  Shoot("click " + battle_run_test::kWidget + "SendTroop1\nseconds 1\nclick " + battle_run_test::kWidget +
            "SendTroop4\nseconds 1\nclick Canvas/BattleHud/HealingPanel/HealingAbilityButton\nseconds 1\n",
        "battle-heal-buttons.png", picture);
  if (HasFatalFailure() || IsSkipped()) return;
  const std::string grid = "Canvas/BattleHud/HealingPanel/GridArea/GridHolder/";
  EXPECT_TRUE(Active("EnemyScene", grid + "HealBtn0")) << "the Robots'";
  EXPECT_TRUE(Active("EnemyScene", grid + "HealBtn3")) << "the tank's";
  EXPECT_FALSE(Active("EnemyScene", grid + "HealBtn1"));
  EXPECT_FALSE(Active("EnemyScene", grid + "HealBtn4"));
  // Two buttons side by side right of the healing button, each with its troop's portrait: the
  // Robot's blue ground, then the other troop's orange armour; colours no ground has.
  const auto blue = [](int r, int g, int b) { return b > g && r < 140; };
  const auto orange = [](int r, int g, int b) { return r > 170 && g > 100 && g < 160 && b < 90; };
  EXPECT_GT(picture.Count(112, 520, 195, 600, blue), 2500) << "the Robot's portrait";
  EXPECT_GT(picture.Count(195, 520, 275, 600, orange), 400) << "the second portrait";
  EXPECT_LT(picture.Count(280, 520, 440, 600, blue), 500) << "nothing beyond the second";
  EXPECT_LT(picture.Count(280, 520, 440, 600, orange), 100) << "nothing beyond the second";
}

TEST_F(BattleScreenshot, TheSelectedHeroShowsItsGroundMarkerAndTheJoystick) {
  Picture picture;
  // The hero walks in along the first path to its waypoint 2 and is selected; a tap on the ground
  // orders it there.
  Shoot("click " + battle_run_test::kWidget + "SendHero\nseconds 14\n" +
            "click Canvas/BattleHud/HeroPanels/HeroSelectPanel/SelectButton\nframes 3\ntap 640 330\nframes 8\n",
        "battle-hero-selected.png", picture);
  if (HasFatalFailure() || IsSkipped()) return;
  EXPECT_TRUE(Active("EnemyScene", "Canvas/BattleHud/HeroPanels/HeroDeselectPanel"));
  EXPECT_TRUE(Active("EnemyScene", "Canvas/BattleHud/HeroPanels/JoystickHolder"));
  bool marker = false;
  for (const Json& scene : dump.value("scenes", Json::array()))
    marker = marker || !battle_run_test::FindIn(scene.value("objects", Json::array()), "GroundMarker(Clone)").empty();
  EXPECT_TRUE(marker) << "the tap's ground marker";
  // The joystick's blue knob in the middle of its pad, bottom centre left of the hero's panels.
  const auto knob = [](int r, int g, int b) { return b > 170 && r < 120 && g > 110 && g < 190; };
  EXPECT_GT(picture.Count(560, 560, 690, 690, knob), 1500);
}

}  // namespace
