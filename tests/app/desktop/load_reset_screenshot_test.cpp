// The desktop game signed in to an account whose player the game server knows, on a device
// without that player's record: the loading scene offers the load-or-reset panel, drawn over the
// loading picture (docs/screenshots/load-reset-panel.png).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/app/desktop/desktop_shot.h"
#include "tests/support/game_server.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using desktop_shot::Picture;

namespace {

TEST(LoadResetScreenshot, TheServersPlayerWithoutLocalRecordIsOfferedThePanel) {
  desktop_shot::RequireDesktopGame();
  if (::testing::Test::IsSkipped()) return;
  LoopbackGameServer server;
  server.AddAccount({"head.body.signature", "g-4711", "ann@example.com"});
  const std::string userID = server.AddPlayer("Ann", "ann@example.com", "g-4711");
  server.store().SetStore(userID, PlayerStore::Defaults());

  TempDir data, config, work;
  const std::string settings = work.str() + "/settings.json";
  std::ofstream(settings) << R"({"serverUrl": ")" << server.baseUrl()
                          << R"(", "gameServices": {"email": "ann@example.com", "idToken": "head.body.signature"}})";
  const std::string script = work.str() + "/run.script";
  std::ofstream(script) << "until-active Canvas/LoadResetDialogue 30\nframes 20\n";
  const std::string png = work.str() + "/load-reset-panel.png";
  ProcessResult r = desktop_shot::RunDesktopGame(
      {"--assets", AssetsDir().string(), "--data-dir", data.str(), "--config-dir", config.str(), "--settings", settings,
       "--script", script, "--screenshot", png, "--frames", "2", "--dt", "0.05", "--seed", "7"},
      work.str());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Picture pic;
  ASSERT_TRUE(pic.Load(png)) << r.output;
  desktop_shot::KeepCopy(png, "load-reset-panel.png");
  ASSERT_EQ(pic.width, 1280);
  ASSERT_EQ(pic.height, 720);
  // The dark panel in the middle, the green "Continue" and the red "Start over" button in it.
  const int dark =
      pic.Count(300, 250, 980, 320, [](int r, int g, int b) { return r < 70 && g < 80 && b < 100 && b > r; });
  EXPECT_GT(dark, 30000);
  EXPECT_GT(pic.Count(372, 446, 615, 508, [](int r, int g, int b) { return g > 100 && g > r + 30 && b < 120; }), 8000);
  EXPECT_GT(pic.Count(665, 446, 908, 508, [](int r, int g, int b) { return r > 130 && r > g + 60 && b < 110; }), 8000);
}

}  // namespace
