// The result screen as a player sees it in the desktop game (tests/fixtures/result_screen, the
// scene of docs/screenshots/result-screen.png): a troop stands in the castle's finish zone from the
// first frame, so the battle is won at once; with nothing earned or lost the screen still shows the
// victory colour under its title bar, and its green button.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/desktop/desktop_shot.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;

namespace {

TEST(ResultScreenScreenshot, ACastleWinWithNothingEarnedShowsTheVictoryHeader) {
  desktop_shot::RequireDesktopGame();
  if (IsSkipped()) return;
  TempDir data, config, work;
  const std::string png = work.str() + "/result-screen.png";
  ProcessResult r = desktop_shot::RunDesktopGame(
      {"--assets", (SourceDir() / "tests/fixtures/result_screen").string(), "--data-dir", data.str(), "--config-dir",
       config.str(), "--screenshot", png, "--frames", "40", "--dt", "0.05", "--seed", "7"},
      work.str());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  desktop_shot::KeepCopy(png, "result-screen.png");
  desktop_shot::Picture picture;
  ASSERT_TRUE(picture.Load(png)) << r.output;
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 720);
  const auto victoryCyan = [](int r, int g, int b) { return r < 40 && g > 220 && b > 220; };
  const auto defeatRed = [](int r, int g, int b) { return r > 200 && g < 60 && b > 60 && b < 120; };
  const auto buttonGreen = [](int r, int g, int b) { return g > r + 40 && g > b + 20; };
  const auto white = [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; };
  // The title bar has the panels' dark look, its title in white, with the victory colour as a line under it.
  EXPECT_GT(picture.Count(280, 150, 1000, 165, victoryCyan), 3000) << "the line in the victory colour";
  EXPECT_LT(picture.Count(280, 80, 1000, 145, victoryCyan), 500) << "the bar itself is dark";
  EXPECT_GT(picture.Count(500, 90, 780, 145, white), 400) << "the title";
  EXPECT_EQ(picture.Count(0, 0, 1280, 720, defeatRed), 0) << "no defeat colour anywhere";
  EXPECT_GT(picture.Count(510, 540, 770, 605, buttonGreen), 8000) << "the button";
}

}  // namespace
