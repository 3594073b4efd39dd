// Coins collected from the Teleport fly to the resource bar, as a player sees it in the desktop
// game: the home base of the wave fixture record (tests/fixtures/waves) with no wave due, its
// Teleport full after the time away, tapped. The picture is docs/screenshots/coins-flying-to-bar.png.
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

TEST(CoinsFlyingScreenshot, TappingAFullTeleportSendsItsCoinsToTheBar) {
  desktop_shot::RequireDesktopGame();
  if (IsSkipped()) return;
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  Json record = engine::ReadJsonFile((SourceDir() / "tests/fixtures/waves/home_record.json").string(), nullptr)
                    .value_or(Json::object());
  record["TimeManager"]["LeftTimerOfBaseAttacks"] = 1e9;  // no wave while the coins fly
  const std::string plain = work.str() + "/home_record.json";
  std::ofstream(plain) << record.dump();
  ProcessResult enciphered = EncipherWithOpenssl(plain, data.str() + "/UnknownSavedGame.dat");
  ASSERT_EQ(enciphered.exitCode, 0) << enciphered.output;
  battle_run_test::Encipher(
      {{"stringList", Json::object()}, {"intList", {{"Tutorial6Done", 1}}}, {"floatList", Json::object()}}, work.str(),
      data.str() + "/UnknownSavedGameData.dat");

  const std::string png = work.str() + "/coins-flying-to-bar.png";
  const std::string script = work.str() + "/shot.script";
  // The Teleport stands above the screen's middle as the camera first looks.
  std::ofstream(script) << "until-scene MainScene 10\nseconds 2\nmouse-click 640 192\nframes 24\ndump " + png +
                               ".json\n";
  ProcessResult r =
      desktop_shot::RunDesktopGame({"--data-dir", data.str(), "--config-dir", config.str(), "--script", script,
                                    "--screenshot", png, "--frames", "2", "--dt", "0.05", "--seed", "7"},
                                   work.str(), 240);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  desktop_shot::KeepCopy(png, "coins-flying-to-bar.png");
  Picture picture;
  ASSERT_TRUE(picture.Load(png)) << r.output;
  const std::string dump = engine::ReadJsonFile(png + ".json", nullptr).value_or(Json::object()).dump();
  size_t pieces = 0;
  for (size_t at = dump.find("Coin3dParticle(Clone)"); at != std::string::npos;
       at = dump.find("Coin3dParticle(Clone)", at + 1))
    ++pieces;
  EXPECT_GT(pieces, 0u) << "coins on their way to the bar";
}

}  // namespace
