// The campaign map as a player sees it in the desktop game. Opened from the home scene it owns the
// screen, with nothing of the home HUD (the experience row, the supply, Troops, the troop
// factory and its count) drawn over it (docs/screenshots/map-no-home-hud.png); the home
// territory's button shows the home icon, a conquered territory's button its flag (with the "!"
// while its defence waits to be placed), the enemy's its castle (docs/screenshots/map-flags.png).
// REDOUBT_KEEP_SCREENSHOTS=folder keeps a copy of each picture.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/app/desktop/desktop_shot.h"
#include "tests/game/map_dialog/map_dialog_fixture.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using desktop_shot::Picture;
using engine::Json;

namespace {

// Runs the desktop game from the record, opens the map and reads the picture of it, kept as
// `name`.
void ShootTheMap(const Json& record, const std::string& name, const std::string& wait, Picture& picture) {
  desktop_shot::RequireDesktopGame();
  if (::testing::Test::IsSkipped()) return;
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  battle_run_test::Encipher(record, work.str(), data.str() + "/UnknownSavedGame.dat");
  const std::string png = work.str() + "/" + name;
  const std::string script = work.str() + "/shot.script";
  std::ofstream(script) << "until-scene MainScene 10\nframes 5\nclick Canvas/MapButton\n" << wait << "\n";
  ProcessResult r =
      desktop_shot::RunDesktopGame({"--data-dir", data.str(), "--config-dir", config.str(), "--script", script,
                                    "--screenshot", png, "--frames", "2", "--dt", "0.05", "--seed", "7"},
                                   work.str(), 180);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  desktop_shot::KeepCopy(png, name);
  ASSERT_TRUE(picture.Load(png)) << r.output;
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 720);
}

TEST(MapScreenshot, TheHomeAndTheConqueredTerritoriesShowTheirIcons) {
  // Home on territory 2 (its button labelled 3), conquered 0 and 1, territory 3 held by the enemy,
  // the others for sale; the shown territory is 0.
  Json record = map_dialog_test::CampaignRecord({{0, 2}, {1, 2}, {2, 3}, {3, 1}});
  record["Map"]["territoryInfo"][2]["towers"] = Json::array({core_home_test::TowerRecord(6, 0, 10, 10)});
  Picture picture;
  ShootTheMap(record, "map-flags.png", "seconds 2", picture);
  if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) return;
  // The flags' green cloth and the home icon's cream walls.
  const auto flagGreen = [](int r, int g, int b) {
    return r > 40 && r < 90 && g > 150 && g < 195 && b > 65 && b < 115;
  };
  const auto homeWalls = [](int r, int g, int b) { return r > 230 && g > 220 && g < 245 && b > 195 && b < 225; };
  // The button of territory 1 (labelled 2) carries its flag, that of the home its icon.
  EXPECT_GT(picture.Count(220, 190, 313, 268, flagGreen), 100) << "the flag of territory 1";
  EXPECT_GT(picture.Count(113, 277, 207, 355, homeWalls), 50) << "the home icon";
  EXPECT_EQ(picture.Count(220, 277, 313, 355, flagGreen), 0) << "no flag on the enemy's territory 3";
}

TEST(MapScreenshot, TheOpenMapShowsNothingOfTheHomeHud) {
  Json start = map_dialog_test::CampaignRecord({{2, 2}, {3, 1}}, 3000);
  start["Map"]["territoryInfo"][0]["towers"] = Json::array({core_home_test::TowerRecord(6, 0, 10, 10)});
  Picture picture;
  ShootTheMap(start, "map-no-home-hud.png", "frames 5", picture);
  if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) return;
  // The home HUD's bright buttons (the blue Troops and troop factory buttons) would stand out on
  // the map's dark backdrop at the left and right edges. (The purple Colonies button is the map's
  // own and shows with it.)
  const auto blueButton = [](int r, int g, int b) { return b > 150 && b > r + 80 && g > 80 && g < 160; };
  EXPECT_LT(picture.Count(180, 630, 360, 710, blueButton), 200) << "Troops";
  EXPECT_LT(picture.Count(1060, 630, 1270, 710, blueButton), 200) << "Troop factory";
}

}  // namespace
