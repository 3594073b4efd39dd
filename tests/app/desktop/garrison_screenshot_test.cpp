// A won multiplayer attack as a player sees it in the desktop game, against the loopback game
// server: Bob attacks Ann's territory 7, wins at the castle and opens the garrison menu, one place
// button per defence tower of his home (docs/screenshots/garrison-menu.png); and, with the server
// gone quiet once his opponent's map came, the garrison finished with the home button opens the
// no-connection dialog with its two buttons, play offline and reconnect (dialog-8-no-connection.png).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "tests/app/desktop/desktop_shot.h"
#include "tests/app/two_player_fixture.h"

using namespace testing_support;
using namespace two_player_test;
using desktop_shot::Picture;

namespace {

class GarrisonScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_shot::RequireDesktopGame();
    if (IsSkipped()) return;
    if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
    // Ann, on the multiplayer leaderboard: territory 7 conquered with two level-0 Snipers.
    const std::string ann = server.AddPlayer("Ann");
    PlayerStore store = PlayerStore::Defaults();
    store["expPoints"] = "900";
    store.PutTerritory(StoredTerritory{0, "3", "TRUE", "P", "None"});
    store.PutTerritory(StoredTerritory{kContested, "2", "TRUE", "P", ContestedEnemy() + ".1.1"});
    for (const char* x : {"4", "12"})
      store.PutTower(StoredTower{"7", x, "12", "0", "False", "1/1/0001 12:00:00 AM", "0", "False", "0"});
    server.store().SetStore(ann, store);
    server.server().accounts().RestoreLeaderboardEntry(ann, "Ann");
    // Bob's home: a Teleport, two level-0 Snipers and a level-1 Cannon to garrison with.
    bob.WriteDevice(
        {{2, 2}},
        Json::array({core_home_test::TowerRecord(6, 0, 10, 10), core_home_test::TowerRecord(0, 0, -10, 10),
                     core_home_test::TowerRecord(0, 0, -10, -10), core_home_test::TowerRecord(1, 1, 10, -10)}),
        3000);
  }

  // From the start to the garrison menu of the won territory, then `then`.
  void Shoot(const std::string& then, const std::string& name, Picture& picture) {
    const std::string panel = "Canvas/MultiplayerPanel/Panel/Dialog/";
    std::ofstream(bob.Dump("shot.script")) << "until-scene MainScene 30\nseconds 3\nclick Canvas/MapButton\nframes 5\n"
                                              "click Canvas/MapButtons/OnlinePlayerMapBtn\nframes 5\n"
                                           << "click " << panel << "FindButton\nseconds 3\nclick " << panel
                                           << "AttackButton\nuntil-scene MultiplayerEnemyScene 30\nseconds 3\n"
                                              "click Canvas/MapHolder/MapPanel/Picture/Territory7\nseconds 5\n"
                                              "click Canvas/BattleHud/AttackButton\nframes 2\n"
                                           << kSendHeavies
                                           << "until-active Canvas/ResultScreen/MainPanel 120\nseconds 3\n"
                                              "click Canvas/ResultScreen/MainPanel/Dialog/Button\nseconds 2\n"
                                              "click Canvas/PlaceButton\nseconds 1\n"
                                           << then;
    const std::string png = bob.Dump(name);
    ProcessResult r =
        desktop_shot::RunDesktopGame({"--assets", AssetsDir().string(), "--data-dir", bob.Data(), "--config-dir",
                                      bob.Config(), "--settings", bob.Settings(), "--script", bob.Dump("shot.script"),
                                      "--screenshot", png, "--frames", "2", "--dt", "0.05", "--seed", "7"},
                                     bob.Dump(""), 300);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    desktop_shot::KeepCopy(png, name);
    ASSERT_TRUE(picture.Load(png)) << r.output;
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
  }

  LoopbackGameServer server;
  Player bob{server, "Bob", "bob@example.com", "g-bob"};
};

const auto kWhite = [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; };

TEST_F(GarrisonScreenshot, TheMenuOffersAPlaceButtonPerHomeTower) {
  if (IsSkipped()) return;
  Picture menu;
  Shoot("", "garrison-menu.png", menu);
  if (HasFatalFailure()) return;
  // Two Sniper buttons and a Cannon button side by side, their names in white, nothing after them.
  for (int left : {53, 253, 453}) EXPECT_GT(menu.Count(left, 590, left + 187, 620, kWhite), 100) << left;
  EXPECT_EQ(menu.Count(660, 590, 1260, 620, kWhite), 0) << "no fourth button";
}

TEST_F(GarrisonScreenshot, AFinishWithoutConnectionAsksToPlayOfflineOrReconnect) {
  if (IsSkipped()) return;
  // Once the opponent's map went out, every connectivity probe fails.
  auto quiet = std::make_shared<std::atomic<bool>>(false);
  server.Speak("/findMultiplayerEnemyV2CurrentEnemy", "POST", {"userID", "FindedEnemy"},
               [this, quiet](const RecordedRequest& request) {
                 quiet->store(true);
                 const game_server::Reply reply = server.server().Answer(request);
                 return LoopbackGameServer::Status(reply.status, reply.body);
               });
  server.Speak("/connCheck", "GET", {}, [quiet](const RecordedRequest&) {
    return quiet->load() ? LoopbackGameServer::Status(503, "") : ScriptedReply::Text("Connected");
  });
  Picture dialog;
  Shoot(
      "click Canvas/PlaceMenuHolder/PlaceMenu/Dialog/RandomBtn\nseconds 1\n"
      "click Canvas/BattleHud/HomeButton\nseconds 1\n",
      "dialog-8-no-connection.png", dialog);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(server.RequestsTo("/multiEnemyDefeatedFileUploadTGversionCurrentEnemy").empty());
  EXPECT_GT(dialog.Count(300, 200, 980, 440, kWhite), 500) << "the dialog's text";
  const auto green = [](int r, int g, int b) { return g > 140 && r < 100 && b < 120; };
  const auto red = [](int r, int g, int b) { return r > 170 && g < 90 && b < 110; };
  EXPECT_GT(dialog.Count(370, 450, 620, 530, green), 5000) << "play offline";
  EXPECT_GT(dialog.Count(660, 450, 910, 530, red), 5000) << "reconnect";
}

}  // namespace
