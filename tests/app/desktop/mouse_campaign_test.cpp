// A campaign attack played in the desktop game with the mouse alone, as a player without a touch
// screen plays it: from the home the map, the enemy's territory, the question that the transport
// is not full, the attack button, the send widgets over the attack paths (one click a troop), the
// victory's result screen and its button home. Every press is the window system's own mouse
// event ("mouse-click X Y") at the centre of the widget's rect in the UI list of a dump taken just
// before; nothing is pressed directly. After the game has quit, the record holds the rewards the
// result screen showed and the conquered territory.
// The battle with the troops just sent is docs/screenshots/battle-sent-by-clicks.png
// (REDOUBT_KEEP_SCREENSHOTS=folder keeps a copy).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/app/desktop/desktop_shot.h"
#include "tests/support/piped_program.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

namespace {

using namespace battle_run_test;

// desktop_shot's screen, which the window fills: the dump's rects count from its bottom-left
// corner, the window's pixels from its top-left.
constexpr float kWindowHeight = 720;
// Real time a dump may take to come, a whole battle included.
constexpr int kBattleMs = 300000;
const std::string kDialog = "Canvas/ResultScreen/MainPanel/Dialog/";

// The UI list's first entry for an object at `path` that shows on the screen; nullptr when none.
const Json* OnScreen(const Json& dump, const std::string& path) {
  const auto list = dump.find("ui");
  if (list == dump.end() || !list->is_array()) return nullptr;
  for (const Json& entry : *list) {
    const Json rect = entry.value("rect", Json::array());
    if (entry.value("path", "") == path && rect.size() == 4 && rect[2].get<float>() > 0 && rect[3].get<float>() > 0)
      return &entry;
  }
  return nullptr;
}

class MouseCampaign : public ::testing::Test {
 protected:
  // Starts the desktop game on the campaign start with two level-0 Robots, who fall to the
  // Snipers, and five tanks at a high level, enough to outlast them on the way to the castle;
  // `extra` are more options. It runs the lines sent to it as they come.
  void Start(const std::vector<std::string>& extra) {
    desktop_shot::RequireDesktopGame();
    if (IsSkipped()) return;
    if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
    WriteStart(data.str(), work.str(), Json::array({0, 0, 3, 3, 3, 3, 3}),
               {{"levelOfTroop1", 0}, {"levelOfTroop4", 11}});
    if (HasFatalFailure()) return;
    std::vector<std::string> args = {"--data-dir", data.str(), "--config-dir", config.str(), "--script",
                                     "-",          "--dt",     "0.05",         "--seed",     "7"};
    args.insert(args.end(), extra.begin(), extra.end());
    game = std::make_unique<PipedProgram>(desktop_shot::DesktopGameCommand(args, 900), work.str());
    ASSERT_TRUE(game->started());
  }
  void Send(const std::string& line) { ASSERT_TRUE(game->SendLine(line)) << game->ErrorOutput(); }
  // The game's dump as of now, once the lines sent before it have run.
  Json Dump(int timeoutMs = PipedProgram::kDefaultTimeoutMs) {
    game->SendLine("dump -");
    const auto text = game->ReadUntilLine("--- end of dump", timeoutMs);
    EXPECT_TRUE(text) << game->ErrorOutput();
    return engine::ParseJson(text.value_or("")).value_or(Json::object());
  }
  // A mouse click at the centre of the object's rect on the screen, as the UI list shows it now.
  void ClickOn(const std::string& path) {
    const Json dump = Dump();
    const Json* entry = OnScreen(dump, path);
    ASSERT_TRUE(entry) << path << " does not show on the screen\n" << game->ErrorOutput();
    ASSERT_TRUE(entry->value("takesTap", false)) << path << " takes no tap";
    const Json& r = (*entry)["rect"];
    const float x = r[0].get<float>() + r[2].get<float>() / 2, y = r[1].get<float>() + r[3].get<float>() / 2;
    Send("mouse-click " + std::to_string(std::lround(x)) + " " + std::to_string(std::lround(kWindowHeight - y)));
  }
  // The troops a send button of the first widget on the screen has left to send; -1 when it does
  // not show.
  int Ready(const std::string& button) {
    const Json dump = Dump();
    const Json* count = OnScreen(dump, kWidget + button + "/Count");
    return count ? DigitsOf(count->value("text", "")) : -1;
  }
  // Clicks the send button once per troop of its kind; each click sends one.
  void SendAll(const std::string& button) {
    for (int ready = Ready(button); ready > 0;) {
      SCOPED_TRACE(button + " showing " + std::to_string(ready));
      ClickOn(kWidget + button);
      if (HasFatalFailure()) return;
      Send("seconds 1");
      const int after = Ready(button);
      ASSERT_EQ(after, ready - 1) << "a click at the send button's centre sends one troop";
      ready = after;
    }
  }
  // From the start to the troops sent, every press a mouse click.
  void PlayToTheTroopsSent() {
    Send("until-scene MainScene 10");
    Send("frames 5");
    for (const char* path : {"Canvas/MapButton", "Canvas/MapHolder/MapPanel/Picture/Territory3",
                             "Canvas/ModalDialog/MainPanel/Dialog/Btn1"}) {
      ClickOn(path);
      if (HasFatalFailure()) return;
      Send("frames 2");
    }
    Send("until-scene EnemyScene 10");
    Send("seconds 2");
    ClickOn("Canvas/BattleHud/AttackButton");
    if (HasFatalFailure()) return;
    Send("frames 2");
    EXPECT_EQ(Ready("SendTroop1"), 2);
    EXPECT_EQ(Ready("SendTroop4"), 5);
    SendAll("SendTroop1");
    if (HasFatalFailure()) return;
    SendAll("SendTroop4");
  }

  TempDir data, config, work;
  std::unique_ptr<PipedProgram> game;
};

TEST_F(MouseCampaign, AnAttackPlayedWithTheMouseAloneIsWonAndBooked) {
  Start({"--frames", "1"});  // should the input end early, one frame and out
  if (HasFatalFailure() || IsSkipped()) return;
  PlayToTheTroopsSent();
  if (HasFatalFailure()) return;
  Send("until-active Canvas/ResultScreen/MainPanel 120");
  Send("seconds 3");
  const Json result = Dump(kBattleMs);
  const auto shown = [&](const std::string& path) {
    const Json* entry = OnScreen(result, kDialog + path);
    return entry ? entry->value("text", "") : std::string();
  };
  const std::string victory = LanguageText("vdVictory");
  ASSERT_FALSE(victory.empty());
  ASSERT_EQ(shown("Header/Title"), victory);
  const int coins = DigitsOf(shown("RewardHolder/Coins/Count"));
  const int titanium = DigitsOf(shown("RewardHolder/Titanium/Count"));
  ASSERT_GE(coins, 0);
  ASSERT_GE(titanium, 0);
  ClickOn(kDialog + "Button");
  if (HasFatalFailure()) return;
  Send("until-scene MainScene 10");
  Send("seconds 3");
  Send("quit");
  game->CloseInput();
  ASSERT_EQ(game->Wait(), 0) << game->ErrorOutput();

  const Json record = Decipher(data.str() + "/UnknownSavedGame.dat");
  ExpectWinBooked(record, coins, titanium, data.str());
}

TEST_F(MouseCampaign, TheBattleWithTroopsSentByClicksIsDrawn) {
  const std::string png = work.str() + "/battle-sent-by-clicks.png";
  Start({"--screenshot", png, "--frames", "2"});
  if (HasFatalFailure() || IsSkipped()) return;
  PlayToTheTroopsSent();
  if (HasFatalFailure()) return;
  // The troops on their way; then the input ends, and the game draws two frames more and writes
  // the picture.
  Send("seconds 2");
  game->CloseInput();
  ASSERT_EQ(game->Wait(), 0) << game->ErrorOutput();
  desktop_shot::KeepCopy(png, "battle-sent-by-clicks.png");
  desktop_shot::Picture picture;
  ASSERT_TRUE(picture.Load(png));
  EXPECT_EQ(picture.width, 1280);
  EXPECT_EQ(picture.height, 720);
}

}  // namespace
