// The Inventor's paths: free points clear of building bases, the detours round buildings (the
// corner nearest the hit, the step past a corner it stands at, no detour behind a Mine, the stop at
// 31 waypoints), the waypoint names and the route walk's failures.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/services/log.h"
#include "tests/game/base/inventor/inventor_fixture.h"

namespace {

using engine::Vector3;
using game::InventorMovement;
using game::TOWER_TYPES;
using inventor_test::InventorTest;

constexpr const char* kNoRoute = "TjBCFJreNq";
constexpr const char* kNullRoute = "U3joKcbPov";
constexpr const char* kBadRoute = "iAzKQMglQ3";

size_t Logged(const char* id) {
  size_t n = 0;
  for (const engine::LogEntry& e : engine::LogBook::Entries())
    if (e.message.find(id) != std::string::npos) ++n;
  return n;
}

class InventorPathsTest : public InventorTest {
 protected:
  // A started Inventor on the two blocks; buildings made before it are its `towers`.
  InventorMovement* Started() {
    Base(inventor_test::kTwoBlocks, {{"12", inventor_test::kWalkway12}});
    InventorMovement* inventor = Inventor();
    Frames(3);
    EXPECT_TRUE(inventor->ready());
    return inventor;
  }
  // Lays the waypoints and runs the detour pass over them.
  static std::vector<Vector3> Detoured(InventorMovement* inventor, const std::vector<Vector3>& points) {
    for (const auto& w : inventor->Waypoints()) engine::Destroy(w.get());
    inventor->Waypoints().clear();
    for (Vector3 p : points) inventor->Waypoints().push_back(inventor->CreateWaypoint(p));
    inventor->BuildingCorrectors();
    return WaypointPositions(inventor);
  }
};

TEST_F(InventorPathsTest, AFreePointLiesOutsideEveryBuildingBaseButAMines) {
  Building(TOWER_TYPES::TOWER1, {5, 0, 5});
  Building(TOWER_TYPES::TOWER8, {15, 0, 5});
  Building(TOWER_TYPES::TELEPORT, {5, 0, 15});
  engine::GameObject* gone = Building(TOWER_TYPES::TOWER1, {15, 0, 15});
  InventorMovement* inventor = Started();
  engine::Destroy(gone);
  Frames(1);
  struct Row {
    Vector3 point;
    bool free;
  };
  const Row rows[] = {
      {{5, 0, 5}, false},   {{6.5f, 0, 3.5f}, false},  // the base box's corner counts
      {{6.6f, 0, 5}, true}, {{15, 0, 5}, true},        // beside it; on the Mine
      {{5, 0, 15}, false},                             // the Teleport
      {{15, 0, 15}, true},                             // a building that went away
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.point.x << ", " << row.point.z);
    EXPECT_EQ(inventor->ValidNewPoint(row.point), row.free);
  }
}

TEST_F(InventorPathsTest, ALegThroughABuildingTurnsAtThePushedOutCornerNearestTheHit) {
  // The box of the building at (10, 10) spans 8.5 .. 11.5; pushed out by 1.2 along the diagonal a
  // corner moves 1.2 / sqrt 2 on each axis.
  const float out = 1.2f / std::sqrt(2.0f);
  const Vector3 lowLeft{8.5f - out, 0, 8.5f - out}, lowRight{11.5f + out, 0, 8.5f - out};
  struct Row {
    const char* what;
    std::vector<std::pair<TOWER_TYPES, Vector3>> buildings;
    bool body;
    std::vector<Vector3> leg, path;
  };
  const Row rows[] = {
      // Hit at (8.5, 9.5), nearest the lower left corner; from there the box is hit again on its
      // lower side, nearest the lower right corner.
      {"across",
       {{TOWER_TYPES::TOWER1, {10, 0, 10}}},
       true,
       {{5, 0, 9.5f}, {15, 0, 9.5f}},
       {{5, 0, 9.5f}, lowLeft, lowRight, {15, 0, 9.5f}}},
      // Standing by the lower left corner, heading almost along it: the second nearest instead.
      {"at the corner",
       {{TOWER_TYPES::TOWER1, {10, 0, 10}}},
       true,
       {{6.5f, 0, 6.5f}, {27.5f, 0, 26.5f}},
       {{6.5f, 0, 6.5f}, lowRight, {27.5f, 0, 26.5f}}},
      {"a Mine first",
       {{TOWER_TYPES::TOWER8, {8, 0, 10}}, {TOWER_TYPES::TOWER1, {13, 0, 10}}},
       true,
       {{3, 0, 10}, {18, 0, 10}},
       {{3, 0, 10}, {18, 0, 10}}},
      {"no rigid body",
       {{TOWER_TYPES::TOWER1, {10, 0, 10}}},
       false,
       {{5, 0, 10}, {15, 0, 10}},
       {{5, 0, 10}, {15, 0, 10}}},
      {"clear", {{TOWER_TYPES::TOWER1, {10, 0, 16}}}, true, {{5, 0, 10}, {15, 0, 10}}, {{5, 0, 10}, {15, 0, 10}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TearDown();
    SetUp();
    for (const auto& [kind, at] : row.buildings) Building(kind, at, row.body);
    InventorMovement* inventor = Started();
    const std::vector<Vector3> path = Detoured(inventor, row.leg);
    ASSERT_EQ(path.size(), row.path.size());
    for (size_t k = 0; k < path.size(); ++k) {
      EXPECT_NEAR(path[k].x, row.path[k].x, 1e-4) << k;
      EXPECT_NEAR(path[k].z, row.path[k].z, 1e-4) << k;
    }
  }
}

TEST_F(InventorPathsTest, DetoursStopOnceThePathHolds31Waypoints) {
  Building(TOWER_TYPES::TOWER1, {10, 0, 10});
  Building(TOWER_TYPES::TOWER1, {10, 0, 40});
  InventorMovement* inventor = Started();
  // 30 waypoints: the first leg crosses one building, the last leg another.
  std::vector<Vector3> points{{5, 0, 9.5f}, {15, 0, 9.5f}};
  for (int k = 0; k < 26; ++k) points.push_back({16, 0, 12 + float(k)});
  points.push_back({5, 0, 40});
  points.push_back({15, 0, 40});
  ASSERT_EQ(points.size(), 30u);
  const std::vector<Vector3> path = Detoured(inventor, points);
  ASSERT_EQ(path.size(), 31u) << "one detour, then the pass stops";
  EXPECT_LT(path[1].z, 10) << "the first leg's detour";
  EXPECT_EQ(path[29], Vector3(5, 0, 40)) << "the last leg still crosses its building";
}

TEST_F(InventorPathsTest, WaypointsAreNamedByTheirPlaceAndOthersKeepTheirNames) {
  InventorMovement* inventor = Started();
  std::vector<Vector3> points;
  for (int k = 0; k < 12; ++k) points.push_back({1 + float(k), 0, 1});
  Detoured(inventor, points);
  inventor->Waypoints()[4]->SetName("Corner");
  inventor->UpdateWaypointNames();
  const auto& list = inventor->Waypoints();
  EXPECT_EQ(list[0]->name(), "Waypoint001");
  EXPECT_EQ(list[3]->name(), "Waypoint004");
  EXPECT_EQ(list[4]->name(), "Corner");
  EXPECT_EQ(list[11]->name(), "Waypoint012");
  EXPECT_TRUE(InventorMovement::IsMatchPattern("Waypoint"));
  EXPECT_FALSE(InventorMovement::IsMatchPattern("waypoint001"));
}

TEST_F(InventorPathsTest, ARouteThatCannotBeFoundLeavesNoPathAndIsLoggedOncePerTarget) {
  InventorMovement* inventor = Started();
  // A block to itself: the search runs all its levels and the walk has no route.
  engine::LogBook::Clear();
  inventor->helpPath = inventor->polygonBlock->FindHelpPath(1, 1);
  inventor->SetChangeBlockPath();
  EXPECT_EQ(Logged(kNoRoute), 1u);
  EXPECT_EQ(Logged(kNullRoute), 1u);
  EXPECT_TRUE(inventor->Waypoints().empty());
  EXPECT_FALSE(inventor->nextWayPoint);

  // A first pair that does not touch the block the Inventor is in.
  engine::LogBook::Clear();
  inventor->currentBlock = 2;
  inventor->helpPath = std::vector<int>{3, 1};
  inventor->SetChangeBlockPath();
  EXPECT_EQ(Logged(kBadRoute), 1u);
  EXPECT_TRUE(inventor->Waypoints().empty());

  // A block out of reach: standing, it tries again every frame but searches and logs once.
  engine::LogBook::Clear();
  const Vector3 at{5, 0, 10};
  Place(inventor, 1, at);
  inventor->nextBlock = 3;
  inventor->changePath = true;
  Frames(120);
  EXPECT_EQ(Logged(kNoRoute), 1u);
  EXPECT_EQ(Logged(kNullRoute), 1u);
  EXPECT_TRUE(inventor->Waypoints().empty());
  EXPECT_LT(Vector3::Distance(inventor->transform()->position(), at), 0.1f) << "it stands";
  // A new job gives it a new target.
  engine::GameObject* building = Building(TOWER_TYPES::TOWER1, {45, 0, 10});
  inventor->StartUpgrading(building);
  Frames(2);
  EXPECT_EQ(inventor->nextBlock, 2);
  EXPECT_FALSE(inventor->Waypoints().empty());
}

TEST_F(InventorPathsTest, ABuildingOutsideEveryBlockWithNoFreeCellStaysAndItsWorkIsLoggedUnreachable) {
  InventorMovement* inventor = Started();
  engine::GameObject* building = Building(TOWER_TYPES::TOWER1, {25, 0, 30});  // between and beyond the blocks
  engine::LogBook::Clear();
  Place(inventor, 1, {5, 0, 10});
  inventor->StartUpgrading(building);
  Frames(60);
  EXPECT_EQ(building->transform()->position(), Vector3(25, 0, 30)) << "no grid to move it to";
  EXPECT_EQ(inventor->upgBlock, -1);
  EXPECT_EQ(Logged("wJzF7jX3CM"), 1u);
  EXPECT_EQ(Logged(kNoRoute), 1u) << "searched once, not every frame";
  EXPECT_TRUE(inventor->Waypoints().empty());
}

}  // namespace
