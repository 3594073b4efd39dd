// The real game run headless through attack waves on the home base, from a fixture record
// (tests/fixtures/waves: four defenders beside the Teleport, 1,299 coins and 99 titanium, the
// waves' timer half a second short of a check whose chance is above 0.99) with the main tutorial
// done and a fixed seed. Dialog 6 announces the wave; its button, pressed where it is drawn, starts
// it: the first group is sent block by block and falls to the defenders, the rewards are booked,
// "Under Attack" is 0 again and the base stands rebuilt. A second wave on a base without
// defenders reaches the castle and takes 20 per full 100. A game left during a wave keeps the
// record saved as the wave began and "Under Attack" 1; the next start takes the penalty in
// dialog 8.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

namespace {

using battle_run_test::Decipher;
using battle_run_test::Encipher;
using battle_run_test::Find;
using battle_run_test::LanguageText;
using battle_run_test::ShownNumber;

const std::string kDialog = "Canvas/ModalDialog/MainPanel/Dialog/";
const std::string kResult = "Canvas/ResultScreen/MainPanel/Dialog/";
constexpr double kCheckDueSoon = 29399.5;

class HomeWavesRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
    ProcessResult r = EncipherWithOpenssl((SourceDir() / "tests/fixtures/waves/home_record.json").string(),
                                          data.str() + "/UnknownSavedGame.dat");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Encipher({{"stringList", Json::object()}, {"intList", {{"Tutorial6Done", 1}}}, {"floatList", Json::object()}},
             work.str(), data.str() + "/UnknownSavedGameData.dat");
  }
  // Runs the lines after the start; the dumps go to the work folder under their names.
  void Run(const std::vector<std::string>& lines) {
    std::string text = "until-scene MainScene 10\n";
    for (const std::string& line : lines) text += line + "\n";
    text += "quit\n";
    std::ofstream(work.str() + "/run.script") << text;
    ProcessResult r = RunHeadlessGame(data.str(), config.str(), work.str() + "/run.script", {"--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  std::string Dump(const std::string& name) const { return "dump " + work.str() + "/" + name + ".json"; }
  Json Dumped(const std::string& name) const {
    return engine::ReadJsonFile(work.str() + "/" + name + ".json", nullptr).value_or(Json::object());
  }
  std::string Text(const std::string& dump, const std::string& path) const {
    return Find(Dumped(dump), "MainScene", path).value("text", std::string());
  }
  Json Record() const { return Decipher(data.str() + "/UnknownSavedGame.dat"); }
  int UnderAttack() const {
    return Decipher(data.str() + "/UnknownSavedGameData.dat").value("/intList/Under Attack"_json_pointer, -1);
  }
  // The record with only the Teleport standing and the waves' check due again.
  void WithoutDefenders() {
    Json record = Record();
    Json& towers = record["Map"]["territoryInfo"][0]["towers"];
    Json kept = Json::array();
    for (const Json& tower : towers)
      if (tower.value("towerType", -1) == 6) kept.push_back(tower);
    towers = kept;
    record["TimeManager"]["LeftTimerOfBaseAttacks"] = kCheckDueSoon;
    Encipher(record, work.str(), data.str() + "/UnknownSavedGame.dat");
  }

  TempDir data, config, work;
};

TEST_F(HomeWavesRun, AnnouncedWaveHeldByTheDefendersPaysItsRewardsAndALaterOneReachesTheCastle) {
  Run({"seconds 2", Dump("announced"), "click " + kDialog + "Btn1", "seconds 5", Dump("wave"),
       "until-active Canvas/ResultScreen/MainPanel 180", "seconds 2", Dump("held"), "click " + kResult + "Button",
       "seconds 1"});
  if (HasFatalFailure()) return;
  EXPECT_EQ(Text("announced", kDialog + "Title"), LanguageText("homeBaseAttPanTit"));
  EXPECT_EQ(Text("announced", kDialog + "Desc"), LanguageText("homeBaseAttPanDesc"));
  EXPECT_EQ(Text("announced", kDialog + "Btn1/Text"), LanguageText("homeBaseAttPanBtn"));
  EXPECT_EQ(Find(Dumped("wave"), "MainScene", "Canvas/GameSpeedPanel").value("active", false), true);
  EXPECT_EQ(Find(Dumped("wave"), "MainScene", "Canvas/MapButton").value("active", true), false);

  EXPECT_EQ(Text("held", kResult + "Header/Title"), LanguageText("vdVictory"));
  EXPECT_EQ(Text("held", kResult + "UnitsTitle"), LanguageText("vdUnitsDest"));
  // The group the experience of the four defenders chose, all of it destroyed, and its rewards.
  EXPECT_GT(ShownNumber(Find(Dumped("held"), "MainScene", kResult + "UnitsHolder/Troop1/Count")), 0);
  const int coins = ShownNumber(Find(Dumped("held"), "MainScene", kResult + "RewardHolder/Coins/Count"));
  const int titanium = ShownNumber(Find(Dumped("held"), "MainScene", kResult + "RewardHolder/Titanium/Count"));
  EXPECT_GT(coins, 0);
  EXPECT_GT(titanium, 0);
  const Json held = Record();
  EXPECT_EQ(held.value("/Resources/Coins"_json_pointer, Json()), 1299 + coins);
  EXPECT_EQ(held.value("/Resources/Titanium"_json_pointer, Json()), 99 + titanium);
  EXPECT_EQ(held["Map"]["territoryInfo"][0]["towers"].size(), 5u) << "the base stands rebuilt";
  EXPECT_EQ(UnderAttack(), 0);

  // The next wave finds only the Teleport.
  WithoutDefenders();
  const int before = held.value("/Resources/Coins"_json_pointer, 0);
  const int titaniumBefore = held.value("/Resources/Titanium"_json_pointer, 0);
  Run({"seconds 2", "click " + kDialog + "Btn1", "until-active Canvas/ResultScreen/MainPanel 240", "seconds 2",
       Dump("lost"), "click " + kResult + "Button", "seconds 1"});
  if (HasFatalFailure()) return;
  EXPECT_EQ(Text("lost", kResult + "Header/Title"), LanguageText("vdDefeat"));
  const Json lost = Record();
  EXPECT_EQ(lost.value("/Resources/Coins"_json_pointer, Json()), before - before / 100 * 20);
  EXPECT_EQ(lost.value("/Resources/Titanium"_json_pointer, Json()), titaniumBefore - titaniumBefore / 100 * 20);
  EXPECT_EQ(UnderAttack(), 0);
}

TEST_F(HomeWavesRun, AGameLeftDuringAWaveKeepsItsRecordAndTheRestartTakesThePenaltyInDialog8) {
  Run({"seconds 2", "click " + kDialog + "Btn1", "seconds 6", Dump("sending")});
  if (HasFatalFailure()) return;
  const Json kept = Record();
  EXPECT_EQ(kept.value("/Resources/Coins"_json_pointer, Json()), 1299) << "the record saved as the wave began";
  EXPECT_EQ(kept["Map"]["territoryInfo"][0]["towers"].size(), 5u);
  EXPECT_EQ(UnderAttack(), 1);

  Run({"seconds 2", Dump("restart")});
  if (HasFatalFailure()) return;
  EXPECT_EQ(Text("restart", kDialog + "Title"), LanguageText("noDefend"));
  EXPECT_EQ(Record().value("/Resources/Coins"_json_pointer, Json()), 1299 - 240);
  EXPECT_EQ(Record().value("/Resources/Titanium"_json_pointer, Json()), 99);
  EXPECT_EQ(UnderAttack(), 0);
}

}  // namespace
