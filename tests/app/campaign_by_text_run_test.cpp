// One campaign step played as a player reads the screen: every tap names the text on the control
// ("click-text"), in English, and goes through the hit test: from home over the map and the attack
// question into the battle, the troops sent from the send widget on an attack path, to the result
// screen of the won battle and back home, where the wallet holds the rewards and the territory is
// conquered.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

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

std::string English(const std::string& key) {
  const auto table = engine::ParseJson(
      engine::Files::ReadText((AssetsDir() / "streaming" / "LanguageEnglish.dat").string()).value_or(""));
  return table ? table->value(key, std::string("<" + key + ">")) : std::string("<no language file>");
}

TEST(CampaignByTextRun, AnAttackPlayedByTheTextsOnTheControlsIsWonAndBooked) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work;
  // Five tanks at a high level, enough to outlast two level-0 Snipers on the way to the castle.
  WriteStart(data.str(), work.str(), Json::array({3, 3, 3, 3, 3}), {{"levelOfTroop4", 11}});
  std::string lines =
      "until-scene MainScene 10\n"
      "frames 5\n"
      "dump " +
      work.str() +
      "/home.json\n"
      // The home's map button, as the scene labels it, and the attacked territory's number.
      "click-text Map\n"
      "frames 2\n"
      "dump " +
      work.str() +
      "/map.json\n"
      "click-text " +
      std::to_string(kTerritory + 1) +
      "\n"
      "frames 2\n"
      "click-text " +
      English("sneakBtn") +
      "\n"
      "until-scene EnemyScene 10\n"
      "seconds 2\n"
      "click-text " +
      English("enemAttackUI") +
      "\n"
      "frames 2\n";
  // Each attack path's widget counts the tanks left: the first path's, counting down.
  for (int left = 5; left >= 1; --left) lines += "click-text #1 " + std::to_string(left) + "\nseconds 1\n";
  lines +=
      "until-active Canvas/ResultScreen/MainPanel 120\n"
      "seconds 3\n"
      "dump " +
      work.str() +
      "/result.json\n"
      "click-text " +
      English("vdBtnCollect") +
      "\n"
      "until-scene MainScene 10\n"
      "seconds 3\n"
      "quit\n";
  const std::string script = work.str() + "/run.script";
  std::ofstream(script) << lines;
  ProcessResult r = RunHeadlessGame(data.str(), config.str(), script, {"--seed", "7"});
  ASSERT_EQ(r.exitCode, 0) << r.output;

  // While the map is open, nothing of the home HUD that took a tap at home takes one: only the
  // wallet stays.
  const auto tappable = [&](const std::string& file) {
    std::set<std::string> paths;
    const Json dump = engine::ReadJsonFile(work.str() + "/" + file, nullptr).value_or(Json::object());
    for (const Json& o : dump.value("ui", Json::array()))
      if (o.value("takesTap", false)) paths.insert(o.value("path", ""));
    return paths;
  };
  const std::set<std::string> atHome = tappable("home.json"), onMap = tappable("map.json");
  EXPECT_GT(atHome.size(), 5u);
  for (const std::string& path : atHome) {
    if (onMap.count(path)) {
      EXPECT_EQ(path.rfind("Canvas/ResourceBar/", 0), 0u) << path << " takes a tap under the map";
    }
  }

  const Json result = engine::ReadJsonFile(work.str() + "/result.json", nullptr).value_or(Json::object());
  const std::string dialog = "Canvas/ResultScreen/MainPanel/Dialog/";
  EXPECT_EQ(Find(result, "EnemyScene", dialog + "Header/Title").value("text", ""), English("vdVictory"));
  const int coins = ShownNumber(Find(result, "EnemyScene", dialog + "RewardHolder/Coins/Count"));
  const int titanium = ShownNumber(Find(result, "EnemyScene", dialog + "RewardHolder/Titanium/Count"));
  ASSERT_GE(coins, 0);
  ASSERT_GE(titanium, 0);
  const Json record = Decipher(data.str() + "/UnknownSavedGame.dat");
  ExpectWinBooked(record, coins, titanium, data.str());
}

}  // namespace
