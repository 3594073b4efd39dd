// The real game run headless through one attack of the campaign: from the home scene the player
// opens the map, attacks an enemy base held by two level-0 Snipers, presses the attack button and
// sends his loaded troops from a send widget. Won: one of them reaches the castle, the result
// screen shows the victory and its button goes home, where the wallet holds the rewards, the
// territory is conquered, its base file remembers the experience it was conquered at, and the
// troops lost on the way are gone from the loaded troops. Lost: every troop falls, the defeat
// screen follows, and back home nothing is paid, the territory stays the enemy's and the fallen
// troops are gone.
#include <gtest/gtest.h>

#include <algorithm>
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

using namespace battle_run_test;

const std::string kDialog = "Canvas/ResultScreen/MainPanel/Dialog/";

class BattleCampaignRun : public ::testing::Test {
 protected:
  // Runs the attack: the send buttons pressed in turn a second apart, then the result screen
  // awaited and its button pressed; the result screen's dump is kept in `result`.
  void RunAttack(const std::vector<std::string>& sendButtons) {
    std::string lines = std::string(kToTheAttack) + "dump " + work.str() + "/attack.json\n";
    for (const std::string& button : sendButtons) lines += "click " + kWidget + button + "\nseconds 1\n";
    const std::string tail[] = {"until-active Canvas/ResultScreen/MainPanel 120",
                                "seconds 3",
                                "dump " + work.str() + "/result.json",
                                "click " + kDialog + "Button",
                                "until-scene MainScene 10",
                                "seconds 3",
                                "quit"};
    for (const std::string& line : tail) lines += line + "\n";
    const std::string script = work.str() + "/run.script";
    std::ofstream(script) << lines;
    ProcessResult r = RunHeadlessGame(data.str(), config.str(), script, {"--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Json attack = engine::ReadJsonFile(work.str() + "/attack.json", nullptr).value_or(Json::object());
    EXPECT_EQ(Find(attack, "EnemyScene", "Canvas/BattleHud/AttackButton").value("active", true), false);
    result = engine::ReadJsonFile(work.str() + "/result.json", nullptr).value_or(Json::object());
    record = Decipher(data.str() + "/UnknownSavedGame.dat");
  }
  std::string Shown(const std::string& path) const {
    return Find(result, "EnemyScene", kDialog + path).value("text", "");
  }
  // The units of a kind the result screen counts as lost (its item hidden: none).
  int Lost(const char* item) const {
    return std::max(0, ShownNumber(Find(result, "EnemyScene", kDialog + "UnitsHolder/" + item + "/Count")));
  }
  // The log lines of the battle, up to the result screen, that carry the identifier.
  long LogCount(const char* id) const {
    const Json log = result.value("log", Json::array());
    return std::count_if(log.begin(), log.end(), [id](const Json& entry) {
      return entry.value("message", std::string()).find(id) != std::string::npos;
    });
  }
  // The loaded troops of a kind in the record.
  long Loaded(int kind) const {
    const Json loaded = record.value("/TroopFactory/outTroops"_json_pointer, Json::array());
    return std::count(loaded.begin(), loaded.end(), Json(kind));
  }

  TempDir data, config, work;
  Json result, record;
};

TEST_F(BattleCampaignRun, AnAttackWonAtTheCastleBooksItsRewardsAndConquersTheTerritory) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  // Two level-0 Robots, who fall to the Snipers, and five tanks at a high level, enough to outlast
  // them on the way to the castle.
  WriteStart(data.str(), work.str(), Json::array({0, 0, 3, 3, 3, 3, 3}), {{"levelOfTroop1", 0}, {"levelOfTroop4", 11}});
  RunAttack({"SendTroop1", "SendTroop1", "SendTroop4", "SendTroop4", "SendTroop4", "SendTroop4", "SendTroop4"});
  if (HasFatalFailure()) return;

  const std::string victory = LanguageText("vdVictory");
  ASSERT_FALSE(victory.empty());
  EXPECT_EQ(Shown("Header/Title"), victory);
  const int coins = ShownNumber(Find(result, "EnemyScene", kDialog + "RewardHolder/Coins/Count"));
  const int titanium = ShownNumber(Find(result, "EnemyScene", kDialog + "RewardHolder/Titanium/Count"));
  ASSERT_GE(coins, 0);
  ASSERT_GE(titanium, 0);
  // The territory's full parts and power-cell rewards are paid whole; coins and titanium by the
  // share of the base destroyed, as the result screen showed them.
  ExpectWinBooked(record, coins, titanium, data.str());
  // Every troop that fell on the way is gone from the loaded troops; the others stay.
  EXPECT_GT(Lost("Troop1"), 0);
  EXPECT_EQ(Loaded(0), 2 - Lost("Troop1"));
  EXPECT_EQ(Loaded(3), 5 - Lost("Troop4"));
  // The first attack's lessons reach the scene's tutorial controller: none is reported missing.
  EXPECT_EQ(LogCount("uzUQSBApwx"), 0);
  EXPECT_EQ(LogCount("3rkkASiqxj"), 0);
  EXPECT_EQ(LogCount("6vtkkdOkmB"), 0);
}

TEST_F(BattleCampaignRun, AnAttackWhoseTroopsAllFallPaysNothingAndRemovesThem) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  WriteStart(data.str(), work.str(), Json::array({0, 0}), {{"levelOfTroop1", 0}});
  RunAttack({"SendTroop1", "SendTroop1"});
  if (HasFatalFailure()) return;

  const std::string defeat = LanguageText("vdDefeat");
  ASSERT_FALSE(defeat.empty());
  EXPECT_EQ(Shown("Header/Title"), defeat);
  EXPECT_EQ(Shown("UnitsHolder/Troop1/Count"), "2");
  EXPECT_EQ(record.value("/Map/territoryInfo/3/status"_json_pointer, -1), 1) << "still the enemy's";
  EXPECT_EQ(record.value("/Resources/Coins"_json_pointer, Json()), 100);
  EXPECT_EQ(record.value("/Resources/Titanium"_json_pointer, Json()), 400);
  EXPECT_EQ(record.value("/Resources/Parts"_json_pointer, Json()), 9);
  EXPECT_EQ(record.value("/Resources/Diamonds"_json_pointer, Json()), 30);
  EXPECT_EQ(record.value("/TroopFactory/outTroops"_json_pointer, Json()), Json::array());
  const Json base = engine::ReadJsonFile(BaseCopy(data.str()), nullptr).value_or(Json::object());
  EXPECT_EQ(base.value("LastExp", Json()), 0);
}

}  // namespace
