// The special weapons as a player sees them in the desktop game (tests/fixtures/special_weapons,
// the scene of docs/screenshots/special-weapons.png): on frame 87 of 0.05 s the Thunder Gun's bolt
// and its chain bolt, the Laser Gun's beam, the Shield Generator's dome and a Teleport pile all
// show, each where its building stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/test_paths.h"

// A file-local copy of the decoder, as in desktop_screenshot_test.cpp.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

using namespace testing_support;

namespace {

TEST(SpecialWeaponsScreenshot, BoltBeamDomeAndPileShowWhereTheirBuildingsStand) {
  const std::string redoubt = (BinDir() / "redoubt").string();
  if (!std::filesystem::exists(redoubt)) GTEST_SKIP() << "the desktop game was not built (REDOUBT_BUILD_DESKTOP off)";
  if (!ProgramExists("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (package xvfb): no X server to draw on";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string options = asan && *asan ? std::string(asan) + ":detect_leaks=0" : "detect_leaks=0";
  setenv("ASAN_OPTIONS", options.c_str(), 1);
  TempDir data, config, work;
  const std::string png = work.str() + "/special-weapons.png";
  ProcessResult r = RunProgram({"timeout",
                                "120",
                                "xvfb-run",
                                "-a",
                                "-s",
                                "-screen 0 1280x720x24",
                                redoubt,
                                "--assets",
                                (SourceDir() / "tests/fixtures/special_weapons").string(),
                                "--data-dir",
                                data.str(),
                                "--config-dir",
                                config.str(),
                                "--screenshot",
                                png,
                                "--frames",
                                "87",
                                "--dt",
                                "0.05",
                                "--seed",
                                "7",
                                "--now",
                                "6/1/2024 12:00:00 PM"},
                               work.str());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  int width = 0, height = 0, channels = 0;
  unsigned char* rgb = stbi_load(png.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(rgb, nullptr) << r.output;
  ASSERT_EQ(width, 1280);
  ASSERT_EQ(height, 720);
  // Pixels in [x0, x1) x [y0, y1), rows from the top, for which the test holds.
  const auto count = [&](int x0, int y0, int x1, int y1, auto match) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = rgb + (size_t(y) * size_t(width) + size_t(x)) * 3;
        n += match(int(p[0]), int(p[1]), int(p[2])) ? 1 : 0;
      }
    return n;
  };
  const auto boltWhite = [](int r, int g, int b) { return r > 230 && g > 220 && b > 235; };
  const auto beamRed = [](int r, int g, int b) { return r > 200 && g < 120 && b < 120; };
  const auto domeTint = [](int r, int g, int b) { return g > 150 && b > 100 && r < 150 && g > r + 20; };
  const auto coinYellow = [](int r, int g, int b) { return r > 220 && g > 180 && b < 90; };

  EXPECT_GT(count(400, 280, 680, 460, boltWhite), 300) << "the bolt and the chain bolt between the gun and the robot";
  EXPECT_GT(count(790, 270, 900, 380, beamRed), 150) << "the beam from the Laser Gun's muzzle";
  EXPECT_GT(count(540, 130, 780, 310, domeTint), 20000) << "the dome over the Shield Generator";
  EXPECT_GT(count(380, 230, 430, 270, coinYellow), 60) << "the coin pile on the Teleport";
  EXPECT_LT(count(900, 450, 1280, 720, beamRed) + count(0, 450, 300, 720, boltWhite), 20) << "nothing stray";
  stbi_image_free(rgb);
}

}  // namespace
