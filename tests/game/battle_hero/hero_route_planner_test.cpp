// The hero's routes on two square blocks and a straight attack path through both (the expected
// points worked out by hand from the edges and legs below).
//
//   block 0: x 0..10, z 0..10        block 1: x 30..40, z 0..10
//   path along z = 5: wp0 -40, wp1 -25, wp2 -5, wp3 5 (block 0), wp4 20, wp5 35 (block 1), wp6 50
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/log.h"
#include "game/battle/hero/hero_route_planner.h"

namespace {

using engine::Vector3;
using game::HeroRoutePlanner;
using game::hero::PlannedStep;
using Route = HeroRoutePlanner::Route;

HeroRoutePlanner TwoBlocks() {
  HeroRoutePlanner planner;
  planner.SetBlocks(
      {{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, {{30, 0, 0}, {40, 0, 0}, {40, 0, 10}, {30, 0, 10}}});
  planner.wp = {{-40, 0, 5}, {-25, 0, 5}, {-5, 0, 5}, {5, 0, 5}, {20, 0, 5}, {35, 0, 5}, {50, 0, 5}};
  return planner;
}

PlannedStep Walk(float x, float z) { return PlannedStep::MoveToPoint({x, 0, z}); }
PlannedStep Path(int from, int to) { return PlannedStep::FollowPath(from, to); }

std::string Describe(const Route& route) {
  std::string text;
  for (const PlannedStep& s : route)
    text += s.kind == game::hero::STATES::FOLLOW_PATH
                ? "path(" + std::to_string(s.waypoint) + "->" + std::to_string(s.index) + ") "
                : "walk(" + std::to_string(s.point.x) + "," + std::to_string(s.point.y) + "," +
                      std::to_string(s.point.z) + ") ";
  return text;
}

void ExpectRoute(const Route& expected, const Route& actual) {
  ASSERT_EQ(expected.size(), actual.size()) << Describe(actual);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].kind, actual[i].kind) << Describe(actual);
    EXPECT_EQ(expected[i].waypoint, actual[i].waypoint) << Describe(actual);
    EXPECT_EQ(expected[i].index, actual[i].index) << Describe(actual);
    EXPECT_NEAR(expected[i].point.x, actual[i].point.x, 1e-4) << Describe(actual);
    EXPECT_NEAR(expected[i].point.y, actual[i].point.y, 1e-4) << Describe(actual);
    EXPECT_NEAR(expected[i].point.z, actual[i].point.z, 1e-4) << Describe(actual);
  }
}

TEST(HeroRoutePlannerTest, EachPairOfBlocksGetsItsPlannerRoute) {
  struct Row {
    const char* what;
    Vector3 hero, target;
    Route route;
  };
  const std::vector<Row> rows = {
      {"same block: one straight step", {2, 0, 2}, {8, 0, 8}, {Walk(8, 8)}},
      {"out to in: along the path to the entry, the crossing (mirrored behind the inside waypoint), the target",
       {-38, 0, 5},
       {5, 0, 8},
       {Path(1, 2), Walk(0, 5), Walk(5, 8)}},
      {"in to out, the own block nearest: one unit inside its edge", {5, 0, 8}, {5, 0, -3}, {Walk(5, 1)}},
      {"in to out, another block nearest: out, along the path, in, one unit inside its corner",
       {5, 0, 8},
       {25, 0, 20},
       {Walk(10, 5), Path(4, 4), Walk(30, 5), {game::hero::STATES::MOVE_TO_POINT, -1, 0, {30.707107f, 0, 9.292893f}}}},
      {"in to out, the path nearest: out and on to the path point", {5, 0, 8}, {20, 0, -2}, {Walk(10, 5), Walk(20, 5)}},
      {"out to out on the hero's own leg: straight to the path point", {-30, 0, 5}, {-35, 0, 0}, {Walk(-35, 5)}},
      {"out to out: along the path toward the target's leg, then to the path point (the last waypoint)",
       {-38, 0, 5},
       {50, 0, -5},
       {Path(1, 5), Walk(50, 5)}},
      {"in to in: out of the hero's block, along the path, into the target's",
       {5, 0, 8},
       {35, 0, 8},
       {Walk(10, 5), Path(4, 4), Walk(30, 5), Walk(35, 8)}},
      {"a target in the air is taken on the ground", {2, 0, 2}, {8, 7, 8}, {Walk(8, 8)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    HeroRoutePlanner planner = TwoBlocks();
    const auto route = planner.Plan(row.hero, row.target);
    ASSERT_TRUE(route.has_value());
    ExpectRoute(row.route, *route);
  }
}

TEST(HeroRoutePlannerTest, OnlyHitsStrictlyAheadAndWithinAnEdgeCount) {
  const HeroRoutePlanner planner = TwoBlocks();
  struct Row {
    Vector3 point;
    int block;
  } rows[] = {
      {{5, 0, 5}, 0},   {{35, 0, 5}, 1},
      {{20, 0, 5}, -1}, {{10, 0, 5}, -1},  // on the right edge: the ray along +x starts on it
      {{0, 0, 5}, 0},                      // on the left edge: the right edge is still ahead
      {{0, 0, 0}, -1},                     // on a corner: the ray meets the right edge at its end
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.point.x << "," << row.point.z);
    EXPECT_EQ(planner.BlockWithPosition(row.point), row.block);
  }
}

TEST(HeroRoutePlannerTest, TiesKeepTheLowerWaypointAndLegHeightsMixByDistance) {
  const HeroRoutePlanner planner = TwoBlocks();
  EXPECT_EQ(planner.NearestWaypoint({-15, 0, 9}), 1);  // as far from wp1 as from wp2
  // Each end's height weighs by its own distance to the plane point (2, 5, 0): the far end more.
  const Vector3 q = HeroRoutePlanner::ClosestPointBetweenPoints({2, 5, 3}, {0, 0, 0}, {10, 2, 0});
  EXPECT_NEAR(q.x, 2, 1e-5);
  EXPECT_NEAR(q.y, 1.2267787f, 1e-5);
  EXPECT_NEAR(q.z, 0, 1e-5);
  // Beyond the leg: its nearer end.
  const Vector3 end = HeroRoutePlanner::ClosestPointBetweenPoints({15, 0, 1}, {0, 0, 0}, {10, 0, 0});
  EXPECT_EQ(end, (Vector3{10, 0, 0}));
}

TEST(HeroRoutePlannerTest, WithoutBlocksEveryRouteEndsOnThePath) {
  HeroRoutePlanner planner;
  planner.SetBlocks({});
  planner.wp = {{-40, 0, 5}, {-25, 0, 5}, {-5, 0, 5}, {5, 0, 5}};
  EXPECT_EQ(planner.ClosestPointOnBlock({0, 0, 0}), HeroRoutePlanner::kNowhere);
  const auto route = planner.Plan({-38, 0, 5}, {0, 0, 30});
  ASSERT_TRUE(route.has_value());
  // The path point (0, 0, 5) is as near wp2 as wp3: its leg is taken from wp2, the lower index.
  ExpectRoute({Path(1, 2), Walk(0, 5)}, *route);
}

TEST(HeroRoutePlannerTest, ASearchThatRunsOffThePathDropsTheOrder) {
  engine::LogBook::Clear();
  HeroRoutePlanner planner = TwoBlocks();
  // A path that never reaches block 0: the walk from block 1 into it finds no entry.
  planner.wp = {{-40, 0, 5}, {20, 0, 5}, {35, 0, 5}, {36, 0, 6}};
  EXPECT_FALSE(planner.Plan({35, 0, 8}, {5, 0, 8}).has_value());
  EXPECT_TRUE(engine::LogBook::HasId("Hq4vRt8mZa"));
  planner.wp = {{-40, 0, 5}};
  EXPECT_FALSE(planner.Plan({-40, 0, 5}, {5, 0, 8}).has_value());
  EXPECT_TRUE(engine::LogBook::HasId("Lc7wNp2xQe"));
}

}  // namespace
