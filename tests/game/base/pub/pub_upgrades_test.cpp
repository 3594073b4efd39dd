// The pub's one upgrade slot, driven through the real panels: the markers' affordability, the
// ability upgrade's hero-level test, a timed upgrade that runs on while the game is closed, the
// finish-now price, and one payment per upgrade however often a button is pressed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/services/log.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "tests/game/base/pub/pub_fixture.h"

namespace base_pub_test {
namespace {

using engine::LogBook;

TEST_F(PubTest, TheMarkerBuysACoinShortfallOnlyWithMorePowerCellsThanItCosts) {
  MakeHome();
  pub->heroes[1].upgPrice[0] = 500;
  struct Row {
    int coins, cells;
    bool marked;
  };
  // 300 coins miss 200: one power cell's worth, and the marker wants more cells than that.
  for (const Row& row : {Row{300, 1, false}, Row{300, 2, true}, Row{500, 0, true}, Row{499, 0, false}}) {
    SCOPED_TRACE(std::to_string(row.coins) + " coins, " + std::to_string(row.cells) + " cells");
    wallet_->coins = row.coins;
    wallet_->diamonds = row.cells;
    wallet_->parts = 0;
    EXPECT_EQ(pub->CanHeroBeUpged(1), row.marked);
    EXPECT_EQ(pub->AnyUpgPoss(), row.marked);
    Frames(1, 0);
    ASSERT_TRUE(pub->pub);
    EXPECT_EQ(pub->pub->possibleUpg->activeSelf(), row.marked);
  }
  EXPECT_FALSE(pub->CanHeroBeUpged(0)) << "a locked hero";
}

TEST_F(PubTest, AnAbilityUpgradeBelowTheRequiredHeroLevelShowsTheLevelAndAsksNothing) {
  for (int level : {2, 3}) {
    SCOPED_TRACE("hero level " + std::to_string(level));
    TearDown();
    SetUp();
    MakeHome(true, level);
    pub->heroes[1].abilityUpgradeLimitation[0][0] = 3;
    wallet_->parts = 100;
    EXPECT_EQ(pub->CanAbBeUpged(1, 0), level >= 3);
    pub->ShowHeroUpgPanel(1);
    Frames(1, 0);
    Press(pub->heroAbillityUpgBtn[0]);
    ASSERT_TRUE(pub->abilityPanel->activeSelf());
    Press(pub->startUpgBtn);
    if (level == 2) {
      EXPECT_EQ(Warning(), "[heroLvlTooLow]3");
      EXPECT_EQ(wallet_->parts, 100);
      EXPECT_FALSE(pub->isUpgrading);
    } else {
      EXPECT_EQ(wallet_->parts, 100 - pub->heroes[1].abilityUpgradePrice[0][0]);
      EXPECT_TRUE(pub->isUpgrading);
      EXPECT_EQ(pub->upgradingStuff, "a01");
    }
  }
}

// Started 1,000 s before the game was quit and loaded 3,000 s later, a 3,600 s upgrade has run out:
// it completes in the first frame with the pub, not before.
TEST_F(PubTest, AnUpgradeRunsOnWhileTheGameIsClosedAndEndsInTheFirstFrameWithThePub) {
  MakeHome(false, 1);
  pub->heroes[1].upgradeTimeByLvl[0] = 3600;
  Json section = pub->Serialize();
  section["IsUpgrading"] = true;
  section["HeroUpgradeStuff"] = "h1";
  section["HeroUpgradeStartTime"] = engine::Clock::Now().AddSeconds(-4000).ToString();
  game::HeroAttack* tables = pub->heroAttack.get();
  ASSERT_NE(tables, nullptr);
  tables->hero2UpgradeTimeByLvl[0] = 3600;
  pub->Deserialize(section);
  Frames(5);
  EXPECT_TRUE(pub->isUpgrading) << "no pub, no completion";
  EXPECT_EQ(pub->heroes[1].level, 1);

  StandPub();
  Frames(1, 0);
  EXPECT_FALSE(pub->isUpgrading);
  EXPECT_EQ(pub->heroes[1].level, 2);
  EXPECT_EQ(expPoints->expPoints, pub->hero2ExpPoints[1]);
  EXPECT_EQ(pub->Serialize()["Hero1"]["Level"], 2);
  EXPECT_EQ(pub->Serialize()["HeroUpgradeStuff"], "h1") << "the code stays after the end";
}

TEST_F(PubTest, FinishingNowCostsTheTimeLeftInPowerCellsShownWhenThePanelWasFilled) {
  MakeHome();
  pub->secondsPerDiamondPrice = 60;
  pub->ShowHeroUpgPanel(1);
  Frames(1, 0);
  const int coins = wallet_->coins;
  Press(pub->heroUpgradeBtn);
  ASSERT_TRUE(pub->isUpgrading);
  EXPECT_EQ(wallet_->coins, coins - pub->heroes[1].upgPrice[0]);
  EXPECT_TRUE(pub->pub->upgradeTimeObj->activeSelf());
  EXPECT_TRUE(pub->runningUpgradeHolder->activeSelf()) << "the open panel shows the upgrade it started";
  EXPECT_FALSE(pub->startUpgradeHolder->activeSelf());

  engine::Clock::Advance(pub->upgradeFullTime - 90);
  Frames(1, 0);
  EXPECT_FLOAT_EQ(pub->upgradeLeftTime, 90);
  pub->ShowHeroUpgPanel(1);
  Frames(1, 0);
  EXPECT_EQ(TextOf(pub->postUpgInstantPriceText), "2");
  EXPECT_EQ(TextOf(pub->upgradingLineText), "[upgrading]Zad Ara[upgToLvl]2. 1M 30S");
  engine::Clock::Advance(45);  // the panel stays open: its price holds
  Frames(1, 0);
  const int cells = wallet_->diamonds;
  Press(pub->postUpgInstantBtn);
  EXPECT_EQ(wallet_->diamonds, cells - 2);
  EXPECT_FALSE(pub->isUpgrading);
  EXPECT_EQ(pub->heroes[1].level, 2);
}

// A second press never pays twice: while the first payment waits on the coin dialog, once the
// upgrade runs, and from a panel filled for an upgrade that has since ended.
TEST_F(PubTest, ASecondPressPaysNothing) {
  MakeHome();
  pub->ShowHeroUpgPanel(1);
  Frames(1, 0);
  const int price = pub->heroes[1].upgPrice[0];

  wallet_->coins = price - 100;  // short: the first press waits on the wallet's dialog
  Press(pub->heroUpgradeBtn);
  auto* dialog = Get<game::ModalDialogUI>("Canvas/ModalDialog");
  EXPECT_EQ(dialog->indexPanelIdentifier, 5);
  EXPECT_TRUE(pub->paying());
  pub->StartCoroutine(pub->UpgradeHeroIE(1, {-price, 0, 0, 0}, false));
  pub->StartCoroutine(pub->UpgradeHeroIE(1, {0, -5, 0, 0}, true));
  const int cells = wallet_->diamonds;
  Press(dialog->btn1);
  EXPECT_TRUE(pub->isUpgrading);
  EXPECT_EQ(wallet_->coins, 0);
  EXPECT_EQ(wallet_->diamonds, cells - 1) << "only the first payment's shortfall";

  wallet_->coins = 10000;
  pub->ShowHeroUpgPanel(1);  // a stale panel: filled while this upgrade runs
  Frames(1, 0);
  pub->StartCoroutine(pub->UpgradeHeroIE(1, {-price, 0, 0, 0}, false));
  pub->StartCoroutine(pub->UpgradeHeroIE(0, {-price, 0, 0, 0}, false));
  EXPECT_EQ(wallet_->coins, 10000) << "the slot is taken";

  pub->StopUpgrading(false);  // the time is up
  ASSERT_EQ(pub->heroes[1].level, 2);
  const int cellsBefore = wallet_->diamonds;
  testing_support::PressOnScreen(pub->postUpgInstantBtn);
  testing_support::PressOnScreen(pub->postUpgCancelBtn);
  Frames(1, 0);
  EXPECT_EQ(wallet_->diamonds, cellsBefore);
  EXPECT_EQ(pub->heroes[1].level, 2) << "nothing finished twice";
}

TEST_F(PubTest, AClockSetBackNeverLengthensTheUpgrade) {
  MakeHome();
  pub->UpgradeHero(1, false);
  const float full = pub->upgradeFullTime;
  engine::Clock::Advance(100);
  Frames(1, 0);
  EXPECT_FLOAT_EQ(pub->upgradeLeftTime, full - 100);
  engine::Clock::Advance(-5000);
  Frames(1, 0);
  EXPECT_FLOAT_EQ(pub->upgradeLeftTime, full - 100);
  engine::Clock::Advance(30);
  Frames(1, 0);
  EXPECT_FLOAT_EQ(pub->upgradeLeftTime, full - 130);

  // Saved with the start moved and loaded again, it goes on from there.
  const Json section = pub->Serialize();
  pub->Deserialize(section);
  Frames(1, 0);
  EXPECT_FLOAT_EQ(pub->upgradeLeftTime, full - 130);
}

TEST_F(PubTest, CancellingEndsTheUpgradeRaisingNothingAndRefundingNothing) {
  MakeHome();
  pub->ShowHeroUpgPanel(1);
  Frames(1, 0);
  Press(pub->heroUpgradeBtn);
  const int coins = wallet_->coins;
  pub->ShowHeroUpgPanel(1);
  Frames(1, 0);
  Press(pub->postUpgCancelBtn);
  EXPECT_FALSE(pub->isUpgrading);
  EXPECT_EQ(pub->heroes[1].level, 1);
  EXPECT_EQ(wallet_->coins, coins);
  EXPECT_FALSE(pub->pub->upgradeTimeObj->activeSelf());
}

}  // namespace
}  // namespace base_pub_test
