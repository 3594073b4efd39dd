// The real game run headless through the home scene's rewards, offline, from a campaign record
// with a won attack booked on territory 3 (the key-value "VictoryOnTerritory"), a Sniper at level 3
// beside the Teleport, no achievements section (so the catch-up credits the tower level: the
// building achievement's first tier is reached, not reported), the start-up chest due and 4 loads
// before this one. The chest is collected; the rating prompt that follows the won attack waits
// until the map, which shows the conquest, is closed, and is answered "bad" and then "contact",
// which opens the bug-report page; the achievements panel,
// opened from its button, collects the tier. After the quit the record and the key-value store
// hold all of it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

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

const std::string kRate = "Canvas/RatePanel/Main/";
const std::string kTowerRow = "Canvas/AchievementsPanel/Main/Rows/TowerUpg/";

class PeripheryRewardsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
    Json record = map_dialog_test::CampaignRecord({{3, 1}}, 100);
    record["Map"]["territoryInfo"][0]["towers"] =
        Json::array({core_home_test::TowerRecord(6, 0, 10, 10), core_home_test::TowerRecord(0, 3, 0, 4)});
    record.erase("AchievementsManager");
    Encipher(record, work.str(), data.str() + "/UnknownSavedGame.dat");
    // Past every tutorial: a story tutorial playing would hold the bar's buttons.
    Encipher(testing_support::KeysPastTutorials(
                 {{"TerritoryNum", 0}, {"VictoryOnTerritory", 3}, {"StartUpRewChest", 1}, {"GameSessionStarts", 4}}),
             work.str(), data.str() + "/UnknownSavedGameData.dat");
  }
  void Run(const std::vector<std::string>& lines) {
    std::string text = "until-scene MainScene 10\nframes 5\n";
    for (const std::string& line : lines) text += line + "\n";
    text += "quit\n";
    std::ofstream(work.str() + "/run.script") << text;
    ProcessResult r = RunHeadlessGame(data.str(), config.str(), work.str() + "/run.script");
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  std::string Dump(const std::string& name) const { return "dump " + work.str() + "/" + name + ".json"; }
  Json Dumped(const std::string& name) const {
    return engine::ReadJsonFile(work.str() + "/" + name + ".json", nullptr).value_or(Json::object());
  }
  Json At(const std::string& dump, const std::string& path) const { return Find(Dumped(dump), "MainScene", path); }
  std::string Text(const std::string& dump, const std::string& path) const {
    return At(dump, path).value("text", std::string());
  }
  bool Active(const std::string& dump, const std::string& path) const { return At(dump, path).value("active", false); }
  bool Logged(const std::string& dump, const std::string& text) const {
    return Dumped(dump).dump().find(text) != std::string::npos;
  }

  TempDir data, config, work;
};

TEST_F(PeripheryRewardsRun, CollectsTheChestAnswersThePromptBadAndCollectsAnAchievementTier) {
  Run({Dump("start"), "click Canvas/ChestPanel/Main/CollectBtn", "frames 2", Dump("map"),
       "click Canvas/MapHolder/MapPanel/CloseButton", "seconds 3", Dump("prompt"), "click " + kRate + "BadBtn",
       "frames 2", Dump("bad"), "click " + kRate + "GreatBtn", "frames 2", Dump("contacted"),
       "click Canvas/AchievementsButton", "frames 2", Dump("achievements"), "click " + kTowerRow + "CollectBtn",
       "frames 2", Dump("collected")});
  if (HasFatalFailure()) return;

  EXPECT_TRUE(Active("start", "Canvas/ChestPanel"));
  EXPECT_EQ(Text("start", "Canvas/ChestPanel/Main/Coins/Amount"), "100");
  EXPECT_TRUE(Active("start", "Canvas/AchievementsButton/Badge"));
  EXPECT_EQ(Text("start", "Canvas/AchievementsButton/Badge/Count"), "3");
  EXPECT_TRUE(Active("map", "Canvas/MapHolder/MapPanel")) << "the conquest is shown on the map";
  EXPECT_FALSE(Active("map", "Canvas/RatePanel")) << "the prompt waits while the map is open";

  EXPECT_FALSE(Active("prompt", "Canvas/ChestPanel"));
  EXPECT_TRUE(Active("prompt", "Canvas/RatePanel"));
  EXPECT_EQ(Text("prompt", kRate + "Desc1"), LanguageText("uniRateDesc1"));
  EXPECT_EQ(Text("bad", kRate + "Title"), LanguageText("uniRateTit4"));
  EXPECT_EQ(Text("bad", kRate + "GreatBtn/Text"), LanguageText("uniRateContactBtn"));
  EXPECT_FALSE(Active("contacted", "Canvas/RatePanel"));
  EXPECT_TRUE(Logged("contacted", "/bug-report")) << "the bug-report page was asked for";

  EXPECT_TRUE(Active("achievements", "Canvas/AchievementsPanel"));
  EXPECT_TRUE(Active("achievements", kTowerRow + "CollectBtn"));
  EXPECT_EQ(Text("achievements", kTowerRow + "Progress"), "1/3");
  EXPECT_FALSE(Active("collected", kTowerRow + "CollectBtn"));
  EXPECT_EQ(Text("collected", "Canvas/AchievementsButton/Badge/Count"), "2");

  const Json record = Decipher(data.str() + "/UnknownSavedGame.dat");
  EXPECT_EQ(record.value("/AchievementsManager/towerUpgVal"_json_pointer, std::string()), "1.1.0.0.4")
      << "collected, reached offline (not reported), highest level 4";
  const Json start = map_dialog_test::CampaignRecord({{3, 1}}, 100);
  const int chestPc = 5, tierPc = 5;
  EXPECT_EQ(record.value("/Resources/Diamonds"_json_pointer, 0),
            start.value("/Resources/Diamonds"_json_pointer, 0) + chestPc + tierPc);
  const Json store = Decipher(data.str() + "/UnknownSavedGameData.dat");
  EXPECT_EQ(store.value("/intList/StartUpRewChest"_json_pointer, -1), 2);
  EXPECT_EQ(store.value("/intList/RateGamePrompt"_json_pointer, -1), 2);
  EXPECT_EQ(store.value("/intList/GameSessionStarts"_json_pointer, -1), 5);
}

}  // namespace
