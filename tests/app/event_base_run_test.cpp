// The real game run headless through the event base: the player buys Territory4, whose window
// opens at once, attacks it through the event's question (dialog 14), wins two stages with one
// army, and gives up in the third (dialog 15). Back home the two stages' sums are in the wallet and
// the window is locked again, from the moment of the return, for 64800 s.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/date_time.h"
#include "engine/services/json.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"

using namespace testing_support;
using namespace battle_run_test;
using engine::Json;

namespace {

const std::string kPicture = "Canvas/MapHolder/MapPanel/Picture/";
const std::string kHud = "Canvas/BattleHud/";
const std::string kResult = "Canvas/ResultScreen/MainPanel/";
const std::string kDialog = "Canvas/ModalDialog/MainPanel/Dialog/";

// One stage fought to its result screen, whose dump is kept, and its button pressed.
std::string FightStage(const std::string& work, int stage) {
  return "until-active " + kResult + " 150\n" + "seconds 3\n" + "dump " + work + "/result" + std::to_string(stage) +
         ".json\n" + "click " + kResult + "Dialog/Button\n" + "seconds 8\n" + "dump " + work + "/stage" +
         std::to_string(stage + 1) + ".json\n";
}

TEST(EventBaseRun, TwoWonStagesAndAGiveUpBookTheirSumsAndLockTheWindow) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  // Territory4 for sale (2,300 coins); five tanks at a high level carry the stages. A Gold Stock
  // and a Titanium Stock give the wallet room for the rewards.
  Json start = map_dialog_test::CampaignRecord({}, 5000);
  start["Map"]["territoryInfo"][0]["towers"] =
      Json::array({core_home_test::TowerRecord(6, 0, 10, 10), core_home_test::TowerRecord(9, 5, 20, 10),
                   core_home_test::TowerRecord(10, 5, 30, 10)});
  start["TroopFactory"]["outTroops"] = Json::array({3, 3, 3, 3, 3});
  start["warriorManager"]["levelOfTroop4"] = 11;
  Encipher(start, work.str(), data.str() + "/UnknownSavedGame.dat");

  std::string lines = "until-scene MainScene 10\nframes 5\nclick Canvas/MapButton\nframes 2\n";
  lines += "click " + kPicture + "Territory4\nframes 2\nclick Canvas/MapDialogue/MainPanel/Dialog/MainButton\n";
  lines += "seconds 1\ndump " + work.str() + "/bought.json\n";
  lines += "click " + kPicture + "Territory4\nframes 2\nclick " + kDialog + "Btn1\n";
  lines += "until-scene EnemyScene 10\nseconds 4\n";
  lines += "click " + kHud + "AttackButton\nframes 2\ndump " + work.str() + "/ask.json\n";
  lines += "click " + kDialog + "Btn2\nframes 2\n";
  for (int i = 0; i < 5; ++i) lines += "click " + kWidget + "SendTroop4\nseconds 1\n";
  lines += FightStage(work.str(), 1);
  lines += "click " + kHud + "AttackButton\nframes 2\n";
  lines += FightStage(work.str(), 2);
  // The third stage stands; the player gives up.
  lines += "click " + kHud + "Orders/RetreatButton\nframes 2\ndump " + work.str() + "/giveup.json\n";
  lines += "click " + kDialog + "Btn2\nuntil-scene MainScene 10\nseconds 3\n";
  lines += "click Canvas/MapButton\nframes 2\ndump " + work.str() + "/home.json\nquit\n";
  const std::string script = work.str() + "/run.script";
  std::ofstream(script) << lines;
  ProcessResult r = RunHeadlessGame(data.str(), config.str(), script, {"--seed", "7"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  auto read = [&](const std::string& name) {
    return engine::ReadJsonFile(work.str() + "/" + name, nullptr).value_or(Json::object());
  };

  // Bought, the window is open at once, with half of its open phase left.
  const std::string bought = Find(read("bought.json"), "MainScene", kPicture + "Territory4/Price").value("text", "");
  EXPECT_EQ(bought.rfind(LanguageText("stEventTimeLeft") + "\n", 0), 0u) << bought;
  EXPECT_EQ(Find(read("ask.json"), "EnemyScene", kDialog + "Title").value("text", ""),
            LanguageText("stEventAttackTit"));

  // Each won stage shows its own rewards; the totals panel and the heading follow the stages.
  int coins = 0, titanium = 0, parts = 0, cells = 0;
  for (int stage = 1; stage <= 2; ++stage) {
    SCOPED_TRACE(stage);
    const Json result = read("result" + std::to_string(stage) + ".json");
    EXPECT_EQ(Find(result, "EnemyScene", kResult + "Dialog/Header/Title").value("text", ""), LanguageText("vdVictory"));
    const auto amount = [&](const char* item) {
      return std::max(0, ShownNumber(Find(result, "EnemyScene", kResult + "Dialog/RewardHolder/" + item + "/Count")));
    };
    coins += amount("Coins"), titanium += amount("Titanium"), parts += amount("Parts"), cells += amount("PowerCells");
    const Json next = read("stage" + std::to_string(stage + 1) + ".json");
    const std::string heading = Find(next, "EnemyScene", kHud + "RewardPanel/EnemyName").value("text", "");
    EXPECT_NE(heading.find(": Stage " + std::to_string(stage + 1) + "/6"), std::string::npos) << heading;
    EXPECT_EQ(ShownNumber(Find(next, "EnemyScene", kHud + "EventTotalRewardPanel/Coins/Value")), coins);
  }
  EXPECT_GT(coins, 0);
  EXPECT_EQ(Find(read("giveup.json"), "EnemyScene", kDialog + "Title").value("text", ""),
            LanguageText("stEventGiveUpTit"));

  // At home the sums are booked, Territory4 stays the enemy's and its window is locked again.
  const Json record = Decipher(data.str() + "/UnknownSavedGame.dat");
  EXPECT_EQ(record.value("/Resources/Coins"_json_pointer, Json()), 5000 - 2300 + coins);
  EXPECT_EQ(record.value("/Resources/Titanium"_json_pointer, Json()), 400 + titanium);
  EXPECT_EQ(record.value("/Resources/Parts"_json_pointer, Json()), 9 + parts);
  EXPECT_EQ(record.value("/Resources/Diamonds"_json_pointer, Json()), 30 + cells);
  EXPECT_EQ(record.value("/Map/territoryInfo/4/status"_json_pointer, -1), 1);
  const std::string locked = Find(read("home.json"), "MainScene", kPicture + "Territory4/Price").value("text", "");
  bool fromTheReturn = false;
  for (int passed = 0; passed <= 30 && !fromTheReturn; ++passed)
    fromTheReturn =
        locked == LanguageText("stEventNextIn") + "\n" + game::ConvertSecondsToString::SecToString(64800 - passed);
  EXPECT_TRUE(fromTheReturn) << locked;
}

}  // namespace
