// An attack wave on the home base as a player sees it in the desktop game, from the fixture record
// of the headless wave runs (tests/fixtures/waves): dialog 6 announcing the wave, the wave under
// way with the game-speed panel, and the result screen of the defence held. The pictures are
// docs/screenshots/home-wave-dialog-6.png, home-wave-speed-panel.png and home-wave-defence-held.png.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/app/desktop/desktop_shot.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using desktop_shot::Picture;
using engine::Json;

namespace {

class HomeWavesScreenshot : public ::testing::Test {
 protected:
  // Runs the desktop game from the fixture start through the script lines and reads its last frame.
  void Shoot(const std::string& lines, const std::string& file, Picture& picture) {
    desktop_shot::RequireDesktopGame();
    if (IsSkipped()) return;
    if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
    ProcessResult enciphered = EncipherWithOpenssl((SourceDir() / "tests/fixtures/waves/home_record.json").string(),
                                                   data.str() + "/UnknownSavedGame.dat");
    ASSERT_EQ(enciphered.exitCode, 0) << enciphered.output;
    battle_run_test::Encipher(testing_support::KeysPastTutorials(), work.str(),
                              data.str() + "/UnknownSavedGameData.dat");
    const std::string png = work.str() + "/" + file;
    const std::string script = work.str() + "/shot.script";
    std::ofstream(script) << "until-scene MainScene 10\nseconds 2\n" + lines + "dump " + png + ".json\n";
    ProcessResult r =
        desktop_shot::RunDesktopGame({"--data-dir", data.str(), "--config-dir", config.str(), "--script", script,
                                      "--screenshot", png, "--frames", "2", "--dt", "0.05", "--seed", "7"},
                                     work.str(), 240);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    desktop_shot::KeepCopy(png, file);
    ASSERT_TRUE(picture.Load(png)) << r.output;
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    dump = engine::ReadJsonFile(png + ".json", nullptr).value_or(Json::object());
  }
  Json Shown(const std::string& path) const { return battle_run_test::Find(dump, "MainScene", path); }
  Json dump;
  TempDir data, config, work;
};

const std::string kDialog = "Canvas/ModalDialog/MainPanel/Dialog/";

TEST_F(HomeWavesScreenshot, Dialog6AnnouncesTheWave) {
  Picture picture;
  Shoot("", "home-wave-dialog-6.png", picture);
  if (HasFatalFailure() || IsSkipped()) return;
  EXPECT_EQ(Shown(kDialog + "Title").value("text", ""), battle_run_test::LanguageText("homeBaseAttPanTit"));
  EXPECT_EQ(Shown(kDialog + "Btn1/Text").value("text", ""), battle_run_test::LanguageText("homeBaseAttPanBtn"));
  EXPECT_FALSE(Shown(kDialog + "Btn2").value("active", true));
}

TEST_F(HomeWavesScreenshot, TheWaveRunsWithTheGameSpeedPanel) {
  Picture picture;
  Shoot("click " + kDialog + "Btn1\nseconds 9\n", "home-wave-speed-panel.png", picture);
  if (HasFatalFailure() || IsSkipped()) return;
  EXPECT_TRUE(Shown("Canvas/GameSpeedPanel").value("active", false));
  EXPECT_FALSE(Shown("Canvas/MapButton").value("active", true));
}

TEST_F(HomeWavesScreenshot, TheDefenceHeldShowsItsRewards) {
  Picture picture;
  Shoot("click " + kDialog + "Btn1\nuntil-active Canvas/ResultScreen/MainPanel 180\nseconds 3\n",
        "home-wave-defence-held.png", picture);
  if (HasFatalFailure() || IsSkipped()) return;
  const std::string result = "Canvas/ResultScreen/MainPanel/Dialog/";
  EXPECT_EQ(Shown(result + "Header/Title").value("text", ""), battle_run_test::LanguageText("vdVictory"));
  EXPECT_EQ(Shown(result + "UnitsTitle").value("text", ""), battle_run_test::LanguageText("vdUnitsDest"));
}

}  // namespace
