// The Inventor on a virtual clock: taking up a job (a frame late in the first two frames), the
// approach in its own block and through a help path, the end of a job on a route and on the arc
// round the building, the working spots, the choice of the next block, the refusals at load and the
// reset after an attack wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/base/inventor/inventor_movement_reset.h"
#include "tests/game/base/inventor/inventor_fixture.h"

namespace {

using engine::Vector3;
using game::ANIMSTATES;
using game::InventorMovement;
using game::TOWER_TYPES;
using inventor_test::InventorTest;

// Shared ground for the job tests: a started Inventor on two blocks joined by help path 12, and
// small probes that the tests poll between frames.
class InventorWorkTest : public InventorTest {
 protected:
  InventorMovement* Started() {
    Base(inventor_test::kTwoBlocks, {{"12", inventor_test::kWalkway12}});
    InventorMovement* inventor = Inventor();
    // Three frames let it start and bring the frame count past 1, so a job given after this is
    // taken up at once instead of being held for the next frame.
    Frames(3);
    EXPECT_TRUE(inventor->ready());
    return inventor;
  }
  // Runs frames until `done` holds, at most `seconds`; false when it never did.
  bool FramesUntil(const std::function<bool()>& done, float seconds) {
    // Time is counted in frames at 60 a second, so 5 s is at most 300 frames. `done` is asked
    // before each frame and once more after the last, so a predicate that gathers counts sees each
    // frame's state once.
    for (int f = 0; f < int(seconds * 60); ++f) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  static float Distance(InventorMovement* inventor, Vector3 to) {
    return Vector3::Distance(inventor->transform()->position(), to);
  }
  static bool OnTheArc(InventorMovement* inventor) {
    // The arc is told by three signs together, since 17 waypoints alone could also belong to
    // another path.
    return inventor->rotation && inventor->Waypoints().size() == 17 && inventor->upgrading;
  }
};

TEST_F(InventorWorkTest, AJobInTheFirstTwoFramesIsTakenUpAFrameLaterAndAtOnceAfterThem) {
  struct Row {
    const char* what;
    bool early, buildingGoes;
  };
  for (const Row row :
       {Row{"frame 0", true, false}, Row{"frame 0, building gone", true, true}, Row{"later", false, false}}) {
    SCOPED_TRACE(row.what);
    // A new world for each row sets the frame count back, which the early rows depend on.
    TearDown();
    SetUp();
    engine::GameObject* building = Building(TOWER_TYPES::TOWER1, {45, 0, 10});
    Base(inventor_test::kTwoBlocks, {{"12", inventor_test::kWalkway12}});
    InventorMovement* inventor = Inventor();
    if (!row.early) Frames(3);
    // Guards the row's own premise: without it a change in the fixture's frames could turn an
    // early row into a late one unnoticed.
    ASSERT_EQ(engine::Time::frameCount() > 1, !row.early);
    inventor->StartUpgrading(building);
    EXPECT_EQ(inventor->upgrading, !row.early);
    // An early job is only noted in `startUpgrades`; `upgrading` stays false until the next frame
    // takes it up.
    EXPECT_EQ(inventor->startUpgrades, row.early);
    // The building goes between the call and the frame that would take the job up, so the held job
    // has to be dropped.
    if (row.buildingGoes) engine::Destroy(building);
    Frames(1);
    EXPECT_FALSE(inventor->startUpgrades);
    EXPECT_EQ(inventor->upgrading, !row.buildingGoes);
    EXPECT_EQ(inventor->upgBlock, row.buildingGoes ? 0 : 2);
    // While a job is on the pause at a path's end is 0; a dropped job must leave the full pause in
    // place.
    EXPECT_EQ(inventor->waitAtTheEndPrivate, row.buildingGoes ? inventor->waitAtTheEnd : 0);
  }
}

TEST_F(InventorWorkTest, InItsOwnBlockItWalksStraightToTheRangeOnItsSideAndWorksFacingTheBuilding) {
  InventorMovement* inventor = Started();
  engine::GameObject* building = Building(TOWER_TYPES::TOWER1, {15, 0, 10});
  Place(inventor, 1, {5, 0, 10});
  inventor->StartUpgrading(building);
  Frames(1);
  const std::vector<Vector3> path = WaypointPositions(inventor);
  ASSERT_EQ(path.size(), 2u);
  EXPECT_EQ(path[0], Vector3(5, 0, 10));
  // Inventor and building share z = 10, so the stop lies on the line between them, 2.6 short of
  // the building: 15 - 2.6 = 12.4.
  EXPECT_NEAR(path[1].x, 15 - 2.6f, 1e-4);
  EXPECT_NEAR(path[1].z, 10, 1e-4);
  // The route is present but empty, meaning no block has to be crossed. That differs from a route
  // without a value, which stands for a failed search.
  EXPECT_TRUE(inventor->helpPath && inventor->helpPath->empty());

  ASSERT_TRUE(FramesUntil([&] { return inventor->presentState == ANIMSTATES::WORKING; }, 5));
  EXPECT_NEAR(Distance(inventor, {15, 0, 10}), 2.6f, 1e-3);
  // On arrival it works where it stands first; the walk round the building comes later.
  EXPECT_FALSE(inventor->rotation);
  // Half a second to finish turning. A dot product above 0.99 allows about 8 degrees off the
  // direct line to the building.
  Frames(30);
  const Vector3 facing = inventor->transform()->forward();
  EXPECT_GT(Vector3::Dot(facing, Vector3(1, 0, 0)), 0.99f) << "it faces the building";
}

TEST_F(InventorWorkTest, InAnotherBlockItTakesTheHelpPathWithoutPausesAndApproachesAtItsEnd) {
  InventorMovement* inventor = Started();
  engine::GameObject* building = Building(TOWER_TYPES::TOWER1, {45, 0, 10});
  Place(inventor, 1, {5, 0, 10});
  inventor->StartUpgrading(building);
  int stillFrames = 0, longestStill = 0;
  bool wasOnHelpPath = false;
  std::optional<Vector3> leftHelpPathAt;
  ASSERT_TRUE(FramesUntil(
      [&] {
        // Counts frames in a row without walking and keeps the longest run, so one long pause
        // shows up even when many short stops surround it.
        stillFrames = inventor->walking ? 0 : stillFrames + 1;
        longestStill = std::max(longestStill, stillFrames);
        if (inventor->onHelpPath) wasOnHelpPath = true;
        // Keeps only the first position after the help path. It is sampled once a frame, hence the
        // 0.3 tolerance against the walkway's last point.
        if (wasOnHelpPath && !inventor->onHelpPath && !leftHelpPathAt)
          leftHelpPathAt = inventor->transform()->position();
        return inventor->presentState == ANIMSTATES::WORKING;
      },
      30));
  ASSERT_TRUE(leftHelpPathAt);
  EXPECT_LT(Vector3::Distance(*leftHelpPathAt, inventor_test::kWalkway12.back()), 0.3f);
  EXPECT_LE(longestStill, 2) << "pauses of 0 s while a job is on";
  EXPECT_EQ(inventor->currentBlock, 2);
  EXPECT_NEAR(Distance(inventor, {45, 0, 10}), 2.6f, 1e-3);
  // Block 1 lies at lower x, so coming from there it should stop short of x = 45.
  EXPECT_LT(inventor->transform()->position().x, 45) << "on the side it came from";
}

TEST_F(InventorWorkTest, AJobEndedOnTheRouteIsPlannedAgainFromWhereItStandsWithFullPauses) {
  InventorMovement* inventor = Started();
  engine::GameObject* building = Building(TOWER_TYPES::TOWER1, {45, 0, 10});
  Place(inventor, 1, {5, 0, 10});
  inventor->StartUpgrading(building);
  // One second is enough to plan the route but too short to reach the help path; the two
  // assertions below hold that premise.
  Frames(60);
  ASSERT_EQ(inventor->nextBlock, 2);
  ASSERT_FALSE(inventor->onHelpPath);
  inventor->StopUpgrading();
  // Taken before the next frame plans again, because the new path must begin exactly here, with y
  // set to 0.
  const Vector3 stood = inventor->transform()->position();
  Frames(1);
  const std::vector<Vector3> path = WaypointPositions(inventor);
  ASSERT_GE(path.size(), 2u);
  EXPECT_EQ(path.front(), Vector3(stood.x, 0, stood.z));
  EXPECT_EQ(path.back(), inventor_test::kWalkway12.front());
  EXPECT_EQ(inventor->nextBlock, 2);
  EXPECT_EQ(inventor->waitAtTheEndPrivate, inventor->waitAtTheEnd);
  // It goes on to block 2, pausing a whole waitAtTheEnd at the help path's entry.
  int stillFrames = 0, longestStill = 0;
  ASSERT_TRUE(FramesUntil(
      [&] {
        stillFrames = inventor->walking ? 0 : stillFrames + 1;
        longestStill = std::max(longestStill, stillFrames);
        return inventor->currentBlock == 2 && !inventor->onHelpPath;
      },
      30));
  // 100 frames are about 1.7 s, well apart from the 2 still frames allowed while a job is on.
  EXPECT_GE(longestStill, 100);
  EXPECT_FALSE(inventor->upgrading);
}

TEST_F(InventorWorkTest, EveryNewWorkingSpotLiesOnTheCircleMoreThan30DegreesOn) {
  InventorMovement* inventor = Started();
  const Vector3 b{10, 0, 10};
  engine::GameObject* building = Building(TOWER_TYPES::TOWER1, b);
  Place(inventor, 1, {4, 0, 10});
  // Equal limits take the chance out of the time spent at each spot, so the next arc is due after
  // half a second and the 2 s wait below is ample.
  inventor->minTimeToRoundTower = inventor->maxTimeToRoundTower = 0.5f;
  inventor->StartUpgrading(building);
  for (int arc = 0; arc < 12; ++arc) {
    SCOPED_TRACE(arc);
    // Waits for a working spot first, so that each round measures a new arc and not the one just
    // checked.
    ASSERT_TRUE(FramesUntil([&] { return !OnTheArc(inventor) && inventor->presentState == ANIMSTATES::WORKING; }, 10));
    ASSERT_TRUE(FramesUntil([&] { return OnTheArc(inventor); }, 2));
    const std::vector<Vector3> path = WaypointPositions(inventor);
    for (size_t k = 1; k < path.size(); ++k) EXPECT_NEAR(Vector3::Distance(path[k], b), 2.6f, 1e-3) << k;
    // On a circle of radius 2.6, 30 degrees are about 1.36 units of walking, so a new spot is
    // never almost the old one.
    EXPECT_GT(Vector3::Angle(path.front() - b, path.back() - b), 30);
    // A numbered path would have "Waypoint004" at index 3.
    EXPECT_EQ(inventor->Waypoints()[3]->name(), "Waypoint") << "the arc's waypoints are not numbered";
  }
}

TEST_F(InventorWorkTest, AJobEndingOnTheArcDropsItForAWanderInTheBuildingsBlock) {
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "the building went away" : "the job ended");
    TearDown();
    SetUp();
    InventorMovement* inventor = Started();
    engine::GameObject* building = Building(TOWER_TYPES::TOWER1, {10, 0, 10});
    Place(inventor, 1, {4, 0, 10});
    inventor->minTimeToRoundTower = inventor->maxTimeToRoundTower = 0.5f;
    inventor->StartUpgrading(building);
    ASSERT_TRUE(FramesUntil([&] { return OnTheArc(inventor); }, 10));
    Frames(5);
    // When the building is destroyed nobody calls `StopUpgrading`, so the Inventor has to notice
    // the loss by itself.
    if (destroyed)
      engine::Destroy(building);
    else
      inventor->StopUpgrading();
    Frames(2);
    EXPECT_FALSE(inventor->upgrading);
    EXPECT_EQ(inventor->currentBlock, 1);
    ASSERT_FALSE(inventor->Waypoints().empty());
    // The name tells the two paths apart, as the arc's waypoints are plain "Waypoint".
    EXPECT_EQ(inventor->Waypoints()[0]->name(), "Waypoint001") << "a wandering path, not the arc";
  }
}

TEST_F(InventorWorkTest, TheNextBlockStaysWithOneBlockOrTwentyEqualDrawsAndChangesElse) {
  struct Row {
    const char* what;
    size_t blocks;
    float chance;
    int block;
    float chanceAfter;
  };
  // Chances of 0 and 1.5 make the test fail or pass whatever is drawn. A failed test raises the
  // chance by 0.1 (0 to 0.1), a change of block sets it to 0.3, and a passed test that finds no
  // other block leaves it at 1.5.
  const Row rows[] = {
      {"one block, the test fails", 1, 0, 1, 0.1f},
      {"one block, the test passes: 20 equal draws", 1, 1.5f, 1, 1.5f},
      {"two blocks, the test passes", 2, 1.5f, 2, 0.3f},
      {"two blocks, the test fails", 2, 0, 1, 0.1f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TearDown();
    SetUp();
    std::vector<std::vector<Vector3>> blocks(inventor_test::kTwoBlocks.begin(),
                                             inventor_test::kTwoBlocks.begin() + std::ptrdiff_t(row.blocks));
    // Help path 12 is given only when block 2 exists for it to lead to.
    Base(blocks, row.blocks > 1
                     ? std::vector<std::pair<std::string, std::vector<Vector3>>>{{"12", inventor_test::kWalkway12}}
                     : std::vector<std::pair<std::string, std::vector<Vector3>>>{});
    InventorMovement* inventor = Inventor();
    Frames(3);
    inventor->currentBlock = 1;
    inventor->changeBlockChance = row.chance;
    EXPECT_EQ(inventor->NextBlock(), row.block);
    EXPECT_NEAR(inventor->changeBlockChance, row.chanceAfter, 1e-5);
  }
}

TEST_F(InventorWorkTest, SettingsOrSceneDataItCannotWalkWithAreLoggedAndLeaveItIdle) {
  struct Row {
    const char* what;
    float range;
    int points;
    bool pathObject;
    const char* id;
  };
  const Row rows[] = {{"no working circle", 0, 4, true, "Rk4vPq8sLd"},
                      {"a path of one point", 2.6f, 1, true, "Rk4vPq8sLd"},
                      {"a help path without its object", 2.6f, 4, false, "Hn2cWx7TzB"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TearDown();
    SetUp();
    game::PolygonBlock* base = Base(inventor_test::kTwoBlocks, {{"12", inventor_test::kWalkway12}});
    // The path's name stays listed while its object is taken away, so the two no longer match.
    if (!row.pathObject) base->helpPathsObj.clear();
    InventorMovement* inventor = Inventor();
    // Set before the first frame runs, so the start already sees the bad values.
    inventor->roundTowerRange = row.range;
    inventor->numOfInitPoints = row.points;
    inventor->transform()->SetPosition({5, 0, 5});
    Frames(60);
    EXPECT_FALSE(inventor->ready());
    EXPECT_EQ(inventor->transform()->position(), Vector3(5, 0, 5));
    EXPECT_TRUE(inventor->Waypoints().empty());
    // One entry after 60 frames shows that the refusal is logged once and not on every frame.
    ASSERT_EQ(engine::LogBook::Count(engine::LogLevel::Exception), 1u);
    EXPECT_NE(engine::LogBook::Entries().back().message.find(row.id), std::string::npos);
  }
}

TEST_F(InventorWorkTest, HiddenByAnAttackWaveMidPauseItWalksAgainWhenShown) {
  InventorMovement* inventor = Started();
  // A pause of 100 s cannot run out within the test, so any walking after it is shown again comes
  // from the reset.
  inventor->waitAtTheEnd = 100;
  Place(inventor, 1, {5, 0, 10});
  ASSERT_TRUE(FramesUntil([&] { return !inventor->walking; }, 60)) << "the pause at the path's end";
  inventor->BaseAttackSetUp();
  EXPECT_FALSE(inventor->gameObject()->activeSelf());
  Frames(10);
  inventor->gameObject()->SetActive(true);
  Frames(1);
  // Measured one frame after it is shown, so that a jump made by the reset itself does not count
  // as walking.
  const Vector3 shownAt = inventor->transform()->position();
  Frames(30);
  EXPECT_TRUE(inventor->walking);
  EXPECT_GT(Distance(inventor, shownAt), 1);
  EXPECT_EQ(inventor->presentState, ANIMSTATES::WALKING);
  // Any change of block under way is dropped: it wanders on in the block it is in.
  EXPECT_EQ(inventor->nextBlock, inventor->currentBlock);
}

TEST_F(InventorWorkTest, TheStandByPutsANewInventorInPlaceOnceNoneIsActive) {
  InventorMovement* first = Started();
  engine::GameObject* holder = engine::GameObject::Create("StandBy");
  auto* standBy = holder->AddComponent<game::InventorMovementReset>();
  // These values are expected on the new Inventor; speed and point count are checked below.
  standBy->speed = 3;
  standBy->roundTowerRange = 2;
  standBy->numOfInitPoints = 3;
  standBy->walkRotateSpeed = 90;
  standBy->path = first->path;
  Frames(5);
  EXPECT_TRUE(holder->GetComponent<game::InventorMovementReset>()) << "an active Inventor stands";
  EXPECT_FALSE(holder->GetComponent<InventorMovement>());

  // Switching the first one off is enough; it need not be destroyed for the stand-by to act.
  first->gameObject()->SetActive(false);
  Frames(3);
  EXPECT_FALSE(holder->GetComponent<game::InventorMovementReset>()) << "it removes itself";
  InventorMovement* second = holder->GetComponent<InventorMovement>();
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->ready());
  EXPECT_EQ(second->speed, 3);
  EXPECT_EQ(second->numOfInitPoints, 3);
  EXPECT_FALSE(second->resetMovement) << "its movement reset ran";
  // Two waypoints although `numOfInitPoints` is 3, which tells the reset's path from an ordinary
  // one.
  EXPECT_EQ(second->Waypoints().size(), 2u) << "the reset's path: where it stands and one free point";
  const Vector3 at = second->transform()->position();
  Frames(30);
  // Half a second at speed 3 covers at most 1.5 units; asking for 0.5 leaves time for turning at
  // 90 degrees a second.
  EXPECT_GT(Distance(second, at), 0.5f);
}

}  // namespace
