// The troop factory: the catch-up when its section is read, the focus credit, production, orders
// and their refusals, the transport, the losses of the last attack, the Robots told to the
// achievements, and the section itself.
#include <gtest/gtest.h>

#include "engine/frame/runtime.h"
#include "engine/services/log.h"
#include "game/core/home/achievements_manager.h"
#include "game/core/stores/player_data.h"
#include "tests/game/base/army/factory_fixture.h"
#include "tests/support/press_on_screen.h"

namespace base_army_test {
namespace {

// The numbers do not follow the names: sections hold TROOP1 as 0, TROOP2 as 1 and TROOP3 as 2,
// while TROOP5 is 5 and TROOP6 is 6. These two constants are what a section's lists take and what
// Kinds gives back.
constexpr int kArtillery = int(TROOP_TYPES::TROOP5), kHealing = int(TROOP_TYPES::TROOP6);

// Three artillery bombs of 10 s each, the first with 4 s left, read some seconds after writing.
TEST_F(FactoryTest, ReadingTheSectionCatchesUpTheProductionOfTheTimeAway) {
  // One reading of the same three-bomb section. The time left is compared only when the expected
  // queue is not empty, so the 0 of the finished row is a filler.
  struct Row {
    const char* name;
    double secondsAgo;
    bool withDate;
    std::vector<int> ready, queue;
    float left;  // of the unit in production
  };
  // The first unit needs 4 s and the next ones 10 s each. After 15 s the first two have used 14 s,
  // and the third has run 1 s and keeps 9. After exactly 14 s the second is done and the third
  // still has its full 10. With the clock set back, 4 + 100 s is capped at 10.
  const Row rows[] = {
      {"15 s: two done, the third has 9 s left", 15, true, {5, 5}, {5}, 9},
      {"14 s: equality finishes the second, the third starts whole", 14, true, {5, 5}, {5}, 10},
      {"3 s: the first goes on", 3, true, {}, {5, 5, 5}, 1},
      {"40 s: all done", 40, true, {5, 5, 5}, {}, 0},
      {"no date: nothing is caught up", 1000, false, {}, {5, 5, 5}, 4},
      {"clock set back 100 s: at most the unit's full time", -100, true, {}, {5, 5, 5}, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets a new scene and factory, because reading a second section into the same one
    // would mix the rows' results.
    TearDown();
    SetUp();
    MakeFactory();
    Json section = Section({kArtillery, kArtillery, kArtillery}, 4, row.secondsAgo);
    // Without the date there is no way to tell how long the game was away, so the 1000 s of this
    // row must have no effect and the 4 s stay as written.
    if (!row.withDate) section.erase("currentDate");
    factory->Deserialize(section);
    EXPECT_EQ(Kinds(factory->readyTroops), row.ready);
    EXPECT_EQ(Kinds(factory->queueTroops), row.queue);
    EXPECT_EQ(factory->isProduceInProgress, !row.queue.empty());
    if (!row.queue.empty()) {
      EXPECT_NEAR(factory->inProgressTroopLeftTime, row.left, 0.05);
    }
  }
}

TEST_F(FactoryTest, ProductionRunsOnGameTimeAndStartsEachNextUnit) {
  MakeFactory();
  int changes = 0, steps = 0;
  // Both listeners are added before the section is read, so a change fired by the reading itself
  // would be counted and break the count of 2 below.
  factory->OnValueChange.Add([&] { ++changes; });
  // Each step reports the kind, its full time and what is left. The full time stays 10 even for
  // the first unit, which was read with 4 s left.
  factory->OncurrentTroopUpdate.Add([&](TROOP_TYPES kind, float full, float left) {
    ++steps;
    EXPECT_EQ(kind, TROOP_TYPES::TROOP5);
    EXPECT_EQ(full, 10);
    EXPECT_LE(left, 10);
  });
  factory->Deserialize(Section({kArtillery, kArtillery}, 4, 0));
  Frames(30, 0.1f);  // 3 s
  EXPECT_TRUE(factory->readyTroops.empty());
  // That makes 4.2 s in all, so the first unit is done and the second has already run about 0.2 s.
  // The tolerance of 0.11 leaves room for one frame of 0.1 s.
  Frames(12, 0.1f);  // past 4 s
  EXPECT_EQ(Kinds(factory->readyTroops), std::vector<int>{kArtillery});
  EXPECT_NEAR(factory->inProgressTroopLeftTime, 10 - 0.2, 0.11) << "the next unit started at once";
  // The second unit ends 14 s after the reading, and these 10 s bring the total to 14.2 s.
  Frames(100, 0.1f);
  EXPECT_EQ(Kinds(factory->readyTroops), (std::vector<int>{kArtillery, kArtillery}));
  EXPECT_FALSE(factory->isProduceInProgress);
  EXPECT_EQ(changes, 2) << "one change per finished unit; reading the section fires none";
  // Production lasts about 140 frames of 0.1 s, so an update sent just once per unit or per second
  // would stay far below 100.
  EXPECT_GT(steps, 100);
}

// The achievements count the Robots produced (not the orders): those finished while the game runs
// and those the time away finished.
TEST_F(FactoryTest, EveryFinishedRobotIsToldToTheAchievements) {
  // The extra object puts the achievements manager into the scene beside the factory, which has to
  // find it there to report to it.
  MakeFactory(R"({"name": "AchievementsManager", "components": [{"type": "AchievementsManager"}]})");
  auto* achievements = Get<game::AchievementsManager>("AchievementsManager");
  factory->Deserialize(Section({0, 1, 0}, 0.5, 0));
  // Far more game time than the three units need. The assertion that follows makes sure the count
  // is read after production has ended.
  Frames(2000, 0.5f);
  ASSERT_FALSE(factory->isProduceInProgress);
  // Three units were finished, but the one of kind 1 is a TROOP2 and does not count as a Robot.
  EXPECT_EQ(achievements->robotTotalProducedCount, 2);
  // The time away finishes the whole queue inside this call, with no frame run afterwards. The
  // count goes on from 2 to 4, so reading a section does not reset it.
  factory->Deserialize(Section({0, 1, 0}, 1, 100000));
  EXPECT_EQ(achievements->robotTotalProducedCount, 4);
}

// 100 s away with a unit of 30 s left and two more of 50 s: the first finishes on the next frame,
// the second at once from the remaining 70 s, and the third starts with 30 s left.
TEST_F(FactoryTest, FocusRegainedCreditsTheTimeAwayToTheQueue) {
  MakeFactory();
  Frames(1, 0.01f);
  // A table with one entry serves every level, since a level past the table takes the last entry.
  // With 10 s bombs the time away would reach much further down the queue, and 50 s leaves the
  // third unit in production.
  Get<game::Artillery>("ArtilleryManager")->produceTimeByLevel = {50};
  Get<game::HealingLevel>("HealingManager")->produceTimeByLevel = {50};
  factory->Deserialize(Section({kArtillery, kArtillery, kHealing}, 30, 0));
  // Moving the clock while the focus is lost stands for the time away: no frame runs in between,
  // so production can get these 100 s only through the focus credit.
  engine::Runtime::SetFocus(false);
  engine::Clock::Advance(100);
  engine::Runtime::SetFocus(true);
  Frames(1, 0.01f);
  EXPECT_EQ(Kinds(factory->readyTroops), (std::vector<int>{kArtillery, kArtillery}));
  EXPECT_EQ(Kinds(factory->queueTroops), std::vector<int>{kHealing});
  EXPECT_NEAR(factory->inProgressTroopLeftTime, 30, 0.05);
  // The credit must be used up in one go. A remainder would be taken off the third unit again on
  // the next frame.
  EXPECT_EQ(factory->inProgressMissedTime, 0);
}

TEST_F(FactoryTest, FocusCreditNeedsAUnitInProductionAndAClockThatWentForward) {
  MakeFactory();
  // Nothing has been ordered yet. A credit kept from this time would shorten the first unit
  // ordered later.
  engine::Runtime::SetFocus(false);
  engine::Clock::Advance(100);
  engine::Runtime::SetFocus(true);
  EXPECT_EQ(factory->inProgressMissedTime, 0) << "an idle factory gets no credit";

  factory->Deserialize(Section({kArtillery}, 8, 0));
  engine::Runtime::SetFocus(false);
  // Taken as it is, the difference would be -500 s and would lengthen the unit in production. It
  // has to count as no time at all, which leaves the 8 s as read.
  engine::Clock::Advance(-500);
  engine::Runtime::SetFocus(true);
  Frames(1, 0.01f);
  EXPECT_EQ(factory->inProgressMissedTime, 0);
  EXPECT_NEAR(factory->inProgressTroopLeftTime, 8, 0.05) << "a clock set back takes nothing and adds nothing";
}

TEST_F(FactoryTest, WhileATutorialPlaysEveryUnitTakesOneSecond) {
  MakeFactory();
  // The factory asks this function whether a tutorial plays, so a test can answer for it without
  // setting up a tutorial.
  factory->tutorialIsPlaying = [] { return true; };
  EXPECT_EQ(factory->ProduceTimeByLvl(TROOP_TYPES::TROOP1), 1);
  EXPECT_EQ(factory->ProduceTimeByLvl(TROOP_TYPES::TROOP5), 1);
  // A hero is not produced here, and the tutorial's one second must not give it a production time.
  EXPECT_EQ(factory->ProduceTimeByLvl(TROOP_TYPES::HERO), 0);
}

TEST_F(FactoryTest, TheUnitTemplatesGiveTheTablesOfTheFiveTroopKinds) {
  MakeFactory();
  // troops/Robot: 1 place, 40 coins, 20 s at level 0; 45 coins, 21 s at level 1.
  EXPECT_EQ(factory->UnitSize(TROOP_TYPES::TROOP1), 1);
  EXPECT_EQ(factory->ProducePriceByLvl(TROOP_TYPES::TROOP1), 40);
  EXPECT_EQ(factory->ProduceTimeByLvl(TROOP_TYPES::TROOP1), 20);
  // The factory looks up the level in its owner at every call, so the new price and time apply
  // without telling the factory about the change.
  Get<game::InstantiateWarrior>("InstantiateWarriorManager")->LevelOfTroop1 = 1;
  EXPECT_EQ(factory->ProducePriceByLvl(TROOP_TYPES::TROOP1), 45);
  EXPECT_EQ(factory->ProduceTimeByLvl(TROOP_TYPES::TROOP1), 21);

  // Emptied first, so that the ids found below come from these calls and not from building the
  // scene.
  engine::LogBook::Clear();
  Get<game::InstantiateWarrior>("InstantiateWarriorManager")->LevelOfTroop1 = 99;
  EXPECT_EQ(factory->ProducePriceByLvl(TROOP_TYPES::TROOP1), 150) << "a level past the table takes its last entry";
  EXPECT_TRUE(engine::LogBook::HasId("Hn3vRt8KpZ"));
  // A hero has no level among the troops. The lookup answers 0 and logs it, so a caller can still
  // use the result as an index.
  EXPECT_EQ(factory->FindLevelOfTroop(TROOP_TYPES::HERO), 0);
  EXPECT_TRUE(engine::LogBook::HasId("Yp7jler5C8"));
}

// ---- orders ----

TEST_F(FactoryTest, AnOrderThatFillsTheFactoryExactlyIsTakenAndOneMorePlaceIsRefusedUnpaid) {
  MakeFactory();
  wallet->coins = 10000;
  // Each TROOP6 takes one place, and so does a bomb at level 0: 29 + 1 = 30 fits exactly.
  factory->readyTroops.assign(29, TROOP_TYPES::TROOP6);  // 29 places of 30
  Order(TROOP_TYPES::TROOP5);
  EXPECT_EQ(Kinds(factory->queueTroops), std::vector<int>{kArtillery});
  EXPECT_EQ(wallet->coins, 10000 - 50);
  EXPECT_TRUE(factory->isProduceInProgress);

  // Queued units take places too: 29 ready and 1 queued already make 30, so the check has to add
  // both lists before it asks for money.
  Order(TROOP_TYPES::TROOP5);
  EXPECT_EQ(factory->queueTroops.size(), 1u);
  EXPECT_EQ(wallet->coins, 10000 - 50) << "a refusal takes no payment";
  EXPECT_EQ(Warning(), "The factory is full!");
}

TEST_F(FactoryTest, AnOrderTheWalletRefusesQueuesNothing) {
  MakeFactory();
  // The bomb costs 50 coins, so 40 are missing and the order has to wait for the answer in the
  // dialog.
  wallet->coins = 10;
  Order(TROOP_TYPES::TROOP5);
  ASSERT_TRUE(Dialog()->mainPanel->activeSelf()) << "the wallet offers the shortfall for power cells";
  testing_support::PressOnScreen(Dialog()->btn2);  // cancel
  // The order is still waiting for the answer, and this frame lets it see the cancel and end.
  Frames(1);
  EXPECT_TRUE(factory->queueTroops.empty());
  EXPECT_EQ(wallet->coins, 10);
}

// The factory fills while the shortfall dialog is open: the order is paid, then finds no room, and
// the price comes back.
TEST_F(FactoryTest, AnOrderThatLostItsRoomDuringThePaymentIsRefundedAndRefused) {
  MakeFactory();
  wallet->coins = 10;
  wallet->diamonds = 5;
  factory->readyTroops.assign(29, TROOP_TYPES::TROOP6);
  Order(TROOP_TYPES::TROOP5);
  ASSERT_TRUE(Dialog()->mainPanel->activeSelf());
  // The room was checked before the payment and is now gone: 30 of 30 places are taken. This is
  // why the order must check again after paying.
  factory->readyTroops.push_back(TROOP_TYPES::TROOP6);  // an unload took the last place meanwhile
  testing_support::PressOnScreen(Dialog()->btn1);       // buy the missing coins
  Frames(1);
  EXPECT_TRUE(factory->queueTroops.empty());
  EXPECT_EQ(Warning(), "The factory is full!");
  EXPECT_EQ(wallet->diamonds, 4) << "the missing 40 coins cost a power cell";
  // The 40 missing coins are bought, 10 + 40 = 50, the order takes 50, and the refund gives 50
  // back. The power cell is not returned, so the wallet does not go back to 10 coins.
  EXPECT_EQ(wallet->coins, 50) << "the price comes back as coins";
}

// ---- the transport ----

TEST_F(FactoryTest, LoadingAndUnloadingKeepTheirRoomRules) {
  MakeFactory();
  factory->readyTroops = {TROOP_TYPES::TROOP5, TROOP_TYPES::TROOP6};
  factory->ReadyToOutTroop(TROOP_TYPES::TROOP5);
  EXPECT_EQ(Kinds(factory->outTroops), std::vector<int>{kArtillery});
  EXPECT_EQ(Kinds(factory->readyTroops), std::vector<int>{kHealing});

  factory->ReadyToOutTroop(TROOP_TYPES::TROOP2);
  EXPECT_EQ(Warning(), "TROOP2: none ready.");

  // The transport holds one bomb already, so with a capacity of 1 the TROOP6 must stay among the
  // ready units.
  factory->maxLoadCapacity = 1;
  factory->ReadyToOutTroop(TROOP_TYPES::TROOP6);
  EXPECT_EQ(Warning(), "The transport is full!");
  EXPECT_EQ(factory->outTroops.size(), 1u);

  // Without this the next check could pass on a text left by an earlier refusal.
  ClearWarning();
  // The one TROOP6 left in the factory fills it. The room is checked before the transport is
  // searched, so a kind that is not loaded gets the message about the room.
  factory->maxFactoryCapacity = 1;
  factory->OutToReadyTroop(TROOP_TYPES::TROOP2);
  EXPECT_EQ(Warning(), "The factory is full!") << "also with no unit of that kind loaded";
  factory->maxFactoryCapacity = 30;
  factory->OutToReadyTroop(TROOP_TYPES::TROOP5);
  // An unloaded unit goes to the end of the ready list, not back to its former place.
  EXPECT_EQ(Kinds(factory->readyTroops), (std::vector<int>{kHealing, kArtillery}));
  EXPECT_TRUE(factory->outTroops.empty());
}

TEST_F(FactoryTest, TheLossesOfTheLastAttackLeaveTheTransportWhenTheSectionIsRead) {
  MakeFactory();
  // The key is numbered as in TROOP2, whose kind in the list is 1. Three were lost but just two
  // are loaded, so the surplus loss is dropped.
  game::PlayerData::SetInt("DestroyedTroops2", 3);
  game::PlayerData::SetInt("DestroyedTroops5", 1);
  factory->Deserialize(Section(Json::array(), 0, 0, Json::array(), {1, 5, 1, 5, 0}));
  EXPECT_EQ(Kinds(factory->outTroops), (std::vector<int>{5, 0})) << "both TROOP2 and the first TROOP5 are gone";
  // The counters go back to 0 once applied, or the next reading would remove the same losses
  // again. The one for the Dron is written as 0 although it was not set before.
  EXPECT_EQ(game::PlayerData::GetInt("DestroyedTroops2", -1), 0);
  EXPECT_EQ(game::PlayerData::GetInt("DestroyedDron", -1), 0);
}

TEST_F(FactoryTest, UnitsAreCountedAtTheirKindsCurrentLevel) {
  MakeFactory();
  factory->readyTroops = {TROOP_TYPES::TROOP5, TROOP_TYPES::TROOP5, TROOP_TYPES::HERO};
  factory->outTroops = {TROOP_TYPES::TROOP5};
  factory->maxFactoryCapacity = 5;
  EXPECT_EQ(factory->ReadyTroopCount(), 2) << "a hero counts no places";
  // A bomb grows from 1 place to 3 with its next level. The two ready ones would take 2 x 3 = 6
  // places, one too many for 5 and exactly enough for 6.
  EXPECT_FALSE(factory->CheckAvailableSpace(TROOP_TYPES::TROOP5)) << "2 + 2 x 2 places of growth > 5";
  factory->maxFactoryCapacity = 6;
  EXPECT_TRUE(factory->CheckAvailableSpace(TROOP_TYPES::TROOP5));
  factory->maxLoadCapacity = 2;
  EXPECT_FALSE(factory->CheckAvailableSpace(TROOP_TYPES::TROOP5)) << "the loaded one grows to 3";

  // The units store no level of their own, so raising the bomb's level makes those already built
  // bigger: 2 x 3 places in the factory and 3 in the transport, above its capacity of 2.
  Get<game::Artillery>("ArtilleryManager")->artilleryBombLevel = 1;
  EXPECT_EQ(factory->ReadyTroopCount(), 6);
  EXPECT_EQ(factory->OutTroopCount(), 3);
  factory->UpdateOutTroopsResourceBar();  // no bar set: nothing happens
}

// ---- the section ----

TEST_F(FactoryTest, TheSectionIsWrittenInItsKeyOrder) {
  MakeFactory();
  factory->Deserialize(Section({kArtillery, 1}, 4.5, 0, {0}, {6, 6}));
  // Comparing the text and not the parsed values makes the order of the keys part of the check.
  EXPECT_EQ(engine::DumpJson(factory->Serialize()),
            R"({"queueTroops":[5,1],"readyTroops":[0],"outTroops":[6,6],"inProgressTroopLeftTime":4.5,)"
            R"("currentDate":1717243200,"maxFactoryCapacity":30,"maxLoadCapacity":20,"TroopBeingUpgraded":0})");
}

TEST_F(FactoryTest, ASectionMissingAKeyIsLoggedAndThatPartStartsEmpty) {
  const char* keys[] = {"queueTroops",        "readyTroops",     "outTroops",         "inProgressTroopLeftTime",
                        "maxFactoryCapacity", "maxLoadCapacity", "TroopBeingUpgraded"};
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    TearDown();
    SetUp();
    MakeFactory();
    Json section = Section({kArtillery}, 4, 0, {kHealing}, {kHealing});
    // Both capacities differ from the starting values 30 and 20, so a value that was read can be
    // told from one that was kept because its key is missing.
    section["maxFactoryCapacity"] = 45;  // whole numbers, as the server writes them
    section["maxLoadCapacity"] = 30;
    section.erase(key);
    factory->Deserialize(section);
    EXPECT_TRUE(engine::LogBook::HasId("Tq7mFa2cXe"));
    const std::string k = key;
    // One missing key must not stop the reading: the other lists and capacities still arrive,
    // whichever key was erased.
    EXPECT_EQ(factory->queueTroops.size(), k == "queueTroops" ? 0u : 1u);
    EXPECT_EQ(factory->readyTroops.size(), k == "readyTroops" ? 0u : 1u);
    EXPECT_EQ(factory->outTroops.size(), k == "outTroops" ? 0u : 1u);
    EXPECT_EQ(factory->maxFactoryCapacity, k == "maxFactoryCapacity" ? 30 : 45);
    EXPECT_EQ(factory->maxLoadCapacity, k == "maxLoadCapacity" ? 20 : 30);
    if (k == "inProgressTroopLeftTime") {
      // Reading the missing time as 0 would finish the bomb at once. It gets its full 10 s
      // instead.
      EXPECT_NEAR(factory->inProgressTroopLeftTime, 10, 0.05) << "the unit starts over, it is not given away";
    }
  }
}

TEST_F(FactoryTest, KindsOutsideTheSevenAreKeptButNeverIndexATable) {
  MakeFactory();
  engine::LogBook::Clear();
  // The fourth list is the ready one. In it 7 and 300 are kept as they are, 1.6 is rounded to 2,
  // and two entries are dropped. The finished 7 and -3 from the queue are then added at its end.
  factory->Deserialize(Section({7, -3, kArtillery}, 4, 5, {7, 300, "x", 70000, 1.6}));
  // The kind 7 in production was done (it takes no time), the -3 too, and the bomb took 5 - 4 s.
  EXPECT_EQ(Kinds(factory->readyTroops), (std::vector<int>{7, 300, 2, 7, -3}));
  EXPECT_TRUE(engine::LogBook::HasId("Wc5nLe9TbQ")) << "\"x\" and 70000 are no kind numbers";
  EXPECT_EQ(factory->ReadyTroopCount(), factory->UnitSize(TROOP_TYPES::TROOP3)) << "only the TROOP3 takes places";
  EXPECT_EQ(Kinds(factory->queueTroops), std::vector<int>{kArtillery});
  EXPECT_NEAR(factory->inProgressTroopLeftTime, 9, 0.05);
  // This id marks a level past the end of a table, so its absence shows that no table was asked
  // about the unknown kinds.
  EXPECT_FALSE(engine::LogBook::HasId("Hn3vRt8KpZ"));
}

TEST_F(FactoryTest, ANewGameStartsWithTheFirstCapacitySteps) {
  MakeFactory();
  EXPECT_EQ(factory->maxFactoryCapacity, 30);
  EXPECT_EQ(factory->maxLoadCapacity, 20);
  const Json section = factory->Serialize();
  // An empty list is written as an empty array and not as null, so the key keeps its type for the
  // reader.
  EXPECT_EQ(section["queueTroops"], Json::array());
  EXPECT_EQ(section["maxFactoryCapacity"], 30);
}

}  // namespace
}  // namespace base_army_test
