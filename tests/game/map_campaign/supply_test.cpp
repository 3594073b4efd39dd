// The regular supply in the real home scene: the offer and its amounts, a choice that books once,
// and a record without "RegularSupplyTime".
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/services/clock.h"
#include "engine/services/random.h"
#include "engine/ui/text.h"
#include "game/core/ui/number_text.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/exp_points_manager.h"
#include "game/map/random_reward.h"
#include "game/map/regular_supply_timer.h"
#include "tests/game/core/home/home_fixture.h"

namespace {

using game::RandomReward;

// Each test starts the home scene through Start() with the clock frozen at noon on 6/1/2024, then
// drives the supply timer and the reward offer directly. The offer lives in static members of
// RandomReward, shared by all tests here, so tests that need a new draw call ResetValues() before
// RandomRew().
class SupplyTest : public core_home_test::HomeTest {
 protected:
  // Time moves only when a test advances it, which is why due times can be compared for exact
  // equality below.
  void SetUp() override {
    HomeTest::SetUp();
    engine::Clock::SetFixed(engine::DateTime::Parse("6/1/2024 12:00:00 PM").value());
  }
  // Call after WriteRecord() when a test needs its own record. The frame lets the scene run once
  // before the two components are looked up.
  void Start() {
    MakeHome();
    Frames(1);
    supply = engine::GameObject::FindObjectOfType<game::RegularSupplyTimer>(true);
    reward = engine::GameObject::FindObjectOfType<RandomReward>(true);
    ASSERT_TRUE(supply && reward);
  }
  game::RegularSupplyTimer* supply = nullptr;
  RandomReward* reward = nullptr;
};

TEST_F(SupplyTest, OfferAmountsGrowWithExperience) {
  Start();
  struct Case {
    int experience, coins, titanium, parts, powerCells;
  };
  // Coins fit 500 + 5 per point and titanium 400 + 2 per point: 2999 points give 500 + 14995 =
  // 15495 and 400 + 5998 = 6398. Parts and power cells gain only 2 each over the same range.
  for (const Case& c : {Case{0, 500, 400, 5, 3}, Case{2999, 15495, 6398, 7, 5}}) {
    SCOPED_TRACE(c.experience);
    RandomReward::ResetValues();
    engine::GameObject::FindObjectOfType<game::ExpPointsManager>(true)->expPoints = c.experience;
    reward->RandomRew();
    EXPECT_EQ(RandomReward::coinInt, c.coins);
    EXPECT_EQ(RandomReward::titInt, c.titanium);
    EXPECT_EQ(RandomReward::partsInt, c.parts);
    EXPECT_EQ(RandomReward::pcInt, c.powerCells);
    EXPECT_EQ(reward->coinText->text, game::N0(c.coins));
  }
}

TEST_F(SupplyTest, TheTwoKindsDifferAndReopeningShowsTheSameOffer) {
  Start();
  // Fixed seeds make a failing draw repeatable, and the trace names the seed.
  for (int seed = 0; seed < 30; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    RandomReward::ResetValues();
    reward->RandomRew();
    const int first = RandomReward::reward1, second = RandomReward::reward2;
    EXPECT_NE(first, second);
    int shown = 0;
    for (const auto* holder : {&reward->coinHolder, &reward->titHolder, &reward->partsHolder, &reward->pcHolder})
      shown += (*holder)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    // No ResetValues() before this call, so the existing pair must be kept rather than drawn
    // again.
    reward->RandomRew();
    EXPECT_EQ(RandomReward::reward1, first);
    EXPECT_EQ(RandomReward::reward2, second);
  }
}

TEST_F(SupplyTest, AChoiceBooksOnceHidesThePanelAndStartsTheNextWait) {
  WriteRecord(core_home_test::FullRecord());  // its supply was due on 5/7/2024
  Start();
  ASSERT_LT(supply->timeLeft, 0);
  supply->OpenRegularSupply();
  ASSERT_TRUE(supply->regularSupplyPanel->activeSelf());
  // Overwrites the drawn pair so that titanium is surely off the offer and parts surely on it,
  // whatever the draw gave.
  RandomReward::reward1 = RandomReward::kCoins;
  RandomReward::reward2 = RandomReward::kParts;
  game::ResourcesScript* wallet = Wallet();
  const int parts = wallet->parts;
  const int offered = RandomReward::partsInt;
  reward->GetTitReward();  // not on offer: nothing
  reward->GetPartsReward();
  reward->GetPartsReward();  // a second tap books nothing
  EXPECT_EQ(wallet->parts, parts + offered);
  EXPECT_FALSE(supply->regularSupplyPanel->activeSelf());
  // The new wait counts from the moment of the choice, not from the old due date in May.
  EXPECT_EQ(supply->nextRewardTime, engine::Clock::Now().AddSeconds(supply->delayTimeInSeconds));
  Frames(1);
  EXPECT_FALSE(supply->rewardActive);
  EXPECT_FALSE(supply->regularSupplyBtn->activeSelf());
  supply->OpenRegularSupply();  // still waiting: nothing opens
  EXPECT_FALSE(supply->regularSupplyPanel->activeSelf());
}

TEST_F(SupplyTest, ARecordWithoutRegularSupplyTimeMakesTheSupplyAvailableAtOnce) {
  engine::Json record = core_home_test::FullRecord();
  record["TimeManager"].erase("RegularSupplyTime");
  WriteRecord(record);
  Start();
  EXPECT_EQ(supply->nextRewardTime, engine::Clock::Now());
  // One second past the due time, so the result does not hang on how exactly zero seconds left is
  // treated.
  engine::Clock::Advance(1);
  Frames(1);
  EXPECT_TRUE(supply->rewardActive);
  EXPECT_TRUE(supply->regularSupplyBtn->activeSelf());
  EXPECT_FALSE(supply->btnPanel1->activeSelf());

  // The next save writes the wait's end back.
  Manager()->SaveScene();
  // The empty default turns a missing key into a failed comparison.
  EXPECT_EQ(Record()["TimeManager"].value("RegularSupplyTime", ""), supply->nextRewardTime.ToString());
}

}  // namespace
