// The building job in the home scene: a first build and an upgrade from start to end, the one-job
// rule, the finish-now price and purchase, cancelling, late confirmations, and the timer across a
// restart, a clock moved either way and an attack wave.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/services/application.h"
#include "engine/services/clock.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/base/jobs/building_ui.h"
#include "game/battle/base_attacks.h"
#include "game/core/home/achievements_manager.h"
#include "game/map/exp_points_manager.h"
#include "tests/game/base/jobs/jobs_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

using base_jobs_test::kNow;
using base_jobs_test::TowerRecord;
using engine::Json;
using engine::TimeSpan;
using game::TOWER_TYPES;

// Runs whole jobs on the home scene's job component: the test takes a building from the pool,
// starts the job's coroutine, lets quarter-second frames count it down and then compares the
// building, its territory record, the wallet and the warning text. Frames move the countdown while
// the device clock stays fixed unless a test moves it, so time played and time away can be checked
// apart.
class UpgradeTimerTest : public base_jobs_test::JobsTest {
 protected:
  static game::BuildingUI* OverlayOf(engine::GameObject* b) { return b->GetComponent<game::BuildingUI>(); }
  static bool SliderShown(engine::GameObject* b) { return OverlayOf(b)->upgSlider->activeSelf(); }
  // Switched on by hand, since the tests start jobs without going through the command panel that
  // would show it.
  static void ShowFinishButton() { Jobs()->finishBtn->gameObject()->SetActive(true); }
  // Answers the open question through a press on the screen, so the dialog has to be visible and
  // its listener set before this is called.
  static void Confirm() { testing_support::PressOnScreen(Dialog()->btn1); }
  static int Diamonds() { return Wallet()->diamonds; }
  static int Titanium() { return Wallet()->titanium; }
};

TEST_F(UpgradeTimerTest, AFirstBuildIsRecordedMarkedWhileItRunsAndEndsAtItsLevel) {
  StartHome();
  const int expBefore = engine::GameObject::FindObjectOfType<game::ExpPointsManager>(true)->expPoints;
  // Not recorded here: the record checked below has to come from the start of the job.
  engine::GameObject* sniper = Take(TOWER_TYPES::TOWER1, 0, false);
  StartJob(sniper, 20, true);

  // No frame has run yet. Starting the coroutine runs its first step at once, and that step
  // already writes the record.
  ASSERT_EQ(HomeTowers().size(), 1u);
  EXPECT_EQ(HomeTowers()[0]["Upgrading"], true);
  EXPECT_EQ(HomeTowers()[0]["UpgfirstBuild"], true);
  EXPECT_EQ(HomeTowers()[0]["UpgTotalTime"], 20);
  EXPECT_EQ(Jobs()->objectBeingUpgraded.get(), sniper);
  EXPECT_TRUE(SliderShown(sniper));

  Seconds(10);
  // The first step ran inside the start, so forty frames make 41 steps of 0.25 s. That is 10.25 s
  // done, which the bar shows as its share of 20, and 9.75 s left, which the text shows as 10.
  EXPECT_EQ(OverlayOf(sniper)->upgSliderTimeLeft->text, "10S");
  EXPECT_NEAR(OverlayOf(sniper)->upgSliderFillImg->fillAmount(), 10.25 / 20, 1e-4);

  RunUntilTimeIsOut();
  // The count stops at 0 with the job still open; these frames let the completing step run.
  Seconds(1);
  EXPECT_FALSE(Jobs()->upgradeRoutineRunning);
  EXPECT_FALSE(Jobs()->objectBeingUpgraded);
  EXPECT_FALSE(TowerOf(sniper)->upgrading);
  EXPECT_FALSE(TowerOf(sniper)->firstBuild);
  // A first build ends at the level it was placed with, whereas an upgrade adds one.
  EXPECT_EQ(TowerOf(sniper)->Level(), 0);
  EXPECT_FALSE(SliderShown(sniper));
  EXPECT_EQ(HomeTowers()[0]["Upgrading"], false);
  EXPECT_EQ(HomeTowers()[0]["level"], 0);
  // The 7 is the experience reward StartJob passes for every job.
  EXPECT_EQ(engine::GameObject::FindObjectOfType<game::ExpPointsManager>(true)->expPoints, expBefore + 7);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<game::AchievementsManager>()->towerHighestLvlReached, 0)
      << "a first build is no upgrade for the achievements";
}

TEST_F(UpgradeTimerTest, AnUpgradeTakesItsTitaniumOnceAndRaisesTheLevelOnce) {
  StartHome();
  engine::GameObject* cannon = Take(TOWER_TYPES::TOWER2, 3, true);
  StartJob(cannon, 60, false, 200);
  EXPECT_EQ(Titanium(), 4800);
  // Marked in the record saved at the start.
  EXPECT_EQ(Record()["Map"]["territoryInfo"][0]["towers"][0]["Upgrading"], true);
  RunUntilTimeIsOut();
  // More frames than the completion needs, so a second raise or a second charge would show up
  // below.
  Seconds(5);
  EXPECT_EQ(TowerOf(cannon)->Level(), 4);
  EXPECT_EQ(HomeTowers()[0]["level"], 4);
  EXPECT_EQ(HomeTowers()[0]["Upgrading"], false);
  EXPECT_EQ(Titanium(), 4800);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<game::AchievementsManager>()->towerHighestLvlReached, 5)
      << "the new level reported, counted from 1";
}

TEST_F(UpgradeTimerTest, OnlyOneJobRunsAtATime) {
  struct Row {
    const char* what;
    bool firstFrameRuns;  // a frame passes between the two starts
  } rows[] = {{"a second job while one counts", true}, {"two first builds started in one frame", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Restart();
    engine::Clock::SetFixed(kNow);
    StartHome();
    engine::GameObject* first = Take(TOWER_TYPES::TOWER1, 0, false);
    engine::GameObject* second = Take(TOWER_TYPES::TOWER3, 0, false);
    StartJob(first, 100, true);
    if (row.firstFrameRuns) Seconds(1);
    // The second job is an upgrade in the first row and a first build in the second, so both kinds
    // of start are refused.
    StartJob(second, 100, !row.firstFrameRuns, 150);
    EXPECT_EQ(Warning(), Say("oneUpgOnly"));
    // The refusal has to come before the charge: the 150 titanium of the second job stays in the
    // wallet.
    EXPECT_EQ(Titanium(), 5000);
    EXPECT_FALSE(TowerOf(second)->upgrading);
    EXPECT_EQ(Jobs()->objectBeingUpgraded.get(), first);
    Seconds(3);
    EXPECT_TRUE(Jobs()->upgradeRoutineRunning);
    EXPECT_TRUE(TowerOf(first)->upgrading);
  }
}

TEST_F(UpgradeTimerTest, AnInstantUpgradeIsPaidInPowerCellsOrLeavesTheBuildingAsItWas) {
  struct Row {
    const char* what;
    // The price below is 12, so 100 leaves 88, while 11 is one short and must stay untouched.
    int diamonds;
    int level;
    int diamondsAfter;
    const char* warning;
  } rows[] = {{"enough power cells", 100, 4, 88, "instUpg"}, {"too few", 11, 3, 11, "noPowercells"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Restart();
    engine::Clock::SetFixed(kNow);
    StartHome();
    Wallet()->diamonds = row.diamonds;
    engine::GameObject* cannon = Take(TOWER_TYPES::TOWER2, 3, true);
    // Neither outcome may leave a timer or a mark behind, because an instant upgrade never goes
    // through the countdown.
    Jobs()->InstantUpgradeFinish(cannon, 12, 7);
    Seconds(1);
    EXPECT_EQ(TowerOf(cannon)->Level(), row.level);
    EXPECT_EQ(Diamonds(), row.diamondsAfter);
    EXPECT_EQ(Warning(), Say(row.warning));
    EXPECT_FALSE(TowerOf(cannon)->upgrading);
    EXPECT_EQ(HomeTowers()[0]["Upgrading"], false);
    EXPECT_FALSE(Jobs()->upgradeRoutineRunning);
  }
}

TEST_F(UpgradeTimerTest, FinishNowPriceIsTheSecondsLeftPerPowerCellRoundedUp) {
  StartHome();
  // Set here so that the expected prices do not depend on the scene's own value.
  Jobs()->secondsPerDiamondPrice = 60;
  struct Row {
    float secondsLeft;
    // Any started minute costs a whole power cell: 61 s gives 2 and half a second gives 1. Time
    // that is used up or negative costs nothing.
    int price;
  } rows[] = {{61, 2}, {60, 1}, {0.5f, 1}, {3600, 60}, {0, 0}, {-100, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.secondsLeft);
    EXPECT_EQ(Jobs()->FinishNowPrice(row.secondsLeft), row.price);
  }
}

TEST_F(UpgradeTimerTest, FinishNowChargesThePriceTheDialogShowedAndEndsTheJob) {
  StartHome();
  engine::GameObject* cannon = Take(TOWER_TYPES::TOWER2, 3, true);
  StartJob(cannon, 600, false);
  // The price text is checked below, so the button that carries it is made visible before the
  // frames run.
  ShowFinishButton();
  Seconds(1);
  ASSERT_EQ(Jobs()->diamondsUntillFin, 5);  // ceil(598.75 / 120)
  EXPECT_EQ(Jobs()->finishBtnPriceText->text, "5");
  Jobs()->FinishUpgradeButtonClicked(cannon);
  EXPECT_EQ(Dialog()->indexPanelIdentifier, 1);
  EXPECT_EQ(Dialog()->desc->text, Say("ciqPanInstantDesc") + "5" + Say("buyCoins3"));
  // By now 398.75 s are left, which would cost 4. The wallet still goes from 100 to 95, since the
  // 5 shown in the dialog is what counts.
  Seconds(200);  // the question stays open; the price asked stays the price
  Confirm();
  Seconds(1);
  EXPECT_EQ(Diamonds(), 95);
  EXPECT_EQ(Warning(), Say("upgFinBought"));
  Seconds(1);
  EXPECT_EQ(TowerOf(cannon)->Level(), 4);
  EXPECT_FALSE(Jobs()->upgradeRoutineRunning);
}

TEST_F(UpgradeTimerTest, FinishNowWithTooFewPowerCellsKeepsTheJobCounting) {
  StartHome();
  engine::GameObject* cannon = Take(TOWER_TYPES::TOWER2, 3, true);
  StartJob(cannon, 600, false);
  Seconds(1);
  // Lowered after the start, so the price of 5 can no longer be paid when the question is
  // confirmed.
  Wallet()->diamonds = 2;
  Jobs()->FinishUpgradeButtonClicked(cannon);
  Confirm();
  Seconds(2);
  EXPECT_EQ(Diamonds(), 2);
  EXPECT_EQ(Warning(), Say("noPowercells"));
  EXPECT_TRUE(Jobs()->upgradeRoutineRunning);
  EXPECT_EQ(TowerOf(cannon)->Level(), 3);
}

TEST_F(UpgradeTimerTest, AConfirmationAfterTheTimeRanOutEndsTheJobOnceAndChargesNothing) {
  for (bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "cancel" : "finish now");
    Restart();
    engine::Clock::SetFixed(kNow);
    StartHome();
    engine::GameObject* cannon = Take(TOWER_TYPES::TOWER2, 3, true);
    StartJob(cannon, 30, false, 100);
    // The question is opened while about 25 s are left, so it is a valid one when asked and only
    // its answer comes too late.
    Seconds(5);
    if (cancel)
      Jobs()->CancelUpgradeButtonClicked(cannon);
    else
      Jobs()->FinishUpgradeButtonClicked(cannon);
    // Stops when the time reaches 0 but before the completing step, the moment at which a late
    // answer could end the job a second time.
    RunUntilTimeIsOut();
    Confirm();
    Seconds(3);
    // Level 3 becomes 4 and not 5, and a late cancel does not take the earned level away.
    EXPECT_EQ(TowerOf(cannon)->Level(), 4);
    EXPECT_EQ(HomeTowers()[0]["level"], 4);
    EXPECT_EQ(HomeTowers()[0]["Upgrading"], false);
    EXPECT_EQ(Diamonds(), 100);
    // Only the 100 titanium paid at the start is missing.
    EXPECT_EQ(Titanium(), 4900);
    EXPECT_NE(Warning(), Say("upgCanceled"));
    // Nothing is left over for the next job.
    StartJob(cannon, 30, false);
    Seconds(5);
    EXPECT_TRUE(Jobs()->upgradeRoutineRunning);
    EXPECT_TRUE(TowerOf(cannon)->upgrading);
  }
}

TEST_F(UpgradeTimerTest, CancellingRefundsNothing) {
  StartHome();
  engine::GameObject* cannon = Take(TOWER_TYPES::TOWER2, 3, true);
  StartJob(cannon, 60, false, 200);
  Seconds(5);
  Jobs()->CancelUpgradeButtonClicked(cannon);
  EXPECT_EQ(Dialog()->indexPanelIdentifier, 1);
  EXPECT_EQ(Dialog()->title->text, Say("ciqPanCancelTit"));
  // The cancel question offers a single answer button; the second one is switched off.
  EXPECT_FALSE(Dialog()->btn2->gameObject()->activeSelf());
  Confirm();
  Seconds(1);
  EXPECT_EQ(Warning(), Say("upgCanceled"));
  // The 200 titanium paid at the start stays spent.
  EXPECT_EQ(Titanium(), 4800);
  EXPECT_EQ(TowerOf(cannon)->Level(), 3);
  EXPECT_FALSE(TowerOf(cannon)->upgrading);
  EXPECT_FALSE(SliderShown(cannon));
  EXPECT_EQ(HomeTowers()[0]["Upgrading"], false);
  EXPECT_EQ(HomeTowers()[0]["level"], 3);
  EXPECT_FALSE(Jobs()->upgradeRoutineRunning);
}

TEST_F(UpgradeTimerTest, CancellingAFirstBuildTakesTheBuildingAndItsRecordAway) {
  StartHome();
  const int countBefore = Manager()->towersCount[0];
  engine::GameObject* sniper = Take(TOWER_TYPES::TOWER1, 0, false);
  // What the build routine did before it started the job.
  ++Manager()->towersCount[0];
  // Cancelling has to undo the count and this list entry as well as the record, so both are put in
  // place before the job starts.
  Manager()->helperTowers.emplace_back(sniper);
  StartJob(sniper, 20, true);
  ASSERT_EQ(HomeTowers().size(), 1u);
  Seconds(2);
  Jobs()->CancelUpgradeButtonClicked(sniper);
  Confirm();
  Seconds(1);
  EXPECT_FALSE(engine::Ref<engine::GameObject>(Jobs()->objectBeingUpgraded));
  EXPECT_EQ(Manager()->towersCount[0], countBefore);
  EXPECT_TRUE(Manager()->helperTowers.empty());
  EXPECT_TRUE(HomeTowers().empty());
  // The pool no longer has an entry for the building, so it is not treated as a standing one.
  EXPECT_EQ(game::TowerModelManager::i->EntryOf(sniper), nullptr);
}

TEST_F(UpgradeTimerTest, TimeLeftAfterARestartNeverExceedsTheFullTimeNorFallsPastItsFloor) {
  struct Row {
    const char* what;
    double secondsSinceStart;
    // The full time is 600 s. After 700 s the result is -100, so overdue time is kept as a
    // negative value; a year would give about -31.5 million and stops at the floor of -3,000,000.
    // A start in the future gives the full 600 and a log entry.
    float timeLeft;
    bool logged;
  } rows[] = {{"100 s closed", 100, 500, false},
              {"700 s closed", 700, -100, false},
              {"a year closed", 365.0 * 86400, -3'000'000, false},
              {"a start 50 s in the future (the clock moved back)", -50, 600, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Emptied for each row, so an entry logged by an earlier row cannot satisfy the check.
    engine::LogBook::Clear();
    const engine::DateTime start = kNow - TimeSpan::FromSeconds(row.secondsSinceStart);
    EXPECT_EQ(game::Upgrades::TimeLeftOf(600, start, kNow), row.timeLeft);
    EXPECT_EQ(engine::LogBook::HasId("Qh7RtV2mXc"), row.logged);
  }
}

TEST_F(UpgradeTimerTest, AJobInTheRecordResumesAfterARestartWithTheTimeAwaySubtracted) {
  struct Row {
    const char* what;
    double secondsAway;
    bool doneAtOnce;
  } rows[] = {{"its end not yet reached", 100, false}, {"its end passed while closed", 700, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Restart();
    engine::Clock::SetFixed(kNow);
    Json record = core_home_test::FullRecord();
    // Marked but not a first build, so completing it raises the level from 0 to 1.
    Json sniper = TowerRecord("Tower 1", 0, 0, true);
    sniper["upgStartTime"] = (kNow - TimeSpan::FromSeconds(row.secondsAway)).ToString();
    // The record has to be edited before StartHome, which writes it out and loads the scene from
    // it.
    record["Map"]["territoryInfo"][0]["towers"].push_back(sniper);
    StartHome(record);
    Seconds(1);
    engine::GameObject* building = Manager()->helperTowers.empty() ? nullptr : Manager()->helperTowers[0].get();
    ASSERT_TRUE(building);
    if (!row.doneAtOnce) {
      EXPECT_TRUE(Jobs()->upgradeRoutineRunning);
      // 600 s less the 100 s away leaves 500; the tolerance covers the few frames already run.
      EXPECT_NEAR(Jobs()->upgradeTimeLeft, 500, 2);
      RunUntilTimeIsOut();
      Seconds(1);
    }
    EXPECT_FALSE(Jobs()->upgradeRoutineRunning);
    EXPECT_EQ(TowerOf(building)->Level(), 1);
    Seconds(1);
    // Saving the scene must write the building back into its one record, without adding a second
    // and without bringing the mark back.
    Manager()->SaveScene();
    const Json saved = Record()["Map"]["territoryInfo"][0]["towers"];
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["level"], 1);
    EXPECT_EQ(saved[0]["Upgrading"], false);
  }
}

TEST_F(UpgradeTimerTest, TimeAwayFromTheGameCountsButAClockSetBackGivesNoTimeBack) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  StartHome();
  engine::GameObject* cannon = Take(TOWER_TYPES::TOWER2, 3, true);
  StartJob(cannon, 100, false);
  Seconds(1);
  const float left = Jobs()->upgradeTimeLeft;
  Jobs()->OnApplicationFocus(false);
  engine::Clock::SetFixed(kNow - TimeSpan::FromSeconds(3600));
  Jobs()->OnApplicationFocus(true);
  // Exactly equal: the clock went back an hour while the game was away, and this neither adds time
  // nor takes any.
  EXPECT_EQ(Jobs()->upgradeTimeLeft, left);

  Jobs()->OnApplicationFocus(false);
  // The 120 s are counted from the moment focus was lost, on the clock already set back, and
  // exceed the 98.75 s left.
  engine::Clock::Advance(120);
  Jobs()->OnApplicationFocus(true);
  Seconds(1);
  EXPECT_EQ(TowerOf(cannon)->Level(), 4);
}

TEST_F(UpgradeTimerTest, AnAttackWaveStopsTheCountAndTheJobResumesAfterIt) {
  StartHome();
  engine::GameObject* cannon = Take(TOWER_TYPES::TOWER2, 3, true);
  StartJob(cannon, 100, false);
  Seconds(10);
  game::BaseAttacks* waves = engine::GameObject::FindObjectOfType<game::BaseAttacks>(true);
  waves->underAttack = true;
  Seconds(1);
  // The wave ends the coroutine but not the job: the tower, its slider and the saved record all
  // stay marked, and that is what the resume relies on.
  EXPECT_FALSE(Jobs()->upgradeRoutineRunning);
  EXPECT_TRUE(TowerOf(cannon)->upgrading);
  EXPECT_TRUE(SliderShown(cannon));
  EXPECT_EQ(Record()["Map"]["territoryInfo"][0]["towers"][0]["Upgrading"], true);

  waves->underAttack = false;
  engine::Clock::Advance(40);
  Jobs()->RefreshUpgrade({}, cannon);
  EXPECT_TRUE(Jobs()->upgradeRoutineRunning);
  // The time is worked out again from the start time and the device clock, not from the old
  // countdown. The frames did not move the fixed clock, so 100 - 40 gives 60 rather than 49.
  EXPECT_NEAR(Jobs()->upgradeTimeLeft, 60, 1.5);
}

TEST_F(UpgradeTimerTest, TheCommandPanelSlidesInAndOutAtItsSpeed) {
  StartHome();
  game::Upgrades* jobs = Jobs();
  engine::RectTransform* panel = jobs->commandPanelRT.get();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->anchoredPosition().y, -368);
  jobs->upgradeBtn->gameObject()->SetActive(true);
  // An empty listener is enough, since the test only checks that hiding removes it.
  jobs->upgradeBtn->onClick.AddListener([] {});
  jobs->ShowCommandPanel();
  Frames(1, 0.1f);
  // A tenth of a second moves the panel by 200, from -368 to -168.
  EXPECT_NEAR(panel->anchoredPosition().y, -168, 1e-3);
  Frames(1, 0.1f);
  // Another 200 would reach 32, so the panel is held at its shown position of 5.
  EXPECT_EQ(panel->anchoredPosition().y, 5);
  EXPECT_TRUE(jobs->commandPanelShown);
  EXPECT_FALSE(jobs->showingCommandPanel);

  jobs->HideCommandPanel(true);
  // With true the buttons are switched off and lose their listeners at once, before the panel has
  // moved.
  EXPECT_FALSE(jobs->upgradeBtn->gameObject()->activeSelf());
  EXPECT_EQ(jobs->upgradeBtn->onClick.listenerCount(), 0);
  Frames(1, 0.3f);
  // At the same speed 0.3 s covers 600, more than the 373 needed, so the panel stops at its hidden
  // position.
  EXPECT_EQ(panel->anchoredPosition().y, -368);
  EXPECT_FALSE(jobs->commandPanelShown);
}

}  // namespace
