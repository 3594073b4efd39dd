// The desktop game drawn under a virtual X server: its screenshot of the fixture scene must show
// the scene and the UI where a player would see them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/test_paths.h"

// Only this file decodes images; the static copy keeps the decoder out of every other binary.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

using namespace testing_support;

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
  // Pixels in [x0, x1) x [y0, y1) (rows counted from the top) for which `match` holds.
  template <class F>
  int Count(int x0, int y0, int x1, int y1, F match) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += match(At(x, y)) ? 1 : 0;
    return n;
  }
};

bool LoadPicture(const std::string& file, Picture& out) {
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &out.width, &out.height, &channels, 3);
  if (!data) return false;
  out.rgb.assign(data, data + size_t(out.width) * size_t(out.height) * 3);
  stbi_image_free(data);
  return true;
}

// The title label's colour, #FFD21F, and the red of the fixture's tower cube, #C0392B, lit.
bool TitleYellow(const unsigned char* p) { return p[0] > 200 && p[1] > 160 && p[2] < 110; }
bool TowerRed(const unsigned char* p) { return p[0] > 120 && p[1] < 90 && p[2] < 80 && p[0] > 2 * p[1]; }

class DesktopScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    redoubt = (BinDir() / "redoubt").string();
    if (!std::filesystem::exists(redoubt)) GTEST_SKIP() << "the desktop game was not built (REDOUBT_BUILD_DESKTOP off)";
    if (!ProgramExists("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (package xvfb): no X server to draw on";
    // No sound card under the virtual server: SDL's silent driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // In a sanitizer build the game's leak report would list the GL driver's and D-Bus's
    // allocations kept until exit (some in libraries already unloaded, so they cannot be
    // suppressed by name); memory errors are still reported.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string options = asan && *asan ? std::string(asan) + ":detect_leaks=0" : "detect_leaks=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
  }

  ProcessResult Shoot(const std::string& png, std::vector<std::string> extra = {}) {
    std::vector<std::string> cmd = {"timeout",
                                    "120",
                                    "xvfb-run",
                                    "-a",
                                    "-s",
                                    "-screen 0 1280x720x24",
                                    redoubt,
                                    "--assets",
                                    fixture,
                                    "--data-dir",
                                    data.str(),
                                    "--config-dir",
                                    config.str(),
                                    "--screenshot",
                                    png,
                                    "--frames",
                                    "10",
                                    "--dt",
                                    "0.05",
                                    "--seed",
                                    "7",
                                    "--now",
                                    "6/1/2024 12:00:00 PM"};
    cmd.insert(cmd.end(), extra.begin(), extra.end());
    return RunProgram(cmd, work.str());
  }

  std::string redoubt;
  std::string fixture = (SourceDir() / "tests/fixtures/desktop").string();
  TempDir data, config, work;
};

TEST_F(DesktopScreenshot, FixtureSceneShowsItsMeshesAndItsLabel) {
  std::string png = work.str() + "/fixture.png";
  ProcessResult r = Shoot(png);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Picture pic;
  ASSERT_TRUE(LoadPicture(png, pic)) << "no readable PNG at " << png << "\n" << r.output;
  ASSERT_EQ(pic.width, 1280);
  ASSERT_EQ(pic.height, 720);

  // Many colours, not a cleared screen.
  std::vector<bool> seen(1 << 15);
  int distinct = 0;
  for (size_t i = 0; i < pic.rgb.size(); i += 3) {
    int key = (pic.rgb[i] >> 3) << 10 | (pic.rgb[i + 1] >> 3) << 5 | (pic.rgb[i + 2] >> 3);
    if (seen[size_t(key)]) continue;
    seen[size_t(key)] = true;
    ++distinct;
  }
  EXPECT_GT(distinct, 200);

  // The title is drawn in its band at the top (canvas units 30..120 from the top, scaled to the
  // window's 2/3), and nowhere just below it.
  EXPECT_GT(pic.Count(280, 20, 1000, 80, TitleYellow), 400);
  EXPECT_LT(pic.Count(280, 84, 1000, 100, TitleYellow), 5);
  // The lit red cube stands left of the middle.
  EXPECT_GT(pic.Count(420, 320, 620, 480, TowerRed), 2000);
}

TEST_F(DesktopScreenshot, SameOptionsGiveTheSamePictureAtTheWindowSizeAskedFor) {
  std::string first = work.str() + "/first.png", second = work.str() + "/second.png";
  ProcessResult a = Shoot(first, {"--window", "640x360"});
  ASSERT_EQ(a.exitCode, 0) << a.output;
  ProcessResult b = Shoot(second, {"--window", "640x360"});
  ASSERT_EQ(b.exitCode, 0) << b.output;
  Picture p, q;
  ASSERT_TRUE(LoadPicture(first, p) && LoadPicture(second, q));
  EXPECT_EQ(p.width, 640);
  EXPECT_EQ(p.height, 360);
  EXPECT_TRUE(p.rgb == q.rgb) << "two runs on the fixed step drew different pictures";
  // The layout follows the smaller screen: the title is still in its band.
  EXPECT_GT(p.Count(140, 10, 500, 40, TitleYellow), 100);
}

TEST(DesktopOptions, BadOptionsAreRefusedBeforeAnyWindowOpens) {
  std::string redoubt = (BinDir() / "redoubt").string();
  if (!std::filesystem::exists(redoubt)) GTEST_SKIP() << "the desktop game was not built (REDOUBT_BUILD_DESKTOP off)";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--window", "wide"}, "--window needs a size such as 1280x720"},
      {{"--window", "10x10"}, "--window needs a size such as 1280x720"},
      {{"--screenshot"}, "--screenshot needs a file"},
      {{"--frames", "many"}, "--frames needs a number"},
      {{"--teleport"}, "unknown option --teleport"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> cmd = {redoubt};
    cmd.insert(cmd.end(), c.args.begin(), c.args.end());
    ProcessResult r = RunProgram(cmd);
    EXPECT_EQ(r.exitCode, 2) << c.args[0] << ": " << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

}  // namespace
