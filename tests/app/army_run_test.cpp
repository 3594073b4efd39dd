// The real game run headless from a fixture record (tests/fixtures/army: a home base with its
// Teleport, 5,000 coins, an empty factory and one Scorpspider loaded): three Robots are ordered,
// the clock moves while the game is away, two Robots are loaded, a factory step is bought and a
// Robot upgrade started; the game quits. The next run starts after the upgrade's time: the Robot's
// level and the experience rose, and the third Robot was caught up while the game was closed.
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

// The record deciphered by the openssl command line, not by the game's own code.
ProcessResult RunGame(const TempDir& data, const TempDir& config, const std::string& script) {
  return RunHeadlessGame(data.str(), config.str(), script);
}

TEST(ArmyRun, OrdersLoadsACapacityStepAndARobotUpgradeSurviveARestart) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  ProcessResult enciphered = EncipherWithOpenssl((SourceDir() / "tests/fixtures/army/home_record.json").string(),
                                                 data.str() + "/UnknownSavedGame.dat");
  ASSERT_EQ(enciphered.exitCode, 0) << enciphered.output;

  const std::string menus = "Canvas/ArmyMenus/", factoryRows = menus + "FactoryMenu/Window/";
  const std::string script = work.str() + "/run.script", produced = work.str() + "/produced.json";
  std::ofstream(script) << "until-scene MainScene 10\n"
                           "frames 5\n"
                           "click "
                        << menus << "FactoryButton\n"
                        << "click " << factoryRows << "Row0/ProduceBtn\n"
                        << "click " << factoryRows << "Row0/ProduceBtn\n"
                        << "click " << factoryRows
                        << "Row0/ProduceBtn\n"
                        // 50 s away: two Robots of 20 s are done, the third has 10 s left.
                        << "focus lost\n"
                           "clock +50\n"
                           "focus gained\n"
                           "frames 5\n"
                           "dump "
                        << produced << "\n"
                        << "click " << factoryRows << "LoadTab\n"
                        << "click " << menus << "LoadMenu/Window/Row0/AddBtn\n"
                        << "click " << menus << "LoadMenu/Window/Row0/AddBtn\n"
                        << "click " << menus << "LoadMenu/Window/FactoryTab\n"
                        << "click " << factoryRows << "CapacityBtn\n"
                        << "click " << menus << "CapacityPanel/MainPanel/Dialog/BuyBtn\n"
                        << "click " << factoryRows
                        << "CloseBtn\n"
                        // The Robot's upgrade: 300 s for 500 coins.
                        << "click Canvas/TroopMenu/OpenButton\n"
                           "click Canvas/TroopMenu/MainPanel/Dialog/Card0\n"
                           "click Canvas/UpgradePanel/MainPanel/Dialog/StartButton\n"
                           "seconds 1\n"
                           "quit\n";
  ProcessResult r = RunGame(data, config, script);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(TextInDump(produced, factoryRows + "Row0/Ready/Value"), "2");
  EXPECT_EQ(TextInDump(produced, factoryRows + "Row0/Queue/Value"), "1");
  EXPECT_EQ(TextInDump(produced, factoryRows + "Capacity"), "Factory: 2/30");

  const Json first = UnknownPlayersRecord(data.str());
  const Json factory = first["TroopFactory"];
  EXPECT_EQ(factory["queueTroops"], Json::array({0}));
  EXPECT_EQ(factory["readyTroops"], Json::array());
  EXPECT_EQ(factory["outTroops"], Json::array({1, 0, 0}));
  // Less the game time the taps after the focus came back took (two frames each) and the last second.
  EXPECT_NEAR(factory["inProgressTroopLeftTime"].get<double>(), 10, 2);
  EXPECT_EQ(factory["maxFactoryCapacity"], 35);
  EXPECT_EQ(factory["maxLoadCapacity"], 20);
  EXPECT_EQ(factory["TroopBeingUpgraded"], 1) << "the Robot's upgrade runs";
  EXPECT_EQ(first["Resources"]["Coins"], 5000 - 3 * 40 - 1000 - 500);
  EXPECT_EQ(first["warriorManager"]["levelOfTroop1"], 0);
  const int experience = first["ExpManager"]["ExpPoints"].get<int>();

  // Restarted after the upgrade's time.
  std::ofstream(script) << "clock +400\n"
                           "until-scene MainScene 10\n"
                           "frames 5\n"
                           "quit\n";
  r = RunGame(data, config, script);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Json second = UnknownPlayersRecord(data.str());
  EXPECT_EQ(second["TroopFactory"]["queueTroops"], Json::array());
  EXPECT_EQ(second["TroopFactory"]["readyTroops"], Json::array({0})) << "caught up while the game was closed";
  EXPECT_EQ(second["TroopFactory"]["outTroops"], Json::array({1, 0, 0}));
  EXPECT_EQ(second["TroopFactory"]["maxFactoryCapacity"], 35);
  EXPECT_EQ(second["TroopFactory"]["TroopBeingUpgraded"], 0);
  EXPECT_EQ(second["warriorManager"]["levelOfTroop1"], 1);
  EXPECT_EQ(second["ExpManager"]["ExpPoints"], experience + 10) << "the Robot's first upgrade gives 10";
}

}  // namespace
