// The achievements: one tier per event (the no-loss conquest all at once), the counters that keep
// their highest value, the reports that only an accepting service marks as done, the save
// section's text and its bad entries, the catch-up from the record file, the badge and the panel
// with its collect buttons pressed where they are drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/achievements_service.h"
#include "engine/platform/game_services_sign_in.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/save_load.h"
#include "tests/game/core/periphery/periphery_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

using engine::AchievementsService;
using engine::Json;
using game::AchievementsManager;
using game::LanguageManager;
namespace rows = game::achievement_rows;

// The helpers below read the manager's state in the form the tests compare. A tier's flag is 0
// while it isn't reached, 1 once it is reached but not accepted by the service, and 2 after an
// accepted report.
class AchievementsTest : public core_periphery_test::PeripheryTest {
 protected:
  void SetUp() override {
    // The base step comes first because it makes the data folder and loads the player before the
    // scene's components are built.
    PeripheryTest::SetUp();
    BuildScene();
    Frames(1);
  }
  // Tiers count from 1 here, as in CollectReward and RewardCollected, so tier 3 is the last one.
  int Flag(int achievement, int tier) { return achievements->TierFlag(achievement, tier); }
  std::vector<int> Flags(int achievement) { return {Flag(achievement, 1), Flag(achievement, 2), Flag(achievement, 3)}; }
  // Plays a scripted sign-in through to its end: the script must be in place before Authenticate
  // asks for an account, and two frames pass before the result is checked. The ASSERT leaves only
  // this helper when it fails, so the calling test would still run on.
  void SignIn() {
    engine::GameServicesSignIn::ScriptForTests({true, "player@example.org", "token", 1});
    engine::GameServicesSignIn::Initialize({});
    engine::GameServicesSignIn::Activate();
    engine::GameServicesSignIn::Authenticate([](bool) {});
    Frames(2);
    ASSERT_TRUE(engine::GameServicesSignIn::IsAuthenticated());
  }
  // Keeps the order in which the reports were made, so a comparison with a list also catches a
  // report sent twice or out of turn.
  std::vector<std::string> ReportedIds() {
    std::vector<std::string> ids;
    for (const auto& r : AchievementsService::Reported()) ids.push_back(r.id);
    return ids;
  }
};

TEST_F(AchievementsTest, AnEventPastTwoThresholdsUnlocksOneTierAndTheNextEventTheNext) {
  // With thresholds 2, 5 and 10 a count of 6 has passed two of them, yet one event moves only one
  // tier.
  achievements->OnUseAbilityCountIncreased(6);  // past 2 and 5
  EXPECT_EQ(Flags(rows::kUseAbility), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(achievements->useAbilityTotalCount, 6);
  // Adding 0 leaves the total at 6 but still runs the threshold check, and 6 is at least 5, so
  // tier 2 follows.
  achievements->OnUseAbilityCountIncreased(0);
  EXPECT_EQ(Flags(rows::kUseAbility), (std::vector<int>{1, 1, 0}));
  // Each call adds one robot. The total of 3 has passed 2 but not 5, so the extra event after tier
  // 1 has nothing more to unlock.
  for (int i = 0; i < 3; ++i) achievements->OnRobotCountIncreased();
  EXPECT_EQ(Flags(rows::kRobot), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(achievements->robotTotalProducedCount, 3);
}

TEST_F(AchievementsTest, AConquestWithoutLossUnlocksEveryTierItReachesAtOnce) {
  // The counter ends at the highest threshold reached, not at the opponent's experience: 12 gives
  // 10 and 7 gives 5. An experience of 1 is below the first threshold and gives 0, and a single
  // lost unit cancels even a 12.
  struct Case {
    int opponentExp, lost;
    std::vector<int> flags;
    int counter;
  } cases[] = {{12, 0, {1, 1, 1}, 10}, {7, 0, {1, 1, 0}, 5}, {1, 0, {0, 0, 0}, 0}, {12, 1, {0, 0, 0}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.opponentExp << " exp, " << c.lost << " lost");
    // Puts the achievements back to their fresh state, since the tiers unlocked by the 12 of the
    // first case would otherwise still be set in the later ones.
    achievements->FirstSaveOfInfoToFile();
    achievements->OnPlayerBaseConqueredNoLoss(c.opponentExp, c.lost);
    EXPECT_EQ(Flags(rows::kConqNoLoss), c.flags);
    EXPECT_EQ(achievements->conqNoLossCount, c.counter);
  }
}

// A stored highest of 7 with tier 1 (threshold 2) still open: a count of 5 changes nothing.
TEST_F(AchievementsTest, HighestCountersIgnoreEventsNotAboveThemAndUpgradesCountLevelsFromOne) {
  // An entry is five numbers joined by dots: how many tiers have been collected, the three tier
  // flags, then the counter. Starting from a serialized section keeps the other entries well
  // formed.
  Json section = achievements->Serialize();
  section["ownedBasesVal"] = "0.0.0.0.7";
  achievements->Deserialize(section);
  // 5 is above the threshold of 2, but the stored 7 is higher, so the event is dropped before any
  // tier is looked at.
  achievements->OnOwnedTerritoriesChanged(5);
  EXPECT_EQ(achievements->ownedBasesHighestCount, 7);
  EXPECT_EQ(Flags(rows::kOwnedBases), (std::vector<int>{0, 0, 0}));
  // 8 beats the stored 7 and passes both 2 and 5, and again only the first tier opens.
  achievements->OnOwnedTerritoriesChanged(8);
  EXPECT_EQ(Flags(rows::kOwnedBases), (std::vector<int>{1, 0, 0}));

  // The event carries a level counted from 0 and the manager keeps it counted from 1, so 2 is
  // stored as 3. The later 1 would be 2, which is lower and changes nothing.
  achievements->OnTowerUpgradeFinish(2);
  EXPECT_EQ(achievements->towerHighestLvlReached, 3);
  achievements->OnTowerUpgradeFinish(1);
  EXPECT_EQ(achievements->towerHighestLvlReached, 3);
}

TEST_F(AchievementsTest, ATierIsMarkedReportedOnlyWhenTheServiceAcceptsTheReport) {
  // Two defends bring the count to the first threshold of 2 while the game is still offline.
  achievements->OnHomeBaseDefend();
  achievements->OnHomeBaseDefend();
  EXPECT_EQ(Flag(rows::kHBDefend, 1), 1) << "offline: reached, not reported";

  // Being online makes the manager try a report, but a report also needs a signed-in service. Only
  // this flag is set here, so the tier is reached and stays at 1.
  manager->allowMultiplayerBool = true;
  achievements->OnTeleportWithdraw(3);
  EXPECT_EQ(Flag(rows::kTCoins, 1), 1) << "online, but the service is not signed in: refused";
  EXPECT_TRUE(ReportedIds().empty());

  SignIn();
  // The second 3 makes a total of 6, which passes 5 and opens tier 2. The event reports only the
  // tier it has just opened, so tier 1 of the same achievement stays at 1 until the next start.
  achievements->OnTeleportWithdraw(3);
  EXPECT_EQ(Flag(rows::kTCoins, 2), 2);
  EXPECT_EQ(ReportedIds(), (std::vector<std::string>{"TCoins_2"}));

  // The next start online reports what stayed at 1.
  achievements->Start();
  EXPECT_EQ(Flag(rows::kHBDefend, 1), 2);
  EXPECT_EQ(Flag(rows::kTCoins, 1), 2);
  // The start sends the two waiting tiers after the one already accepted, and doesn't send
  // TCoins_2 again because its flag is 2.
  EXPECT_EQ(ReportedIds(), (std::vector<std::string>{"TCoins_2", "HBDefend_1", "TCoins_1"}));
  // A reached tier is reported with a progress of 100, whatever its counter holds.
  EXPECT_EQ(AchievementsService::Reported()[0].progress, 100);
}

TEST_F(AchievementsTest, TheSectionTextRestoresRewardsTiersAndCounterAndSavesTheSame) {
  Json section = achievements->Serialize();
  EXPECT_EQ(section["robotVal"], "0.0.0.0.0");
  // Two tiers collected, tiers 1 and 2 reported, tier 3 reached but unreported, and 57 robots
  // produced.
  section["robotVal"] = "2.2.2.1.57";
  section["expVal"] = "0.0.0.0.3";  // not 0: no catch-up
  achievements->Deserialize(section);
  // The leading 2 is a count, so it stands for tiers 1 and 2 together. Rewards are stored as
  // collected from the lowest tier up, with no gap possible.
  EXPECT_TRUE(achievements->RewardCollected(rows::kRobot, 1));
  EXPECT_TRUE(achievements->RewardCollected(rows::kRobot, 2));
  EXPECT_FALSE(achievements->RewardCollected(rows::kRobot, 3));
  EXPECT_EQ(Flags(rows::kRobot), (std::vector<int>{2, 2, 1}));
  EXPECT_EQ(achievements->robotTotalProducedCount, 57);
  // Comparing the whole section shows that reading and writing lose nothing, in the changed
  // entries or the untouched ones.
  EXPECT_EQ(achievements->Serialize(), section);
}

TEST_F(AchievementsTest, AMissingOrMalformedEntryStartsItsAchievementFreshAndIsLogged) {
  // In turn: no text, four fields, six fields, a letter in a field, an empty field, a trailing
  // space, and a counter above 2147483647, which doesn't fit a 32-bit int. No part of such an
  // entry is kept, not even the fields that read well.
  const char* bad[] = {"", "1.1.0.0", "1.1.0.0.3.4", "1.x.0.0.3", "1..0.0.3", "1.1.0.0.3 ", "1.1.0.0.99999999999"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // Empties the log for each text, so that the count of one below belongs to this entry alone.
    engine::LogBook::Clear();
    Json section = achievements->Serialize();
    section["expVal"] = "0.0.0.0.3";
    // A valid neighbour with its own values, which must come through although the entry beside it
    // is dropped.
    section["robotVal"] = "1.1.0.0.4";
    section["tCoinsVal"] = text;
    achievements->Deserialize(section);
    EXPECT_EQ(achievements->Serialize()["tCoinsVal"], "0.0.0.0.0");
    EXPECT_EQ(achievements->Serialize()["robotVal"], "1.1.0.0.4") << "the others are restored";
    EXPECT_EQ(LogCount("Qm4xT7cWz2"), 1u);
  }
  Json section = achievements->Serialize();
  // Now two entries are unusable, one absent and one a number instead of a text, and each is
  // logged separately.
  section.erase("cCoinsVal");
  section["expVal"] = 12;  // not a text
  engine::LogBook::Clear();
  achievements->Deserialize(section);
  EXPECT_EQ(LogCount("Qm4xT7cWz2"), 2u);
}

// A record without the achievements: experience, the shown territory's highest tower and the
// highest troop are credited from the file (levels shown from 1); a "TerritoryNum" outside the
// list counts level 0.
TEST_F(AchievementsTest, TheCatchUpCreditsExperienceTowersAndTroopsFromTheRecordFile) {
  game::SaveLoad::AddSaveList("ExpManager", {{"ExpPoints", 6}});
  // Tower levels in the record count from 0. The first territory's highest is 4, shown as 5, and
  // the second's is 8, shown as 9.
  game::SaveLoad::AddSaveList("Map", {{"territoryInfo", Json::parse(R"([ {"towers": [ {"level": 4}, {"level": 1} ]},
                                                                          {"towers": [ {"level": 8} ]} ])")}});
  // The highest of all troop levels counts, here the 3 of troop 2, which is credited as 4.
  game::SaveLoad::AddSaveList("warriorManager", {{"levelOfTroop2", 3}, {"levelOfTroop4", 1}});
  // The catch-up reads the file, so the lists must be written before Deserialize is called.
  ASSERT_TRUE(game::SaveLoad::Save());
  // The list holds territories 0 and 1, so 2 and -1 lie just outside its two ends and give level
  // 0, shown as 1.
  struct Case {
    int territoryNum, towerLevel;
  } cases[] = {{0, 5}, {1, 9}, {2, 1}, {-1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.territoryNum);
    game::PlayerData::SetInt(game::player_data_keys::kTerritoryNum, c.territoryNum);
    // An empty section leaves experience at 0, which is what starts the catch-up. It also drops
    // what the previous round credited: after the 9 of territory 1, the next round must come down
    // to 1.
    achievements->Deserialize(Json::object());
    EXPECT_EQ(achievements->expPoint, 6);
    // The 6 points pass both 2 and 5, but the catch-up counts as one event and opens one tier.
    EXPECT_EQ(Flags(rows::kExp), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(achievements->towerHighestLvlReached, c.towerLevel);
    EXPECT_EQ(achievements->troopHighestLvlReached, 4);
  }
}

TEST_F(AchievementsTest, TheBadgeCountsAnAchievementOnceAndHidesWhenEverythingIsCollected) {
  // Opens tier 1, and the call with 0 then opens tier 2 of the same achievement. The badge counts
  // achievements with something to collect, so the two tiers add 1 and not 2.
  achievements->OnUseAbilityCountIncreased(6);
  achievements->OnUseAbilityCountIncreased(0);  // two uncollected tiers
  EXPECT_TRUE(Active("Canvas/Badge"));
  EXPECT_EQ(Shown("Canvas/Badge/Count"), "1");
  achievements->OnHomeBaseDefend();
  achievements->OnHomeBaseDefend();
  EXPECT_EQ(Shown("Canvas/Badge/Count"), "2");
  // Every reached tier has to be collected before its achievement leaves the badge, so both
  // ability tiers are taken, lowest first.
  for (int tier : {1, 2}) achievements->CollectReward(rows::kUseAbility, tier);
  achievements->CollectReward(rows::kHBDefend, 1);
  EXPECT_FALSE(Active("Canvas/Badge"));
  EXPECT_EQ(achievements->uncollectedAchievementRewards, 0);
}

TEST_F(AchievementsTest, RowsShowTheirTierAndTheCollectButtonPaysEachTierOnce) {
  // The robot row has all three tiers reached and none collected. The 3 in the experience entry
  // keeps the catch-up from running.
  achievements->Deserialize(Json{{"robotVal", "0.1.1.1.12"}, {"expVal", "0.0.0.0.3"}});
  achievements->SetUpAchievementsMenu();
  const std::string robot = core_periphery_test::kRows + "Robot/", expRow = core_periphery_test::kRows + "Exp/";
  EXPECT_EQ(Shown(robot + "Title"), LanguageManager::getString("achieveRobotTit"));
  EXPECT_EQ(Shown(robot + "Progress"), "3/3");
  // The counter is 12, but the row caps it at the last threshold of 10.
  EXPECT_EQ(Shown(robot + "Count"), "10/10");
  EXPECT_EQ(Shown(robot + "Desc"), "COMPLETED");
  EXPECT_TRUE(Active(robot + "CollectBtn")) << "the rewards are still to collect";
  // The slider and the collect button take turns: while a reward is waiting the button is shown
  // and the slider is hidden.
  EXPECT_FALSE(Active(robot + "Slider"));
  // The amount shown is that of the lowest uncollected tier, 5, although tier 3 is reached too.
  EXPECT_EQ(Shown(robot + "PcText"), "5");
  EXPECT_EQ(Shown(robot + "CollectBtn/Text"), LanguageManager::getString("achieveCollect"));
  // Experience shows the experience counter's points: 3 of the second threshold 5.
  exp->expPoints = 3;
  achievements->SetUpAchievementsMenu();
  // The 3 points are past the first threshold of 2, so the row shows 1 of 3. The saved flags are
  // still 0, so there is no reward to collect and the button below stays hidden.
  EXPECT_EQ(Shown(expRow + "Progress"), "1/3");
  EXPECT_EQ(Shown(expRow + "Count"), "3/5");
  EXPECT_EQ(Shown(expRow + "Desc"), LanguageManager::getString("achieveExp1") + "5.");
  // 3 points of the 5 needed next gives 0.6.
  EXPECT_FLOAT_EQ(Get<engine::Slider>(expRow + "Slider")->value(), 0.6f);
  EXPECT_FALSE(Active(expRow + "CollectBtn"));

  // The presses are aimed at where the button is drawn, so a frame passes first to draw the panel
  // as it was just set up.
  Frames(1);
  const std::vector<int> paid = {5, 15, 40};
  for (size_t tier = 0; tier < 3; ++tier) {
    // Taken anew for each press, so that the difference is this tier's payment alone: 5, then 15,
    // then 40.
    const int before = wallet->diamonds;
    ASSERT_TRUE(testing_support::PressOnScreen(Get<engine::Button>(robot + "CollectBtn")));
    EXPECT_EQ(wallet->diamonds - before, paid[tier]);
    EXPECT_TRUE(achievements->RewardCollected(rows::kRobot, int(tier) + 1));
    Frames(1);
  }
  // With nothing left to collect the button gives its place back to the slider.
  EXPECT_FALSE(Active(robot + "CollectBtn"));
  EXPECT_TRUE(Active(robot + "Slider"));
  // Collecting changes only the leading count, from 0 to 3. The flags and the counter stay as they
  // were.
  EXPECT_EQ(achievements->Serialize()["robotVal"], "3.1.1.1.12");
  const int total = wallet->diamonds;
  // The direct call goes past the hidden button, so the manager itself has to refuse a tier
  // already collected.
  achievements->CollectReward(rows::kRobot, 3);
  EXPECT_EQ(wallet->diamonds, total) << "a tier pays once";
}

// A record may hold a counter below a first threshold of 0.
TEST_F(AchievementsTest, AThresholdOfZeroNeverDividesTheSlider) {
  // Replaces the thresholds the fixture filled in. The counter of -3 loaded next is still below 0,
  // so tier 1 is open and its threshold of 0 is the number the slider would divide by.
  achievements->values.robotVal.values = {0, 5, 10};
  achievements->Deserialize(Json{{"robotVal", "0.0.0.0.-3"}, {"expVal", "0.0.0.0.3"}});
  achievements->SetUpAchievementsMenu();
  const std::string robot = core_periphery_test::kRows + "Robot/";
  EXPECT_EQ(Shown(robot + "Progress"), "0/3");
  // The slider is shown full in this case, where -3 divided by 0 would give no usable value.
  EXPECT_EQ(Get<engine::Slider>(robot + "Slider")->value(), 1.0f);
}

}  // namespace
