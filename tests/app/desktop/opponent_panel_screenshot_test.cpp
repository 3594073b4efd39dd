// The map's opponent panel as a player sees it in the desktop game, against the loopback game
// server: the opponent from the first progress reply with the search price and the countdown to
// the free search (docs/screenshots/opponent-panel.png), and the offer of the missing coins for
// power cells when the player cannot pay the search (dialog 5, dialog-5-search-price.png), and the
// opponent's map in the attack scene: his colonies green with their strength, his home blue, a
// territory a third player holds magenta (opponent-map.png).
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/json.h"
#include "tests/app/desktop/desktop_shot.h"
#include "tests/support/game_server.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using desktop_shot::Picture;

namespace {

constexpr const char* kNow = "3/5/2020 4:00:00 PM";
const std::string kLeaderboard = std::string("TRUE|250,11,") + kNow + ",1/1/0001 12:00:00 AM|current|11,Ann,250,2,1000";

class OpponentPanelScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_shot::RequireDesktopGame();
    if (IsSkipped()) return;
    server.AddAccount({"head.body.signature", "g-4711", "ann@example.com"});
    const std::string userID = server.AddPlayer("Ann", "ann@example.com", "g-4711");
    // A home and two conquered territories: more than half of the opened ones are hers.
    PlayerStore store = PlayerStore::Defaults();
    store["coins"] = "400";
    store.PutTerritory(StoredTerritory{0, "3", "TRUE", "P", "None"});
    store.PutTerritory(StoredTerritory{3, "2", "TRUE", "P", "None"});
    store.PutTerritory(StoredTerritory{4, "2", "TRUE", "P", "None"});
    store.PutTower(StoredTower{"0", "10", "12", "0", "False", "1/1/0001 12:00:00 AM", "0", "False", "6"});
    server.store().SetStore(userID, store);
    // Bob: home 5, colonies 2 and 3 with towers, 7 held by Cid.
    bob = server.AddPlayer("Bob");
    PlayerStore his = PlayerStore::Defaults();
    his["expPoints"] = "900";
    his.PutTerritory(StoredTerritory{5, "3", "TRUE", "P", "None"});
    his.PutTerritory(StoredTerritory{2, "2", "TRUE", "P", "None"});
    his.PutTerritory(StoredTerritory{3, "2", "TRUE", "P", "None"});
    his.PutTerritory(StoredTerritory{7, "4", "TRUE", "Cid", "None"});
    his.PutTower(StoredTower{"2", "10", "20", "2", "False", "1/1/0001 12:00:00 AM", "0", "False", "0"});
    his.PutTower(StoredTower{"3", "10", "20", "0", "False", "1/1/0001 12:00:00 AM", "0", "False", "3"});
    server.store().SetStore(bob, his);
    std::ofstream(work.str() + "/keys.json") << KeysPastTutorials(engine::Json{{"StartUpRewChest", 2}}).dump();
  }
  void Shoot(const std::string& then, const std::string& name, Picture& picture) {
    const std::string data = work.str() + "/" + name + "-data";
    ASSERT_TRUE(std::filesystem::create_directories(data));
    ProcessResult keys = EncipherWithOpenssl(work.str() + "/keys.json", data + "/AnnSavedGameData.dat");
    ASSERT_EQ(keys.exitCode, 0) << keys.output;
    // Bob was found an hour ago on the device's clock, so the next free search is hours away.
    const std::string opponent = "Bob|" + bob + "|900|3|2|" + searched + "|false|Tower|0,2|Tower|3,0";
    const std::string reply = "!" + kLeaderboard + "!!!" + opponent;
    server.Speak("/updateProgressHeroV1", "POST", {"userID", "multiName"}, [reply](const RecordedRequest&) {
      ScriptedReply answer;
      answer.body = reply;
      return answer;
    });
    const std::string settings = work.str() + "/settings.json";
    std::ofstream(settings) << R"({"serverUrl": ")" << server.baseUrl()
                            << R"(", "gameServices": {"email": "ann@example.com", "idToken": "head.body.signature"}})";
    const std::string script = work.str() + "/run.script";
    std::ofstream(script) << "until-active Canvas/LoadResetDialogue/ContinueButton 30\nframes 5\n"
                             "click Canvas/LoadResetDialogue/ContinueButton\nuntil-scene MainScene 30\nseconds 33\n"
                             "click Canvas/MapButton\nframes 5\nclick Canvas/MapButtons/OnlinePlayerMapBtn\nframes 5\n"
                          << then;
    const std::string png = work.str() + "/" + name;
    ProcessResult r = desktop_shot::RunDesktopGame(
        {"--assets", AssetsDir().string(), "--data-dir", data, "--config-dir", config.str(), "--settings", settings,
         "--script", script, "--screenshot", png, "--frames", "2", "--dt", "0.05", "--seed", "7"},
        work.str(), 240);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    desktop_shot::KeepCopy(png, name);
    ASSERT_TRUE(picture.Load(png)) << r.output;
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
  }

  LoopbackGameServer server;
  TempDir config, work;
  std::string bob;
  std::string searched = [] {
    // The device's local time an hour ago, in the en-US form.
    const std::time_t now = std::time(nullptr) - 3600;
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                  hour, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
    return std::string(text);
  }();
};

const auto kWhite = [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; };
const auto kYellow = [](int r, int g, int b) { return r > 200 && g > 150 && b < 120; };

TEST_F(OpponentPanelScreenshot, ThePanelShowsTheOpponentThePriceAndTheCountdown) {
  if (IsSkipped()) return;
  Picture panel;
  Shoot("frames 5\n", "opponent-panel.png", panel);
  if (HasFatalFailure()) return;
  EXPECT_GT(panel.Count(300, 100, 980, 620, kWhite), 1000) << "the opponent's rows";
  EXPECT_GT(panel.Count(500, 440, 780, 520, kYellow), 50) << "the price";
}

TEST_F(OpponentPanelScreenshot, ASearchThePlayerCannotPayOffersPowerCells) {
  if (IsSkipped()) return;
  Picture dialog;
  Shoot("click Canvas/MultiplayerPanel/Panel/Dialog/FindButton\nframes 10\n", "dialog-5-search-price.png", dialog);
  if (HasFatalFailure()) return;
  EXPECT_GT(dialog.Count(300, 200, 980, 520, kWhite), 500) << "the dialog's text";
}

TEST_F(OpponentPanelScreenshot, TheOpponentsMapShowsHisTerritoriesInThreeColours) {
  if (IsSkipped()) return;
  Picture map;
  Shoot(
      "click Canvas/MultiplayerPanel/Panel/Dialog/AttackButton\nframes 5\nclick "
      "Canvas/ModalDialog/MainPanel/Dialog/Btn1\n"
      "until-scene MultiplayerEnemyScene 30\nseconds 3\n",
      "opponent-map.png", map);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(server.RequestsTo("/findMultiplayerEnemyV2CurrentEnemy").empty());
  const auto green = [](int r, int g, int b) { return g > 170 && r < 140 && b > 120 && b < 190; };
  const auto blue = [](int r, int g, int b) { return b > 220 && r < 130 && g > 150 && g < 200; };
  const auto magenta = [](int r, int g, int b) { return r > 180 && b > 170 && g < 110; };
  EXPECT_GT(map.Count(0, 0, 1280, 720, green), 300);
  EXPECT_GT(map.Count(0, 0, 1280, 720, blue), 300);
  EXPECT_GT(map.Count(0, 0, 1280, 720, magenta), 300);
}

}  // namespace
