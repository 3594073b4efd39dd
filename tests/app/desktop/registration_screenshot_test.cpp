// The registration panel, the waiting notice and the save-progress dialogue as a player sees
// them in the desktop game, against the loopback game server: an "Unknown" player who has
// collected the start-up chest checks a name (docs/screenshots/registration-available.png); a
// player the start-up did not sign in is offered the backup at his experience
// (save-progress-dialogue.png) and presses it, which shows the waiting notice while the sign-in
// runs (waiting-notice.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/json.h"
#include "tests/app/desktop/desktop_shot.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/game_server.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

namespace {

class RegistrationScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_shot::RequireDesktopGame();
    if (IsSkipped()) return;
    if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
    server.AddAccount({"head.body.sig", "acct-1", "ann@example.org"});
    Json record = core_home_test::FullRecord();
    record["Map"]["territoryInfo"][0]["towers"] = Json::array({core_home_test::TowerRecord(6, 0, 10, 10)});
    Encipher(record, data.str() + "/UnknownSavedGame.dat");
  }
  void Encipher(const Json& j, const std::string& out) {
    std::ofstream(work.str() + "/plain.json") << j.dump();
    ProcessResult r = EncipherWithOpenssl(work.str() + "/plain.json", out);
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  // Runs the desktop game signed in or not, with the script, and loads its picture.
  void Shoot(bool signedIn, const std::string& script, const std::string& name, desktop_shot::Picture& picture) {
    const std::string settings = work.str() + "/settings.json";
    std::ofstream(settings) << R"({"serverUrl": ")" << server.baseUrl() << R"(")"
                            << (signedIn
                                    ? R"(, "gameServices": {"email": "ann@example.org", "idToken": "head.body.sig"})"
                                    : "")
                            << "}";
    std::ofstream(work.str() + "/run.script") << script;
    const std::string png = work.str() + "/" + name;
    ProcessResult r = desktop_shot::RunDesktopGame(
        {"--assets", AssetsDir().string(), "--data-dir", data.str(), "--config-dir", config.str(), "--settings",
         settings, "--script", work.str() + "/run.script", "--screenshot", png, "--frames", "1"},
        work.str(), 180);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    desktop_shot::KeepCopy(png, name);
    ASSERT_TRUE(picture.Load(png)) << r.output;
  }

  LoopbackGameServer server;
  TempDir data, config, work;
};

const auto kWhite = [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; };
const auto kGreen = [](int r, int g, int b) { return g > r + 40 && g > b + 20; };
const auto kYellow = [](int r, int g, int b) { return r > 200 && g > 190 && b < 160; };

TEST_F(RegistrationScreenshot, ANameFoundAvailableShowsTheRegisterButton) {
  if (IsSkipped()) return;
  Encipher({{"stringList", Json::object()},
            {"intList", {{"StartUpRewChest", 2}, {"Tutorial6Done", 1}}},
            {"floatList", Json::object()}},
           data.str() + "/UnknownSavedGameData.dat");
  const std::string panel = "Canvas/RegistrationPanel/Dialog/";
  desktop_shot::Picture picture;
  Shoot(true,
        "until-scene MainScene 30\nuntil-active " + panel + "NameInput 20\nseconds 1\nclick " + panel +
            "NameInput\ntype Ann\nclick " + panel + "RegisterButton\nseconds 1\n",
        "registration-available.png", picture);
  if (HasFatalFailure()) return;
  EXPECT_EQ(server.RequestsTo("/checkAvailability").size(), 1u);
  EXPECT_TRUE(server.RequestsTo("/newUser").empty());
  EXPECT_GT(picture.Count(510, 475, 770, 535, kGreen), 8000) << "the button";
  EXPECT_GT(picture.Count(300, 390, 980, 450, kYellow), 200) << "the result line";
  EXPECT_GT(picture.Count(435, 330, 600, 365, kWhite), 60) << "the name in the field";
}

TEST_F(RegistrationScreenshot, TheBackupIsOfferedAndShowsTheWaitingNoticeWhileItSignsIn) {
  if (IsSkipped()) return;
  desktop_shot::Picture dialogue;
  // The banner of a newly unlocked building goes first.
  Shoot(false, "until-scene MainScene 30\nuntil-active Canvas/SaveProgressDialogue/Dialog/SignInButton 20\nseconds 8\n",
        "save-progress-dialogue.png", dialogue);
  if (HasFatalFailure()) return;
  EXPECT_GT(dialogue.Count(510, 455, 770, 515, kGreen), 8000) << "the sign-in button";
  EXPECT_GT(dialogue.Count(380, 190, 900, 250, kWhite), 300) << "the title, clear of the banner";

  // The offer is made once per threshold: the second start goes without the first one's marks.
  std::filesystem::remove(data.path() / "UnknownSavedGameData.dat");
  desktop_shot::Picture notice;
  Shoot(false,
        "until-scene MainScene 30\nuntil-active Canvas/SaveProgressDialogue/Dialog/SignInButton 20\nseconds 1\n"
        "click Canvas/SaveProgressDialogue/Dialog/SignInButton\nseconds 2\n",
        "waiting-notice.png", notice);
  if (HasFatalFailure()) return;
  EXPECT_GT(notice.Count(200, 300, 1080, 420, kWhite), 300) << "the notice's text";
}

}  // namespace
