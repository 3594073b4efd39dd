// The real game run headless through a won attack and back home, with a home that holds a Teleport
// and a Titanium Mine at level 5, both full after the long time away. The attack sends troops of
// all four kinds and a drone from one send widget; back home the wallet counts the producers at
// their level (6,100 coins and 3,100 titanium of capacity, not the first level's 2,000 and 1,000),
// books the reward whole, keeps the unsent troops and those that came through loaded, and the
// counters follow both collects. Run once from the loading scene and once from "--scene
// MainScene", where even the first load of the home scene comes without the loading scene.
//
// Screen points: the camera starts at (20, 30, -22), looking down at 45 degrees with a vertical
// field of view of 60 over 1280 x 720; the Teleport at (20, 20) shows at (640, 485), the Mine at
// (32, 4) at (836, 337). A tap on each collects while its collect icon is shown, once the map that
// the won battle opened on is closed.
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
const std::string kBar = "Canvas/ResourceBar/";

// A whole number as the counters show it ("4,650").
std::string N0(int value) {
  std::string digits = std::to_string(value), shown;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) shown += ',';
    shown += digits[i];
  }
  return shown;
}

class CampaignReturnRun : public ::testing::TestWithParam<bool> {
 protected:
  // The record: 1,900 coins, 400 titanium, a level-5 Teleport and Mine quit long ago, the troops
  // loaded (two Tanks, one of them kept at home) and their levels: a level-0 Robot, which the
  // Snipers destroy, and the others strong enough to take the base.
  void WriteRecord() {
    WriteStart(
        data.str(), work.str(), Json::array({0, 1, 2, 2, 3, 3, 3, 4}),
        {{"levelOfTroop1", 0}, {"levelOfTroop2", 10}, {"levelOfTroop3", 0}, {"levelOfTroop4", 11}, {"levelOfDron", 1}});
    Json record = Decipher(data.str() + "/UnknownSavedGame.dat");
    ASSERT_TRUE(record.contains("Resources"));
    record["Resources"]["Coins"] = 1900;
    record["Map"]["territoryInfo"][0]["towers"] =
        Json::array({core_home_test::TowerRecord(6, 5, 20, 20), core_home_test::TowerRecord(11, 5, 32, 4)});
    Encipher(record, work.str(), data.str() + "/UnknownSavedGame.dat");
    // The story tutorials of the buildings and heroes this record unlocks are not this run's subject.
    Encipher(testing_support::KeysPastTutorials(), work.str(), data.str() + "/UnknownSavedGameData.dat");
    if (GetParam()) {
      // Without the loading scene no player is chosen: the files carry no nickname.
      ASSERT_TRUE(engine::Files::Move(data.str() + "/UnknownSavedGame.dat", RecordFile()));
      ASSERT_TRUE(engine::Files::Move(data.str() + "/UnknownStreamingAssets", data.str() + "/StreamingAssets"));
    }
  }
  std::string RecordFile() const { return data.str() + (GetParam() ? "/SavedGame.dat" : "/UnknownSavedGame.dat"); }

  void Run() {
    std::string lines = kToTheAttack;
    for (const char* button :
         {"SendTroop1", "SendTroop2", "SendTroop3", "SendTroop4", "SendTroop4", "SendTroop4", "SendTroop5"})
      lines += "click " + kWidget + button + "\nseconds 1\n";
    const std::string dump = "dump " + work.str() + "/";
    lines +=
        "until-active Canvas/ResultScreen/MainPanel 120\n"
        "seconds 3\n" +
        dump + "result.json\n" + "click " + kDialog + "Button\n" +
        "until-scene MainScene 10\n"
        "seconds 4\n" +
        dump + "home.json\n" +
        // Started without the loading scene the game reads no key-value store: the hero whom the
        // conquest unlocked has its story tutorial play over the bar, and the run ends there.
        (GetParam() ? "quit\n" : "") +
        // The map shows the conquered territory over the wallet; closed, the wallet and the base
        // take taps.
        "click Canvas/MapHolder/MapPanel/CloseButton\n"
        "frames 5\n"
        "click " +
        kBar + "Coins\nframes 2\n" + dump + "coinCapacity.json\n" + "click " + kBar + "Titanium\nframes 2\n" + dump +
        "titaniumCapacity.json\n" +
        "tap 640 485\n"
        "seconds 1\n"
        "tap 836 337\n"
        "seconds 10\n" +
        dump + "collected.json\nquit\n";
    const std::string script = work.str() + "/run.script";
    std::ofstream(script) << lines;
    std::vector<std::string> options = {"--seed", "1"};
    if (GetParam()) options.insert(options.end(), {"--scene", "MainScene"});
    ProcessResult r = RunHeadlessGame(data.str(), config.str(), script, options);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    record = Decipher(RecordFile());
  }

  Json DumpOf(const char* name) const {
    return engine::ReadJsonFile(work.str() + "/" + name + ".json", nullptr).value_or(Json::object());
  }
  static std::string TextAt(const Json& dump, const std::string& path) {
    return Find(dump, "MainScene", path).value("text", "<none>");
  }
  long Loaded(int kind) const {
    const Json loaded = record.value("/TroopFactory/outTroops"_json_pointer, Json::array());
    return std::count(loaded.begin(), loaded.end(), Json(kind));
  }

  TempDir data, config, work;
  Json record;
};

TEST_P(CampaignReturnRun, AfterAWonBattleTheProducersLevelsCountInTheCapacitiesAndTheCountersFollowTheCollects) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  WriteRecord();
  if (HasFatalFailure()) return;
  Run();
  if (HasFatalFailure()) return;

  const Json result = DumpOf("result");
  ASSERT_EQ(Find(result, "EnemyScene", kDialog + "Header/Title").value("text", ""), LanguageText("vdVictory"));
  const int coins = ShownNumber(Find(result, "EnemyScene", kDialog + "RewardHolder/Coins/Count"));
  const int titanium = ShownNumber(Find(result, "EnemyScene", kDialog + "RewardHolder/Titanium/Count"));
  ASSERT_GT(coins, 100) << "a reward that would pass the first level's coin capacity";
  ASSERT_GT(titanium, 0);

  // Back home: the reward booked whole and counted up on the bar.
  const Json home = DumpOf("home");
  EXPECT_EQ(TextAt(home, kBar + "Coins/Amount"), N0(1900 + coins));
  EXPECT_EQ(TextAt(home, kBar + "Titanium/Amount"), N0(400 + titanium));
  if (GetParam()) {
    const Json story = Find(home, "MainScene", "TutorialObj/StoryTutorials").value("tutorialOverlay", Json::object());
    EXPECT_EQ(story.value("tutorial", ""), "Vodo Zod");
    return;
  }
  const std::string capacity = LanguageText("storageCapac");
  EXPECT_EQ(TextAt(DumpOf("coinCapacity"), "Canvas/WarningText"), capacity + "6,100\nTeleport: 6,100 Gold Stock: 0");
  EXPECT_EQ(TextAt(DumpOf("titaniumCapacity"), "Canvas/WarningText"),
            capacity + "3,100\nTitanium Mine: 3,100 Titanium Stock: 0");

  // Both producers were full (1,500 coins and 600 titanium at level 5) and both collects fit.
  const int finalCoins = 1900 + coins + 1500, finalTitanium = 400 + titanium + 600;
  EXPECT_EQ(record.value("/Resources/Coins"_json_pointer, Json()), finalCoins);
  EXPECT_EQ(record.value("/Resources/Titanium"_json_pointer, Json()), finalTitanium);
  const Json collected = DumpOf("collected");
  EXPECT_EQ(TextAt(collected, kBar + "Coins/Amount"), N0(finalCoins));
  EXPECT_EQ(TextAt(collected, kBar + "Titanium/Amount"), N0(finalTitanium));

  // Each kind's losses come off its own loaded troops: the Tank kept at home stays, and so do
  // the sent troops that came through.
  const int sent[] = {1, 1, 1, 3, 1};
  const char* const items[] = {"Troop1", "Troop2", "Troop3", "Troop4", "Dron"};
  int lostInAll = 0;
  for (int kind = 0; kind < 5; ++kind) {
    SCOPED_TRACE(items[kind]);
    const int lost =
        std::max(0, ShownNumber(Find(result, "EnemyScene", kDialog + "UnitsHolder/" + items[kind] + "/Count")));
    lostInAll += lost;
    EXPECT_LE(lost, sent[kind]);
    EXPECT_EQ(Loaded(kind), (kind == 2 ? 2 : sent[kind]) - lost);
  }
  EXPECT_GT(lostInAll, 0) << "troops fell on the way";
}

INSTANTIATE_TEST_SUITE_P(FromTheLoadingSceneAndFromTheHomeScene, CampaignReturnRun, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("SceneMainScene") : std::string("LoadingScene");
                         });

}  // namespace
