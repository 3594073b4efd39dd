// The result screen as a player sees it in the desktop game (tests/fixtures/result_screen, the
// scene of docs/screenshots/result-screen.png): a troop stands in the castle's finish zone from the
// first frame, so the battle is won at once; with nothing earned or lost the screen still shows the
// victory colour in its header, and its green button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/process.h"
#include "tests/support/test_paths.h"

// A file-local copy of the decoder, as in desktop_screenshot_test.cpp.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

using namespace testing_support;

namespace {

TEST(ResultScreenScreenshot, ACastleWinWithNothingEarnedShowsTheVictoryHeader) {
  const std::string redoubt = (BinDir() / "redoubt").string();
  if (!std::filesystem::exists(redoubt)) GTEST_SKIP() << "the desktop game was not built (REDOUBT_BUILD_DESKTOP off)";
  if (!ProgramExists("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (package xvfb): no X server to draw on";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string options = asan && *asan ? std::string(asan) + ":detect_leaks=0" : "detect_leaks=0";
  setenv("ASAN_OPTIONS", options.c_str(), 1);
  TempDir data, config, work;
  const std::string png = work.str() + "/result-screen.png";
  ProcessResult r = RunProgram({"timeout",    "120",          "xvfb-run",
                                "-a",         "-s",           "-screen 0 1280x720x24",
                                redoubt,      "--assets",     (SourceDir() / "tests/fixtures/result_screen").string(),
                                "--data-dir", data.str(),     "--config-dir",
                                config.str(), "--screenshot", png,
                                "--frames",   "40",           "--dt",
                                "0.05",       "--seed",       "7"},
                               work.str());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  int width = 0, height = 0, channels = 0;
  unsigned char* rgb = stbi_load(png.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(rgb, nullptr) << r.output;
  ASSERT_EQ(width, 1280);
  ASSERT_EQ(height, 720);
  const auto count = [&](int x0, int y0, int x1, int y1, auto match) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = rgb + (size_t(y) * size_t(width) + size_t(x)) * 3;
        n += match(int(p[0]), int(p[1]), int(p[2])) ? 1 : 0;
      }
    return n;
  };
  const auto victoryCyan = [](int r, int g, int b) { return r < 40 && g > 220 && b > 220; };
  const auto defeatRed = [](int r, int g, int b) { return r > 200 && g < 60 && b > 60 && b < 120; };
  const auto buttonGreen = [](int r, int g, int b) { return g > r + 40 && g > b + 20; };
  EXPECT_GT(count(280, 80, 1000, 155, victoryCyan), 30000) << "the header in the victory colour";
  EXPECT_EQ(count(0, 0, 1280, 720, defeatRed), 0) << "no defeat colour anywhere";
  EXPECT_GT(count(510, 540, 770, 605, buttonGreen), 8000) << "the button";
  stbi_image_free(rgb);
}

}  // namespace
