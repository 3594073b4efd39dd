// The rating prompt after a won attack (its thresholds, its wait while the map is open or another
// territory is shown, the new-version prompt that comes once), its answers pressed where they are
// drawn with the pages they open, and the start-up chest that becomes due at exactly the tutorial's
// end and pays once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/services/application.h"
#include "engine/services/json.h"
#include "engine/services/settings.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data_keys.h"
#include "tests/game/core/periphery/periphery_fixture.h"
#include "tests/support/press_on_screen.h"
#include "tests/support/test_paths.h"

namespace {

using core_periphery_test::kChest;
using core_periphery_test::kRate;
using game::LanguageManager;
using game::PlayerData;
namespace keys = game::player_data_keys;

// A frame of a thirtieth of a second, so the 150 frames PromptComes waits for add up to 5 seconds
// of game time.
constexpr float kDt = 1.0f / 30.0f;

// A test runs many rounds in one scene, so the helpers first remove what the round before left
// behind.
class RatePromptTest : public core_periphery_test::PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    // The version and the two page addresses are set before the scene exists, so the rating
    // component has them from its first frame on.
    engine::Application::SetVersion("1.1.0");
    engine::Settings::Set("storePageUrl", "https://store.example.org/redoubt");
    engine::Settings::Set("bugReportUrl", "https://redoubt.example.org/bug-report");
    BuildScene();
    PlayerData::SetInt(keys::kTerritoryNum, 0);  // the home territory
  }
  // A home-scene start after a won attack with these points and loads.
  void StartAfterWin(int points, int loads) {
    // Puts the scene into the state after a won attack and calls Start by hand, since the
    // component's own start came with the first frame. The win is handed over through the map's
    // flag, which Start takes and clears.
    exp->expPoints = points;
    PlayerData::SetInt(keys::kGameSessionStarts, loads);
    map->afterAttackSuccess = true;
    rate->afterAttackSuccess = false;
    // Drops a prompt still scheduled from an earlier round, which could otherwise appear in this
    // one and be taken for its result.
    rate->CancelInvoke();
    // A panel left open would make PromptComes succeed at once.
    Get("Canvas/RatePanel")->SetActive(false);
    rate->Start();
  }
  // Stops at the first frame with the panel open. A false answer means the whole 5 seconds passed
  // without it, so each negative case runs all 150 frames.
  bool PromptComes() {
    return FramesUntil([&] { return Active("Canvas/RatePanel"); }, kDt, 150) != -1;
  }
  // The -1 stands for a value never stored. Otherwise 1 means the player went to rate, 3 asks to
  // be reminded later, and 2 means no further prompt.
  int Answer() { return PlayerData::GetInt("RateGamePrompt", -1); }
};

TEST_F(RatePromptTest, TheFirstPromptNeedsThirtyPointsAndFiveLoadsAndTheMapFlagIsClearedAnyway) {
  Frames(1);
  struct Case {
    int points, loads;
    bool prompt;
  } cases[] = {{30, 5, true}, {29, 5, false}, {30, 4, false}, {200, 50, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " points, " << c.loads << " loads");
    StartAfterWin(c.points, c.loads);
    EXPECT_FALSE(map->afterAttackSuccess);
    EXPECT_EQ(PromptComes(), c.prompt);
  }
  // The title is the translated text with the player's name added at the end.
  EXPECT_EQ(Shown(kRate + "Title"), LanguageManager::getString("uniRateTit1") + manager->multiName);
  EXPECT_EQ(Shown(kRate + "Desc2"), LanguageManager::getString("uniRateDesc2"));
  // The stars belong to the page that follows a good answer, not to the first question.
  EXPECT_FALSE(Active(kRate + "FiveStars"));
  EXPECT_EQ(Answer(), -1) << "showing the first prompt answers nothing";
}

TEST_F(RatePromptTest, AScheduledPromptWaitsWhileTheMapIsOpenOrAnotherTerritoryIsShown) {
  Frames(1);
  Get("Canvas/MapPanel")->SetActive(true);
  // The one scheduled prompt has to last through both waits below, about 10 seconds in all,
  // because Start isn't called again.
  StartAfterWin(30, 5);
  EXPECT_FALSE(PromptComes());
  Get("Canvas/MapPanel")->SetActive(false);
  // The map is closed by now, so the other territory alone holds the prompt back.
  PlayerData::SetInt(keys::kTerritoryNum, 3);
  EXPECT_FALSE(PromptComes());
  PlayerData::SetInt(keys::kTerritoryNum, 0);
  EXPECT_TRUE(PromptComes());
}

// Reminded later in 1.0.0; 1.1.0 is first seen with 40 points and 6 loads.
TEST_F(RatePromptTest, TheNewVersionPromptComesOnceAfterTwentyMorePointsAndThreeMoreLoads) {
  PlayerData::SetInt("RateGamePrompt", 3);
  PlayerData::SetString("VersionCode", "1.0.0");
  // The base prompt has already come in the earlier version, so what the new version can still
  // bring is its own prompt.
  PlayerData::SetString("BasePromptCalledInCurrentVersion", "1.0.0");
  exp->expPoints = 40;
  PlayerData::SetInt(keys::kGameSessionStarts, 6);
  // The first frame notices that 1.1.0 differs from the stored version and keeps the current 40
  // points and 6 loads as the starting values. That is why all of these were stored before it.
  Frames(1);
  EXPECT_EQ(PlayerData::GetString("VersionCode", ""), "1.1.0");
  EXPECT_EQ(PlayerData::GetInt("StartExpInNewVersion", -1), 40);
  EXPECT_EQ(PlayerData::GetInt("GameSessionStartsForNewVersion", -1), 6);

  // Counted from 40 points and 6 loads, the prompt needs 60 and 9. 59 is one point short and 8 is
  // one load short. The 200 and 50 of the last case would be plenty, but the prompt has come by
  // then.
  struct Case {
    int points, loads;
    bool prompt;
  } cases[] = {{59, 9, false}, {60, 8, false}, {60, 9, true}, {200, 50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " points, " << c.loads << " loads");
    StartAfterWin(c.points, c.loads);
    EXPECT_EQ(PromptComes(), c.prompt);
  }
  EXPECT_EQ(Answer(), 2) << "set as it showed, so no prompt follows";
}

TEST_F(RatePromptTest, EachAnswerSetsItsValueAndOpensItsPage) {
  Frames(1);
  // The first press says whether the player likes the game, and the second accepts or declines the
  // page offered next. Declining after a good answer gives 3, while a bad answer ends with 2
  // either way.
  struct Case {
    const char* first;
    const char* second;
    int answer;
    std::string page;
  } cases[] = {
      {"BadBtn", "GreatBtn", 2, engine::Settings::GetString("bugReportUrl")},
      {"BadBtn", "BadBtn", 2, ""},
      {"GreatBtn", "GreatBtn", 1, engine::Settings::GetString("storePageUrl")},
      {"GreatBtn", "BadBtn", 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    // Clears the answer of the round before, so that a matching value can only come from this one.
    PlayerData::SetInt("RateGamePrompt", 0);
    // The list of opened pages grows over the rounds, so each round is measured from where it
    // started.
    const size_t opened = engine::Application::openedUrls().size();
    rate->BasePromptToRateGame();
    Frames(1);
    ASSERT_TRUE(testing_support::PressOnScreen(Get<engine::Button>(kRate + c.first)));
    Frames(1);
    // A bad answer leads to the offer to contact the makers, a good one to the offer to rate, and
    // only the second shows the five stars.
    const bool bad = std::string(c.first) == "BadBtn";
    EXPECT_EQ(Shown(kRate + "Title"), LanguageManager::getString(bad ? "uniRateTit4" : "uniRateTit3"));
    EXPECT_EQ(Shown(kRate + "GreatBtn/Text"), LanguageManager::getString(bad ? "uniRateContactBtn" : "uniRateRateBtn"));
    EXPECT_EQ(Active(kRate + "FiveStars"), !bad);
    ASSERT_TRUE(testing_support::PressOnScreen(Get<engine::Button>(kRate + c.second)));
    EXPECT_FALSE(Active("Canvas/RatePanel"));
    EXPECT_EQ(Answer(), c.answer);
    const auto& urls = engine::Application::openedUrls();
    EXPECT_EQ(urls.size(), opened + (c.page.empty() ? 0 : 1));
    // The size check above doesn't stop the test when it fails, so an empty list must be kept from
    // back().
    if (!c.page.empty() && !urls.empty()) {
      EXPECT_EQ(urls.back(), c.page);
    }
  }
}

TEST_F(RatePromptTest, AnAnswerWhosePageIsNotSetOpensNothingAndIsLogged) {
  Frames(1);
  // Takes the address away after the scene is built, so the setting is read at the moment the page
  // is to be opened. The answer is stored even though no page follows.
  engine::Settings::Set("bugReportUrl", "");
  rate->GoToBugReport();
  EXPECT_TRUE(engine::Application::openedUrls().empty());
  EXPECT_EQ(LogCount("Rk2vN8pXq4"), 1u);
  EXPECT_EQ(Answer(), 2);
}

// The home scene's chest: due at the main tutorial's total of 5 points (the four buildings and the
// first territory give one each), so it is offered when the tutorial ends.
TEST_F(RatePromptTest, TheChestIsDueOnlyAtExactlyTheTutorialsEndPoints) {
  // The value is read from the game's own scene, because the fixture's rating component leaves
  // this field out.
  std::ifstream in(testing_support::SourceDir() / "assets/scenes/MainScene.json");
  const engine::Json scene = engine::Json::parse(in);
  // Stays at -1 if the object isn't found or its first component lacks the field, and the ASSERT
  // then stops the test before the cases run on a wrong value.
  int atTutorialEnd = -1;
  for (const engine::Json& object : scene["objects"])
    if (object.value("name", "") == "MyUniRate")
      atTutorialEnd = object["components"][0].value("expPointsAtTutorialFin", -1);
  ASSERT_EQ(atTutorialEnd, 5);
  rate->expPointsAtTutorialFin = atTutorialEnd;
  Frames(1);
  // 4 and 6 lie on either side of 5 and both leave the chest alone, so the points are compared for
  // equality. The due case comes last because the stored 1 would still be there for a case after
  // it.
  struct Case {
    int points, due;
  } cases[] = {{4, 0}, {6, 0}, {5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    exp->expPoints = c.points;
    rate->CheckToOpenStartUpChest();
    EXPECT_EQ(PlayerData::GetInt(keys::kStartUpRewChest, 0), c.due);
  }
  // 2 marks a chest already collected. The points are still at 5, which would make it due if this
  // state weren't respected.
  PlayerData::SetInt(keys::kStartUpRewChest, 2);
  rate->CheckToOpenStartUpChest();
  EXPECT_EQ(PlayerData::GetInt(keys::kStartUpRewChest, -1), 2) << "never back";
}

TEST_F(RatePromptTest, TheDueChestShowsItsFourRewardsAndPaysOnce) {
  // Stored before the first frame, so the rating component finds the chest due when it starts.
  PlayerData::SetInt(keys::kStartUpRewChest, 1);
  Frames(2);
  ASSERT_TRUE(Active("Canvas/ChestPanel"));
  EXPECT_EQ(Shown(kChest + "Title"), LanguageManager::getString("startUpChestTit"));
  EXPECT_EQ(Shown(kChest + "CollectBtn/Text"), LanguageManager::getString("startUpChestCollectBtn"));
  EXPECT_EQ(Shown(kChest + "Coins/Amount"), "100");
  EXPECT_EQ(Shown(kChest + "Titanium/Amount"), "50");
  EXPECT_EQ(Shown(kChest + "Parts/Amount"), "10");
  EXPECT_EQ(Shown(kChest + "PowerCells/Amount"), "5");
  ASSERT_TRUE(testing_support::PressOnScreen(Get<engine::Button>(kChest + "CollectBtn")));
  EXPECT_FALSE(Active("Canvas/ChestPanel"));
  EXPECT_EQ(PlayerData::GetInt(keys::kStartUpRewChest, -1), 2);
  // The wallet's amounts equal the rewards exactly, so each was paid once and none was cut by the
  // capacity of 1,000.
  EXPECT_EQ(wallet->coins, 100);
  EXPECT_EQ(wallet->titanium, 50);
  EXPECT_EQ(wallet->parts, 10);
  EXPECT_EQ(wallet->diamonds, 5);
  // Calls the reward directly, past the closed panel: the stored 2 has to be enough to stop a
  // second payment.
  rate->CollectStartUpChestReward();
  EXPECT_EQ(wallet->coins, 100) << "the chest pays once";
  EXPECT_EQ(wallet->diamonds, 5);
}

}  // namespace
