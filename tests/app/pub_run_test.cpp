// The real game run headless from a fixture record (tests/fixtures/pub: the home base of
// tests/fixtures/army with Zad Ara's territory, Territory20, conquered): a tap on the pub opens the
// heroes menu, where Zad Ara has been unlocked at level 1; she is selected and her upgrade to level 2
// started (600 s for 2,000 coins); the game quits. The next run starts after the upgrade's time: it
// completes in the first frame with the pub, and the record holds her new level, selected.
//
// Screen point: the camera starts at (20, 30, -22), looking down at 45 degrees with a vertical field
// of view of 60 over 1280 x 720; the pub's body at (6, 1.4, 22) shows at (470, 492). The tap flies
// the camera until the pub is in the middle of the view.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/dump_lookup.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using dump_lookup::TextInDump;
using engine::Json;

namespace {

TEST(PubRun, ZadAraUnlockedSelectedAndUpgradedAtThePubKeepsHerLevelAcrossARestart) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  ProcessResult enciphered = EncipherWithOpenssl((SourceDir() / "tests/fixtures/pub/home_record.json").string(),
                                                 data.str() + "/UnknownSavedGame.dat");
  ASSERT_EQ(enciphered.exitCode, 0) << enciphered.output;
  // The hero's story tutorial is not this run's subject.
  std::ofstream(work.str() + "/keys.json") << KeysPastTutorials().dump();
  enciphered = EncipherWithOpenssl(work.str() + "/keys.json", data.str() + "/UnknownSavedGameData.dat");
  ASSERT_EQ(enciphered.exitCode, 0) << enciphered.output;

  const std::string menu = "Canvas/HeroesMenu/Menu/Dialog/", panel = "Canvas/HeroesMenu/HeroPanel/Dialog/";
  const std::string script = work.str() + "/run.script", opened = work.str() + "/opened.json",
                    upgrading = work.str() + "/upgrading.json";
  std::ofstream(script) << "until-scene MainScene 10\n"
                           "frames 20\n"
                           "tap 470 492\n"
                           "seconds 2\n"
                           "dump "
                        << opened << "\n"
                        << "click-text Select\n"
                           "click "
                        << menu << "Row1/UpgradeBtn\n"
                        << "click " << panel << "Start/UpgradeBtn\n"
                        << "seconds 1\n"
                           "click "
                        << panel
                        << "CloseBtn\n"
                           "tap 640 360\n"
                           "seconds 2\n"
                           "click "
                        << menu << "Row1/UpgradeBtn\n"
                        << "dump " << upgrading << "\n"
                        << "quit\n";
  ProcessResult r = RunHeadlessGame(data.str(), config.str(), script);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(TextInDump(opened, menu + "Row1/Level"), "Level 1");
  EXPECT_EQ(TextInDump(opened, menu + "Row0/Level"), "Locked");
  // The device clock stands still in the runner: the whole 600 s are left, 5 power cells at 120 s each.
  EXPECT_EQ(TextInDump(upgrading, panel + "Running/Line"), "Upgrading Zad Ara to level 2. 10M ");
  EXPECT_EQ(TextInDump(upgrading, panel + "Running/FinishBtn/Price"), "5");

  const Json first = UnknownPlayersRecord(data.str());
  EXPECT_EQ(first["Resources"]["Coins"], 5000 - 2000);
  EXPECT_EQ(first["PubManager"]["SelectedHero"], 1);
  EXPECT_EQ(first["PubManager"]["IsUpgrading"], true);
  EXPECT_EQ(first["PubManager"]["HeroUpgradeStuff"], "h1");
  EXPECT_EQ(first["PubManager"]["Hero1"]["Level"], 1);
  const int experience = first["ExpManager"]["ExpPoints"].get<int>();

  std::ofstream(script) << "clock +700\n"
                           "until-scene MainScene 10\n"
                           "frames 5\n"
                           "quit\n";
  r = RunHeadlessGame(data.str(), config.str(), script);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Json second = UnknownPlayersRecord(data.str());
  EXPECT_EQ(second["PubManager"]["IsUpgrading"], false);
  EXPECT_EQ(second["PubManager"]["Hero1"]["Level"], 2);
  EXPECT_EQ(second["PubManager"]["SelectedHero"], 1);
  // The load counts the levels held (Zad Ara's level 1: 20), the upgrade adds level 2's 26.
  EXPECT_EQ(second["ExpManager"]["ExpPoints"], experience + 20 + 26);
}

}  // namespace
