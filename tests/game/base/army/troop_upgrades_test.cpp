// The troop upgrades: a timed upgrade from payment to its level, one start at a time, the factory's
// room check, finish-now and cancel with their requests, the outright purchase, the resume when the
// home scene starts, and the focus credit on the phone.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/services/application.h"
#include "engine/services/log.h"
#include "game/core/stores/player_data.h"
#include "tests/game/base/army/troop_upgrades_fixture.h"

namespace base_army_test {
namespace {

using engine::LogBook;
using game::PlayerData;

TEST_F(TroopUpgradesTest, ATimedUpgradePaysCoinsCountsDownAndRaisesTheLevelInItsOwner) {
  StartScene();
  Start(1, 0);
  // A frame of no length lets the coroutine go on without taking anything off the 60 s.
  Frames(1, 0.0f);
  EXPECT_EQ(wallet->coins, 4900);
  EXPECT_TRUE(upgrades->troopBeingUpgraded);
  EXPECT_EQ(upgrades->troopThatIsUpgraded, 1);
  EXPECT_EQ(upgrades->troopUpgTotalTime, 60);
  EXPECT_EQ(upgrades->troopUpgStartTime, engine::Clock::Now());
  // The points are set aside and not yet awarded, so that they survive if the game is closed
  // during the countdown.
  EXPECT_EQ(PlayerData::GetInt("TroopTempExpPoints", -1), 10);
  EXPECT_TRUE(upgrades->troopUpgSlider->activeSelf());
  // The card is locked while its troop is being upgraded, and it opens again at completion.
  EXPECT_FALSE(Card(0)->mainParentBtn->interactable);
  EXPECT_TRUE(Card(0)->upgradingHolder->activeSelf());

  Seconds(30);
  EXPECT_EQ(levels->LevelOfTroop1, 0) << "half way";
  ASSERT_TRUE(RunOut());
  EXPECT_EQ(levels->LevelOfTroop1, 1);
  EXPECT_EQ(exp->expPoints, 10);
  EXPECT_EQ(upgrades->troopThatIsUpgraded, 0);
  // Back to 0 along with the award, so the same points cannot be given twice.
  EXPECT_EQ(PlayerData::GetInt("TroopTempExpPoints", -1), 0);
  EXPECT_FALSE(upgrades->troopUpgSlider->activeSelf());
  EXPECT_TRUE(Card(0)->mainParentBtn->interactable);
  // That message belongs to the outright purchase, and a countdown that ran out must not show it.
  EXPECT_NE(Warning(), "[instUpg]");
}

// Every second start is refused unpaid: during the first one's payment, while it counts down, and
// while an upgrade recorded at the last start of the scene waits because the factory refused it.
TEST_F(TroopUpgradesTest, OneStartAtATimeAndASecondPressPaysNothing) {
  // The two flags give four cases: which way the second start is made, and whether the slot is
  // held by a running countdown or by a record that could not resume.
  struct Row {
    const char* name;
    bool instantSecond;  // the second press buys outright
    bool refusedResume;  // the slot is held by a recorded upgrade that did not resume
  };
  const Row rows[] = {
      {"second timed start", false, false},
      {"outright purchase while one runs", true, false},
      {"timed start while a refused resume holds the slot", false, true},
      {"outright purchase while a refused resume holds the slot", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    if (row.refusedResume) {
      // Set before the first frame, as reading a record would leave it, because the resume happens
      // when the scene starts.
      upgrades->troopThatIsUpgraded = 3;
      upgrades->troopUpgTotalTime = 500;
      factory->readyTroops.assign(30, game::TROOP_TYPES::TROOP3);  // no room for a bigger Tank
      StartScene();
      EXPECT_EQ(Warning(), "[noAllowedUnitUpg]");
      // The refused record stays in the slot and waits, although no countdown runs. A check of
      // troopBeingUpgraded alone would let a second start overwrite it.
      EXPECT_TRUE(upgrades->returnToUpgrade);
      EXPECT_FALSE(upgrades->troopBeingUpgraded);
    } else {
      StartScene();
      Start(1, 0);
    }
    // With the factory still full, the second start could be refused for lack of room, and the
    // test would not show that the slot is what stops it.
    factory->readyTroops.clear();  // room for the second kind
    // Read after the first start, so a difference at the end can come only from the second one.
    const int coins = wallet->coins, cells = wallet->diamonds;
    ClearWarning();
    if (row.instantSecond)
      upgrades->InstantUpgradeWrapper(2);
    else
      Start(2, 0);
    Frames(3, 0.5f);
    EXPECT_EQ(Warning(), "[oneUnitUpgOnly]");
    EXPECT_EQ(wallet->coins, coins);
    EXPECT_EQ(wallet->diamonds, cells);
    EXPECT_EQ(levels->LevelOfTroop2, 0);
    // The slot must still name its first holder: 3 for the refused record and 1 for the running
    // upgrade.
    EXPECT_EQ(upgrades->troopThatIsUpgraded, row.refusedResume ? 3 : 1);
  }
}

TEST_F(TroopUpgradesTest, TwoPressesInOneFrameStartOneUpgrade) {
  StartScene();
  // Opens the upgrade panel for troop 1, whose start button is then pressed. The sequence is
  // repeated with no frame in between, so the second press has to find the slot taken within the
  // same frame.
  upgrades->ButtonClicked(1);
  Click(Get<game::UpgradePanelUI>("Canvas/UpgradePanel")->startUpgradeBtn);
  upgrades->ButtonClicked(1);
  Click(Get<game::UpgradePanelUI>("Canvas/UpgradePanel")->startUpgradeBtn);
  Frames(2, 0.5f);
  // One price of 100 coins is gone from 5000. A second payment would leave 4800.
  EXPECT_EQ(wallet->coins, 4900);
  EXPECT_EQ(Warning(), "[oneUnitUpgOnly]");
}

TEST_F(TroopUpgradesTest, AKindWhoseUnitsWouldOutgrowTheFactoryIsRefusedUnpaid) {
  StartScene();
  // The ready Tanks fill the factory at their present size and would all grow with the level, so
  // the upgrade is checked against units already built.
  factory->readyTroops.assign(30, game::TROOP_TYPES::TROOP3);  // a Tank takes more places at level 1
  Start(3, 0);
  // The outright purchase has to pass the same room check as the timed start, and neither may take
  // coins or power cells before it.
  upgrades->InstantUpgradeWrapper(3);
  Frames(2, 0.5f);
  EXPECT_EQ(Warning(), "[noAllowedUnitUpg]");
  EXPECT_EQ(wallet->coins, 5000);
  EXPECT_EQ(wallet->diamonds, 50);
  EXPECT_FALSE(upgrades->troopBeingUpgraded);
}

TEST_F(TroopUpgradesTest, TheFinishNowPriceIsOnePowerCellPerStartedMinute) {
  struct Row {
    float secondsLeft;
    int price;
  };
  // The seconds are divided by 60 and rounded up: 61 s cost 2, 60 s cost 1, and half a second
  // still costs 1. With no time left, or less than none, the price is 0.
  for (const Row& row : {Row{61, 2}, Row{60, 1}, Row{0.5f, 1}, Row{0, 0}, Row{-3, 0}, Row{600, 10}}) {
    SCOPED_TRACE(row.secondsLeft);
    EXPECT_EQ(upgrades->FinishNowPrice(row.secondsLeft), row.price);
  }
  // With 0 seconds per power cell there is nothing to divide by. The price then counts one cell
  // for each second, which gives 61.
  upgrades->secondsPerDiamondPrice = 0;  // never free
  EXPECT_EQ(upgrades->FinishNowPrice(61), 61);
}

TEST_F(TroopUpgradesTest, FinishNowPaysThePriceOfTheNextStepAndCompletes) {
  StartScene();
  // Makes the owner agree with the entry that Start picks, so the completion is seen as the step
  // from 3 to 4.
  levels->LevelOfTroop1 = 3;
  Start(1, 3);  // 600 s
  // 600 - 539 leaves 61 s, just over a minute, where the price is still 2 and is about to drop to
  // 1.
  Seconds(539);
  ASSERT_NEAR(upgrades->upgradeTimeLeft, 61, 0.01);
  EXPECT_EQ(upgrades->diamondsUntillFin, 2);
  // This only opens the question. Nothing is paid until the button is pressed and the countdown
  // takes its next step.
  upgrades->InstantFinish();
  EXPECT_EQ(Dialog()->indexPanelIdentifier, 1);
  EXPECT_EQ(Dialog()->desc->text, "[ciqPanInstantDesc]2[buyCoins3]");
  Click(Dialog()->btn1);
  // The identifier is 1 while the question is open and -1 once it has been answered.
  EXPECT_EQ(Dialog()->indexPanelIdentifier, -1);
  // One frame of a quarter second. The price is worked out again from the 60.75 s then left and is
  // still 2, so 50 - 2 = 48 remain.
  Seconds(0.25f);  // 60.75 s left at the step that pays
  EXPECT_EQ(Warning(), "[upgFinBought]");
  EXPECT_EQ(wallet->diamonds, 48);
  Seconds(1);
  EXPECT_EQ(levels->LevelOfTroop1, 4);
  // The request must be gone after completion, or it would apply to the next upgrade.
  EXPECT_FALSE(upgrades->finishUpgradeImmediately);
}

TEST_F(TroopUpgradesTest, FinishNowWithoutEnoughPowerCellsGoesOnCountingAndDropsTheRequest) {
  StartScene();
  // A single power cell is short of the 10 needed, so the payment fails and must leave that cell
  // in the wallet.
  wallet->diamonds = 1;
  Start(1, 3);  // 600 s: 10 power cells
  Frames(2, 1.0f);
  // Makes the request directly, as if the question had already been confirmed.
  upgrades->BuyInstantUpgradePermanently();
  Frames(2, 1.0f);
  EXPECT_EQ(Warning(), "[noPowercells]");
  EXPECT_EQ(wallet->diamonds, 1);
  EXPECT_TRUE(upgrades->troopBeingUpgraded);
  // A request that was kept would be tried again at every step and would pay as soon as the wallet
  // had enough.
  EXPECT_FALSE(upgrades->finishUpgradeImmediately);
  EXPECT_EQ(levels->LevelOfTroop1, 0);
}

TEST_F(TroopUpgradesTest, CancelEndsTheUpgradeWithoutRefundOrLevel) {
  StartScene();
  Start(1, 0);
  Frames(5, 1.0f);
  // Asks first. The upgrade goes on until the answer has been given and the countdown has taken a
  // step.
  upgrades->CancelUpgrade();
  EXPECT_EQ(Dialog()->indexPanelIdentifier, 1);
  // This question has one answer button, so the second one must be hidden even if an earlier
  // dialog showed it.
  EXPECT_FALSE(Dialog()->btn2->gameObject()->activeSelf());
  Click(Dialog()->btn1);
  Frames(1, 1.0f);
  EXPECT_EQ(Warning(), "[upgCanceled]");
  // The 100 coins stay paid, and the points set aside at the start are dropped without being
  // awarded.
  EXPECT_EQ(wallet->coins, 4900);
  EXPECT_EQ(levels->LevelOfTroop1, 0);
  EXPECT_EQ(exp->expPoints, 0);
  EXPECT_EQ(upgrades->troopThatIsUpgraded, 0);
  EXPECT_EQ(PlayerData::GetInt("TroopTempExpPoints", -1), 0);
  EXPECT_TRUE(Card(0)->nonUpgradingHolder->activeSelf());
  EXPECT_FALSE(Card(0)->upgradingHolder->activeSelf());
  Frames(100, 1.0f);
  EXPECT_EQ(levels->LevelOfTroop1, 0) << "the countdown has ended";
}

// A request confirmed as the time runs out, or left over from an ended upgrade, never reaches the
// next one: the upgrade completes, and the next runs its whole time unpaid.
TEST_F(TroopUpgradesTest, RequestsDoNotOutliveTheirUpgrade) {
  StartScene();
  Start(1, 0);
  while (upgrades->upgradeTimeLeft > 0) Frames(1, 1.0f);
  // The time has run out but the completion comes with the next step. In this short gap a request
  // can still arrive.
  ASSERT_TRUE(upgrades->troopBeingUpgraded);
  // Both requests are made at once. The time is up, so the completion wins: the level rises and
  // both flags are cleared.
  upgrades->StopUpgradePermanently();
  upgrades->BuyInstantUpgradePermanently();
  Frames(1, 1.0f);
  EXPECT_EQ(levels->LevelOfTroop1, 1) << "a cancel at the end completes";
  EXPECT_FALSE(upgrades->troopBeingUpgraded);
  EXPECT_FALSE(upgrades->upgradeCanceled);
  EXPECT_FALSE(upgrades->finishUpgradeImmediately);

  // Leftovers set by hand while nothing runs.
  upgrades->upgradeCanceled = upgrades->finishUpgradeImmediately = true;
  // A start has to clear both flags. A leftover cancel would end this upgrade at its first step,
  // and a leftover finish-now would take 2 power cells for its 70 s.
  Start(1, 1);  // 70 s
  Frames(10, 1.0f);
  EXPECT_TRUE(upgrades->troopBeingUpgraded);
  EXPECT_EQ(wallet->diamonds, 50);
  ASSERT_TRUE(RunOut());
  EXPECT_EQ(levels->LevelOfTroop1, 2);
}

TEST_F(TroopUpgradesTest, AnOutrightPurchasePaysPowerCellsAndCompletesAtOnce) {
  StartScene();
  // The entries for level 2 apply: 7 power cells, so 50 - 7 = 43, and 30 points. No coins are
  // taken.
  levels->LevelOfTroop1 = 2;
  upgrades->InstantUpgradeWrapper(1);
  Frames(2, 0.1f);
  EXPECT_EQ(wallet->diamonds, 43);
  EXPECT_EQ(wallet->coins, 5000);
  EXPECT_EQ(levels->LevelOfTroop1, 3);
  EXPECT_EQ(exp->expPoints, 30);
  EXPECT_EQ(Warning(), "[instUpg]");
  EXPECT_FALSE(upgrades->troopBeingUpgraded);
}

TEST_F(TroopUpgradesTest, TheArtilleryAndTheHealingRiseInTheirOwnComponents) {
  StartScene();
  // In these calls 6 is the artillery and 7 the healing, one more than the last troop numbers.
  // They are not the kind numbers of TROOP_TYPES, where the artillery is 5 and the healing 6.
  upgrades->InstantUpgradeWrapper(6);
  // The first purchase has to finish before the second begins, as only one may hold the slot.
  Frames(2, 0.1f);
  upgrades->InstantUpgradeWrapper(7);
  Frames(2, 0.1f);
  EXPECT_EQ(Get<game::Artillery>("ArtilleryManager")->artilleryBombLevel, 1);
  EXPECT_EQ(Get<game::HealingLevel>("HealingManager")->healingLevel, 1);
  EXPECT_EQ(Get<game::Artillery>("ArtilleryManager")->Serialize(), engine::Json({{"ArtilleryBombLevel", 1}}));
  // Both start at level 0, so each adds the first entry of its own table.
  EXPECT_EQ(exp->expPoints, upgrades->artilleryUpgExpPoints[0] + upgrades->healingUpgExpPoints[0]);
}

TEST_F(TroopUpgradesTest, TheArtilleryAndHealingSectionsHoldOneLevelAndKeepItWhenUnreadable) {
  auto* artillery = Get<game::Artillery>("ArtilleryManager");
  auto* healing = Get<game::HealingLevel>("HealingManager");
  // Both components get the same section with both keys in it, and each has to pick out its own.
  struct Row {
    const char* name;
    engine::Json section;
    int level;  // both start at 4
    bool logged;
  };
  const Row rows[] = {
      {"whole number", {{"ArtilleryBombLevel", 7}, {"HealingLevel", 7}}, 7, false},
      {"real, as a server may write it", {{"ArtilleryBombLevel", 2.0}, {"HealingLevel", 2.0}}, 2, false},
      {"missing", engine::Json::object(), 4, true},
      {"text", {{"ArtilleryBombLevel", "3"}, {"HealingLevel", "3"}}, 4, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LogBook::Clear();
    // Both start at 4, a value that no readable row contains, so a level that was kept can be told
    // from one that was read.
    artillery->artilleryBombLevel = healing->healingLevel = 4;
    artillery->Deserialize(row.section);
    healing->Deserialize(row.section);
    EXPECT_EQ(artillery->artilleryBombLevel, row.level);
    EXPECT_EQ(healing->healingLevel, row.level);
    // Each component logs under its own id, and a real number such as 2.0 counts as readable and
    // logs nothing.
    EXPECT_EQ(LogBook::HasId("Qm4TzaW7rB"), row.logged);
    EXPECT_EQ(LogBook::HasId("hL2vPq8sNd"), row.logged);
  }
  EXPECT_EQ(engine::DumpJson(healing->Serialize()), R"({"HealingLevel":4})");
}

// The upgrade recorded when the game went away, resumed as the home scene starts.
TEST_F(TroopUpgradesTest, ARecordedUpgradeResumesWithTheTimeLeftOnTheClock) {
  // A left of 0 stands for an upgrade that completes in the first step. Other rows check the time
  // left and then run the countdown to its end.
  struct Row {
    const char* name;
    double secondsAgo;
    bool withExpKey;
    float left;     // after the first countdown step; 0: completed
    int expPoints;  // awarded at completion
  };
  const Row rows[] = {
      {"600 s upgrade, 700 s closed: completes in the first step", 700, true, 0, 77},
      {"300 s closed: 300 s left", 300, true, 300, 77},
      {"clock set back 1000 s: never more than the full time", -1000, true, 600, 77},
      {"no TroopTempExpPoints at level 3: level + 1 points", 700, false, 0, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    levels->LevelOfTroop1 = 3;
    upgrades->troopThatIsUpgraded = 1;
    upgrades->troopUpgTotalTime = 600;
    // A negative secondsAgo puts the start into the future, as after the clock was set back. The
    // elapsed time would then be -1000 s, and the time left is held at the full 600.
    upgrades->troopUpgStartTime = engine::Clock::Now().AddSeconds(-row.secondsAgo);
    if (row.withExpKey)
      PlayerData::SetInt("TroopTempExpPoints", 77);
    else
      PlayerData::DeleteKey("TroopTempExpPoints");
    // A frame of no length, so the time left comes from the clock alone: 600 - 300 = 300 s.
    StartScene();
    if (row.left == 0) {
      EXPECT_EQ(levels->LevelOfTroop1, 4);
      EXPECT_EQ(exp->expPoints, row.expPoints);
      EXPECT_NE(Warning(), "[instUpg]");
      // The upgrade was paid when it was started, so a resume takes no coins.
      EXPECT_EQ(wallet->coins, 5000);
    } else {
      EXPECT_TRUE(upgrades->troopBeingUpgraded);
      EXPECT_NEAR(upgrades->upgradeTimeLeft, row.left, 0.01);
      EXPECT_EQ(upgrades->troopUpgTotalTime, 600) << "a resume keeps the record";
      ASSERT_TRUE(RunOut());
      EXPECT_EQ(exp->expPoints, row.expPoints);
    }
  }
}

TEST_F(TroopUpgradesTest, ARecordedKindOutsideTheSevenIsResumedAndClearedWithoutALevel) {
  // No troop has this number, so there is no level to raise. The slot still has to be freed, or
  // every later start would be refused.
  upgrades->troopThatIsUpgraded = 9;
  upgrades->troopUpgTotalTime = 10;
  // The 10 s are long over, so the first frame takes it through the resume and the completion in
  // one go.
  upgrades->troopUpgStartTime = engine::Clock::Now().AddSeconds(-100);
  PlayerData::SetInt("TroopTempExpPoints", 5);
  StartScene();
  EXPECT_TRUE(LogBook::HasId("zVFBWLbYox"));
  EXPECT_TRUE(LogBook::HasId("1j1zot0O3Y"));
  // The points do not depend on the kind and are awarded even though no level rises.
  EXPECT_EQ(exp->expPoints, 5);
  EXPECT_EQ(upgrades->troopThatIsUpgraded, 0);
}

TEST_F(TroopUpgradesTest, OnThePhoneTheTimeAwayIsTakenOffTheCountdown) {
  for (auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::LinuxPlayer}) {
    SCOPED_TRACE(int(platform));
    TearDown();
    SetUp();
    // Set after the scene is rebuilt and before its first frame, so the components start on the
    // platform of this round.
    engine::Application::SetPlatform(platform);
    StartScene();
    Start(1, 0);  // 60 s
    Frames(1, 1.0f);
    // The component's own handler is called, so this test covers what the upgrade does with the
    // focus and not how the engine reports it.
    upgrades->OnApplicationFocus(false);
    // Moves the clock but no frames. On Android these 100 s are taken off and exceed what is left
    // of the 60, so the upgrade completes. On the desktop only the frames count, and level 0
    // stays.
    engine::Clock::Advance(100);
    upgrades->OnApplicationFocus(true);
    Frames(2, 0.1f);
    EXPECT_EQ(levels->LevelOfTroop1, platform == engine::RuntimePlatform::Android ? 1 : 0);
  }
}

}  // namespace
}  // namespace base_army_test
