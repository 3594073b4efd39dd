// The tutorial overlay as a player sees it in the desktop game (tests/fixtures/tutorial_desktop):
// a stage with an arrow on the tower and one on the Build button, the button highlighted, and the
// pop-up with its text and its own button at the bottom (docs/screenshots/tutorial-overlay.png).
// REDOUBT_KEEP_SCREENSHOTS=folder keeps a copy.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app/desktop/desktop_shot.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using desktop_shot::Picture;

namespace {

bool ArrowYellow(int r, int g, int b) { return r > 235 && g > 180 && g < 220 && b < 90; }
bool PopupDark(int r, int g, int b) { return r < 45 && g < 50 && b < 65; }
bool White(int r, int g, int b) { return r > 220 && g > 220 && b > 220; }
bool ButtonGreen(int r, int g, int b) { return g > 130 && r < 80 && b < 120 && g > r + 60; }

TEST(TutorialOverlayScreenshot, ShowsArrowsHighlightAndPopup) {
  desktop_shot::RequireDesktopGame();
  if (::testing::Test::IsSkipped()) return;
  TempDir data, config, work;
  const std::string png = work.str() + "/tutorial-overlay.png";
  const std::string script = work.str() + "/lesson.script";
  std::ofstream(script) << "frames 3\nclick Canvas/Lesson\nframes 3\n";
  ProcessResult r = desktop_shot::RunDesktopGame(
      {"--assets", (SourceDir() / "tests/fixtures/tutorial_desktop").string(), "--data-dir", data.str(), "--config-dir",
       config.str(), "--script", script, "--screenshot", png, "--frames", "2", "--dt", "0.05"},
      work.str());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Picture pic;
  ASSERT_TRUE(pic.Load(png)) << r.output;
  desktop_shot::KeepCopy(png, "tutorial-overlay.png");
  ASSERT_EQ(pic.width, 1280);
  ASSERT_EQ(pic.height, 720);

  // Two arrows: one above the tower in the middle, one below the Build button at the top left.
  EXPECT_GT(pic.Count(500, 100, 1000, 450, ArrowYellow), 800) << "the tower's arrow";
  EXPECT_GT(pic.Count(150, 100, 450, 300, ArrowYellow), 800) << "the Build button's arrow";
  // The Build button's highlight frame, at its top edge.
  EXPECT_GT(pic.Count(40, 28, 220, 38, ArrowYellow), 500) << "the highlight";
  // The pop-up: a dark box at the bottom centre, its white text and its green button.
  EXPECT_GT(pic.Count(320, 550, 960, 690, PopupDark), 30000);
  EXPECT_GT(pic.Count(320, 550, 960, 640, White), 300);
  EXPECT_GT(pic.Count(780, 620, 960, 690, ButtonGreen), 3000);
}

}  // namespace
