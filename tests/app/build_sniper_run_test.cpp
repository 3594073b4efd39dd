// The real game run headless: a player whose home holds a Teleport builds a Sniper from the build
// menu; the quit's record holds the Sniper under work; the next run resumes its job, the device
// clock is moved past its end while the game is away, and the record holds the finished Sniper at
// its first level.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

namespace {

// The record of a player whose home holds a Teleport and nothing else, enciphered as the game
// stores it.
void WriteStartRecord(const std::string& dataDir, const std::string& workDir) {
  Json record = core_home_test::FullRecord();
  record["Map"]["territoryInfo"][0]["towers"] = Json::array({core_home_test::TowerRecord(6, 0, 10, 10)});
  // Territory 1, conquered, unlocks the first Sniper.
  record["Map"]["territoryInfo"].push_back(core_home_test::TerritoryRecord(1, 2, "Dedirirov", true));
  std::ofstream(workDir + "/record.json") << record.dump();
  ProcessResult r = EncipherWithOpenssl(workDir + "/record.json", dataDir + "/UnknownSavedGame.dat");
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

// The home records of that object name.
std::vector<Json> TowersNamed(const Json& record, const std::string& name) {
  std::vector<Json> found;
  const Json towers = record.value("/Map/territoryInfo/0/towers"_json_pointer, Json::array());
  for (const Json& tower : towers)
    if (tower.value("name", std::string()) == name) found.push_back(tower);
  return found;
}

TEST(BuildSniperRun, SniperBuiltFromTheMenuIsRecordedAtItsFirstLevelOnceTheMovedClockEndsItsJob) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  WriteStartRecord(data.str(), work.str());
  const std::string script = work.str() + "/run.script";
  auto run = [&] { return RunHeadlessGame(data.str(), config.str(), script); };

  std::ofstream(script) << "until-scene MainScene 10\n"
                           "frames 5\n"
                           "click Canvas/BuildButton\n"
                           "frames 2\n"
                           "click Canvas/BuildMenuHolder/BuildMenu/Dialog/Rows/Row1\n"
                           "seconds 2\n"
                           "quit\n";
  ProcessResult r = run();
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Json underWork = UnknownPlayersRecord(data.str());
  EXPECT_EQ(underWork.value("/Resources/Titanium"_json_pointer, Json()), 400 - 60) << "the first-build price";
  ASSERT_EQ(TowersNamed(underWork, "Tower 1").size(), 1u) << underWork.dump();
  const Json sniper = TowersNamed(underWork, "Tower 1")[0];
  EXPECT_EQ(sniper["Upgrading"], true) << "saved while under work";
  EXPECT_EQ(sniper["UpgfirstBuild"], true);
  EXPECT_EQ(sniper["level"], 0);

  // The next run resumes the job from the record; the clock moves past its end while the game is
  // away.
  std::ofstream(script) << "until-scene MainScene 10\n"
                           "frames 5\n"
                           "focus lost\n"
                           "clock +60\n"
                           "focus gained\n"
                           "frames 5\n"
                           "quit\n";
  r = run();
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Json built = UnknownPlayersRecord(data.str());
  ASSERT_EQ(TowersNamed(built, "Tower 1").size(), 1u) << built.dump();
  EXPECT_EQ(TowersNamed(built, "Tower 1")[0]["Upgrading"], false);
  EXPECT_EQ(TowersNamed(built, "Tower 1")[0]["UpgfirstBuild"], false);
  EXPECT_EQ(TowersNamed(built, "Tower 1")[0]["level"], 0) << "the first level, shown as level 1";
  EXPECT_EQ(built.value("/Resources/Titanium"_json_pointer, Json()), 400 - 60) << "nothing charged again";
}

}  // namespace
