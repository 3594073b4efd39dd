// The server's replies as a player sees them in the desktop game, against the loopback game
// server: the signed-in player takes over his server copy, and the first periodic upload is
// answered with his leaderboard standing (the own-stats button and the protection timer,
// docs/screenshots/protection-label.png; the panel it opens, leaderboard-panel.png), a territory
// taken by another player (dialog 7, dialog-7-lost-to-player.png) or a defence he lost while away
// (the "Defeated" banner, defeated-banner.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/desktop/desktop_shot.h"
#include "tests/support/game_server.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using desktop_shot::Picture;

namespace {

constexpr const char* kNow = "3/5/2020 4:00:00 PM";
// Ann 11th of the players around her, protected since an hour before the server's clock.
const std::string kLeaderboard = std::string("TRUE|250,11,") + kNow +
                                 ",3/5/2020 3:00:00 PM|current|12,Zed,120,1,900|current|10,Ivo,260,2,1100|"
                                 "current|11,Ann,250,2,1000|current|13,Kim,100,0,800|top|1,Ace,9000,5,99999|"
                                 "top|2,Bea,8000,4,90000";
constexpr const char* kReplay = R"({"Date":"3/5/2020 2:15:09 PM","Terrain":3,"Win":true,"LogInfos":[]})";

class RepliesScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_shot::RequireDesktopGame();
    if (IsSkipped()) return;
    server.AddAccount({"head.body.signature", "g-4711", "ann@example.com"});
    const std::string userID = server.AddPlayer("Ann", "ann@example.com", "g-4711");
    // A home with its Teleport and two conquered territories, 1000 coins; the main tutorial done,
    // so the map checks its losses.
    PlayerStore store = PlayerStore::Defaults();
    store["coins"] = "1000";
    store.PutTerritory(StoredTerritory{0, "3", "TRUE", "P", "None"});
    store.PutTerritory(StoredTerritory{3, "2", "TRUE", "P", "None"});
    store.PutTerritory(StoredTerritory{4, "2", "TRUE", "P", "None"});
    store.PutTower(StoredTower{"0", "10", "12", "0", "False", "1/1/0001 12:00:00 AM", "0", "False", "6"});
    server.store().SetStore(userID, store);
    std::ofstream(work.str() + "/keys.json") << KeysPastTutorials(engine::Json{{"StartUpRewChest", 2}}).dump();
  }
  // Takes the server's copy over, waits for the first periodic upload's reply and runs `then`.
  void Shoot(const std::string& progressReply, const std::string& then, const std::string& name, Picture& picture) {
    // A device of its own for each picture, without the player's record.
    const std::string data = work.str() + "/" + name + "-data";
    ASSERT_TRUE(std::filesystem::create_directories(data));
    ProcessResult keys = EncipherWithOpenssl(work.str() + "/keys.json", data + "/AnnSavedGameData.dat");
    ASSERT_EQ(keys.exitCode, 0) << keys.output;
    server.Speak("/updateProgressHeroV1", "POST", {"userID", "multiName"}, [progressReply](const RecordedRequest&) {
      ScriptedReply answer;
      answer.body = progressReply;
      return answer;
    });
    const std::string settings = work.str() + "/settings.json";
    std::ofstream(settings) << R"({"serverUrl": ")" << server.baseUrl()
                            << R"(", "gameServices": {"email": "ann@example.com", "idToken": "head.body.signature"}})";
    const std::string script = work.str() + "/run.script";
    std::ofstream(script) << "until-active Canvas/LoadResetDialogue/ContinueButton 30\nframes 5\n"
                             "click Canvas/LoadResetDialogue/ContinueButton\nuntil-scene MainScene 30\nseconds 33\n"
                          << then;
    const std::string png = work.str() + "/" + name;
    ProcessResult r = desktop_shot::RunDesktopGame(
        {"--assets", AssetsDir().string(), "--data-dir", data, "--config-dir", config.str(), "--settings", settings,
         "--script", script, "--screenshot", png, "--frames", "2", "--dt", "0.05", "--seed", "7"},
        work.str(), 240);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_FALSE(server.RequestsTo("/updateProgressHeroV1").empty()) << r.output;
    desktop_shot::KeepCopy(png, name);
    ASSERT_TRUE(picture.Load(png)) << r.output;
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
  }

  LoopbackGameServer server;
  TempDir config, work;
};

const auto kGreen = [](int r, int g, int b) { return g > r + 40 && g > b + 40; };
const auto kWhite = [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; };

TEST_F(RepliesScreenshot, TheOwnStandingAndTheProtectionShowAndThePanelMarksTheOwnRow) {
  if (IsSkipped()) return;
  Picture label;
  Shoot("!" + kLeaderboard + "!!!", "seconds 3\n", "protection-label.png", label);
  if (HasFatalFailure()) return;
  // The stats button's yellow numbers and the timer's green text under it.
  EXPECT_GT(label.Count(1050, 150, 1270, 220, [](int r, int g, int b) { return r > 200 && g > 150 && b < 120; }), 100)
      << "the points and the position";
  EXPECT_GT(label.Count(1040, 215, 1270, 265, [](int r, int g, int b) { return g > 170 && r < 150 && b > 120; }), 100)
      << "the protection timer";

  Picture panel;
  Shoot("!" + kLeaderboard + "!!!", "seconds 3\nclick Canvas/LeaderboardStatsBtn\nframes 5\n", "leaderboard-panel.png",
        panel);
  if (HasFatalFailure()) return;
  EXPECT_GT(panel.Count(200, 150, 1080, 600, kGreen), 5000) << "the own row";
}

TEST_F(RepliesScreenshot, ATerritoryTakenByAPlayerShowsDialog7) {
  if (IsSkipped()) return;
  Picture picture;
  Shoot(std::string("LostTerritory|3|Bob!") + kLeaderboard + "!!!", "frames 20\n", "dialog-7-lost-to-player.png",
        picture);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(server.RequestsTo("/clearColoniesLog").empty());
  EXPECT_GT(picture.Count(300, 200, 980, 520, kWhite), 500) << "the dialog's text";
}

TEST_F(RepliesScreenshot, ADefenceLostWhileAwayShowsTheDefeatedBanner) {
  if (IsSkipped()) return;
  Picture picture;
  Shoot(std::string("!") + kLeaderboard + "!!Replay|" + kReplay + ";CA;2020-03-05-14-15-09;Bob;True!", "frames 10\n",
        "defeated-banner.png", picture);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(server.RequestsTo("/removeFile").empty());
  EXPECT_GT(picture.Count(0, 0, 1280, 720, kWhite), 500);
}

}  // namespace
