// The desktop game drawn under a virtual X server: its screenshot of the fixture scene must show
// the scene and the UI where a player would see them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/services/json.h"
#include "tests/app/desktop/desktop_shot.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using desktop_shot::Picture;

namespace {

// The title label's colour, #FFD21F, and the red of the fixture's tower cube, #C0392B, lit.
bool TitleYellow(int r, int g, int b) { return r > 200 && g > 160 && b < 110; }
bool TowerRed(int r, int g, int b) { return r > 120 && g < 90 && b < 80 && r > 2 * g; }

class DesktopScreenshot : public ::testing::Test {
 protected:
  void SetUp() override { desktop_shot::RequireDesktopGame(); }

  ProcessResult Shoot(const std::string& png, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--assets",     fixture,      "--data-dir",   data.str(),
                                     "--config-dir", config.str(), "--screenshot", png,
                                     "--frames",     "10",         "--dt",         "0.05",
                                     "--seed",       "7",          "--now",        "6/1/2024 12:00:00 PM"};
    args.insert(args.end(), extra.begin(), extra.end());
    return desktop_shot::RunDesktopGame(args, work.str());
  }

  std::string fixture = (SourceDir() / "tests/fixtures/desktop").string();
  TempDir data, config, work;
};

TEST_F(DesktopScreenshot, FixtureSceneShowsItsMeshesAndItsLabel) {
  std::string png = work.str() + "/fixture.png";
  ProcessResult r = Shoot(png);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Picture pic;
  ASSERT_TRUE(pic.Load(png)) << "no readable PNG at " << png << "\n" << r.output;
  ASSERT_EQ(pic.width, 1280);
  ASSERT_EQ(pic.height, 720);

  // Many colours, not a cleared screen.
  std::vector<bool> seen(1 << 15);
  int distinct = 0;
  for (size_t i = 0; i < size_t(pic.width) * size_t(pic.height) * 3; i += 3) {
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

// The fixture's "panel_dark" and "button_green" have no picture file, its "badge" has one: over
// ten frames each missing one is warned about once, by name, and is still drawn in its colour.
TEST_F(DesktopScreenshot, ASpriteWithNoPictureIsWarnedAboutOnceByName) {
  const std::string png = work.str() + "/fixture.png", dump = work.str() + "/fixture.json";
  ProcessResult r = Shoot(png, {"--dump", dump});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::map<std::string, int> warned;  // sprite name -> warnings naming it
  const engine::Json log =
      engine::ReadJsonFile(dump, nullptr).value_or(engine::Json::object()).value("log", engine::Json::array());
  for (const engine::Json& entry : log) {
    const std::string message = entry.value("message", "");
    const size_t at = message.find("The sprite \"");
    if (at == std::string::npos) continue;
    const size_t from = at + 12;
    ++warned[message.substr(from, message.find('"', from) - from)];
  }
  EXPECT_EQ(warned, (std::map<std::string, int>{{"button_green", 1}, {"panel_dark", 1}})) << log.dump();
  // The panel (canvas 40..600 x 40..360 from the bottom left, at 2/3) is one flat colour.
  Picture pic;
  ASSERT_TRUE(pic.Load(png));
  const unsigned char* inside = pic.rgb + (size_t(520) * size_t(pic.width) + 60) * 3;
  const int r0 = inside[0], g0 = inside[1], b0 = inside[2];
  const auto flat = [&](int r, int g, int b) {
    return std::abs(r - r0) <= 2 && std::abs(g - g0) <= 2 && std::abs(b - b0) <= 2;
  };
  EXPECT_GT(pic.Count(30, 485, 395, 690, flat), 40000) << "panel_dark in its flat colour";
}

TEST_F(DesktopScreenshot, SameOptionsGiveTheSamePictureAtTheWindowSizeAskedFor) {
  std::string first = work.str() + "/first.png", second = work.str() + "/second.png";
  ProcessResult a = Shoot(first, {"--window", "640x360"});
  ASSERT_EQ(a.exitCode, 0) << a.output;
  ProcessResult b = Shoot(second, {"--window", "640x360"});
  ASSERT_EQ(b.exitCode, 0) << b.output;
  Picture p, q;
  ASSERT_TRUE(p.Load(first) && q.Load(second));
  EXPECT_EQ(p.width, 640);
  EXPECT_EQ(p.height, 360);
  EXPECT_TRUE(p.width == q.width && p.height == q.height &&
              std::equal(p.rgb, p.rgb + size_t(p.width) * size_t(p.height) * 3, q.rgb))
      << "two runs on the fixed step drew different pictures";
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
