// The special weapons as a player sees them in the desktop game (tests/fixtures/special_weapons,
// the scene of docs/screenshots/special-weapons.png): on frame 87 of 0.05 s the Thunder Gun's bolt
// and its chain bolt, the Laser Gun's beam, the Shield Generator's dome and a Teleport pile all
// show, each where its building stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/desktop/desktop_shot.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;

namespace {

TEST(SpecialWeaponsScreenshot, BoltBeamDomeAndPileShowWhereTheirBuildingsStand) {
  desktop_shot::RequireDesktopGame();
  if (IsSkipped()) return;
  TempDir data, config, work;
  const std::string png = work.str() + "/special-weapons.png";
  ProcessResult r =
      desktop_shot::RunDesktopGame({"--assets", (SourceDir() / "tests/fixtures/special_weapons").string(), "--data-dir",
                                    data.str(), "--config-dir", config.str(), "--screenshot", png, "--frames", "87",
                                    "--dt", "0.05", "--seed", "7", "--now", "6/1/2024 12:00:00 PM"},
                                   work.str());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  desktop_shot::Picture picture;
  ASSERT_TRUE(picture.Load(png)) << r.output;
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 720);
  const auto boltWhite = [](int r, int g, int b) { return r > 230 && g > 220 && b > 235; };
  const auto beamRed = [](int r, int g, int b) { return r > 200 && g < 120 && b < 120; };
  const auto domeTint = [](int r, int g, int b) { return g > 150 && b > 100 && r < 150 && g > r + 20; };
  const auto coinYellow = [](int r, int g, int b) { return r > 220 && g > 180 && b < 90; };

  EXPECT_GT(picture.Count(400, 280, 680, 460, boltWhite), 300)
      << "the bolt and the chain bolt between the gun and the robot";
  EXPECT_GT(picture.Count(790, 270, 900, 380, beamRed), 150) << "the beam from the Laser Gun's muzzle";
  EXPECT_GT(picture.Count(540, 130, 780, 310, domeTint), 20000) << "the dome over the Shield Generator";
  EXPECT_GT(picture.Count(380, 230, 430, 270, coinYellow), 60) << "the coin pile on the Teleport";
  EXPECT_LT(picture.Count(900, 450, 1280, 720, beamRed) + picture.Count(0, 450, 300, 720, boltWhite), 20)
      << "nothing stray";
}

}  // namespace
