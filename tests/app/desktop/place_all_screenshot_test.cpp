// The place menu on a conquered territory whose base file stores the player's layout, with its
// preset and random buttons (docs/screenshots/place-menu-preset-random.png), and the home scene's
// overview panel (docs/screenshots/overview-panel.png), as the desktop game draws them.
// REDOUBT_KEEP_SCREENSHOTS=folder keeps a copy of each picture.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/files.h"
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

// Home with a Teleport and two Snipers; territory 2 conquered, its base copy storing a layout.
void Shoot(const std::string& steps, const std::string& name, Picture& picture) {
  desktop_shot::RequireDesktopGame();
  if (::testing::Test::IsSkipped()) return;
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  Json record = map_dialog_test::CampaignRecord({{2, 2}}, 3000);
  record["Map"]["territoryInfo"][0]["towers"] =
      Json::array({core_home_test::TowerRecord(6, 0, 10, 10), core_home_test::TowerRecord(0, 1, 4, 0),
                   core_home_test::TowerRecord(0, 0, 8, 0)});
  battle_run_test::Encipher(record, work.str(), data.str() + "/UnknownSavedGame.dat");
  const std::string base = map_dialog_test::ShippedMapTable("terrNames")[2].get<std::string>() + ".dat";
  Json copy = engine::ReadJsonFile(AssetsDir() / "streaming" / base, nullptr).value_or(Json());
  copy["presetTowers"] = Json::array({core_home_test::TowerRecord(0, 1, -20, 30)});
  ASSERT_TRUE(engine::Files::CreateDirectory(data.str() + "/UnknownStreamingAssets"));
  ASSERT_TRUE(engine::Files::WriteText(data.str() + "/UnknownStreamingAssets/" + base, copy.dump()));
  const std::string png = work.str() + "/" + name;
  const std::string script = work.str() + "/shot.script";
  std::ofstream(script) << "until-scene MainScene 10\nframes 5\n" << steps << "\n";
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

// The place-all buttons' green (#6DD4A2).
bool ButtonGreen(int r, int g, int b) { return r > 85 && r < 130 && g > 190 && g < 230 && b > 145 && b < 185; }

TEST(PlaceAllScreenshot, ThePlaceMenuOffersItsPresetAndRandomButtons) {
  Picture picture;
  Shoot(
      "click Canvas/MapButton\nframes 2\nclick Canvas/MapHolder/MapPanel/Picture/Territory2\nseconds 3\n"
      "click Canvas/PlaceButton\nseconds 2",
      "place-menu-preset-random.png", picture);
  if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) return;
  // The two buttons stand side by side right of the menu's title.
  EXPECT_GT(picture.Count(545, 312, 800, 355, ButtonGreen), 5000) << "the preset button";
  EXPECT_GT(picture.Count(840, 312, 1090, 355, ButtonGreen), 5000) << "the random button";
}

TEST(PlaceAllScreenshot, TheOverviewPanelOpensFromItsButton) {
  Picture picture;
  Shoot("click Canvas/OverviewButton\nframes 3", "overview-panel.png", picture);
  if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) return;
  // The dialog's dark blue (#14263A) fills the middle of the screen.
  const auto dialogBlue = [](int r, int g, int b) { return r < 35 && g > 25 && g < 50 && b > 45 && b < 70; };
  EXPECT_GT(picture.Count(400, 200, 880, 520, dialogBlue), 60000);
}

}  // namespace
