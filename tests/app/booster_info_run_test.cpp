// The real game run headless from a record whose home holds a level-0 Sniper and, 5.7 away, a
// level-0 Energy Booster (radius 9, +20 %): after the load a tap on the Sniper and its info button
// show its damage of 60 with the booster's +12.
//
// Screen points: the camera starts at (20, 30, -22), looking down at 45 degrees with a vertical
// field of view of 60 over 1280 x 720; the Sniper at (0, 4) shows at (314, 337).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"

using namespace testing_support;
using engine::Json;

namespace {

TEST(BoosterInfoRun, ALoadedSniperNearTheEnergyBoosterShowsItsBoostInItsInformation) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  Json record = core_home_test::FullRecord();
  record["Map"]["territoryInfo"][0]["towers"] =
      Json::array({core_home_test::TowerRecord(0, 0, 0, 4), core_home_test::TowerRecord(13, 0, 5.7, 4)});
  battle_run_test::Encipher(record, work.str(), data.str() + "/UnknownSavedGame.dat");
  if (HasFatalFailure()) return;
  const std::string script = work.str() + "/run.script", info = work.str() + "/info.json";
  std::ofstream(script) << "until-scene MainScene 10\n"
                           "frames 20\n"
                           "tap 314 337\n"
                           "seconds 1\n"
                           "click Canvas/CommandPanel/InfoBtn\n"
                           "frames 5\n"
                           "dump " +
                               info +
                               "\n"
                               "quit\n";
  ProcessResult r = RunHeadlessGame(data.str(), config.str(), script, {"--seed", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const Json dump = engine::ReadJsonFile(info, nullptr).value_or(Json::object());
  const std::string rows = "Canvas/InfoPanel/MainPanel/Dialog/Rows/";
  EXPECT_EQ(battle_run_test::Find(dump, "MainScene", "Canvas/InfoPanel/MainPanel/Dialog/Title").value("text", ""),
            "Sniper");
  const Json boost = battle_run_test::Find(dump, "MainScene", rows + "Damage/DamageBoost");
  EXPECT_TRUE(boost.value("active", false));
  EXPECT_EQ(boost.value("text", ""), "+12");
}

}  // namespace
