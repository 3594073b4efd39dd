// The block geometry the Inventor builds once: the point-in-block test with its ray along +x, the
// extreme corners and the box by which a building finds its block.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/vector.h"
#include "engine/services/random.h"
#include "game/base/inventor/walking_areas.h"

namespace {

using engine::Vector3;
using game::WalkingAreas;

const std::vector<Vector3> kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
// An L: the square with its top-right quarter cut away.
const std::vector<Vector3> kEll = {{0, 0, 0}, {10, 0, 0}, {10, 0, 5}, {5, 0, 5}, {5, 0, 10}, {0, 0, 10}};
const std::vector<Vector3> kDiamond = {{5, 0, 0}, {10, 0, 5}, {5, 0, 10}, {0, 0, 5}};

TEST(WalkingAreasTest, APointIsInsideWhenTheRayAlongXCrossesAnOddNumberOfEdges) {
  WalkingAreas areas;
  areas.MakeColliders({kSquare, kEll, kDiamond});
  struct Row {
    int block;
    Vector3 point;
    bool inside;
  };
  const Row rows[] = {
      {0, {5, 0, 5}, true},
      {0, {-1, 0, 5}, false},  // left of the square: two crossings
      {0, {11, 0, 5}, false},
      {0, {5, 0, 11}, false},  // right of it and beyond its far side
      {1, {2, 0, 7}, true},
      {1, {7, 0, 2}, true},   // both arms of the L
      {1, {7, 0, 7}, false},  // the cut-away quarter
      {2, {5, 0, 2}, true},
      {2, {1, 0, 1}, false},
      // Level with the diamond's right corner the ray meets the outline only in that corner, and a
      // hit at a corner counts for neither edge: a point inside reads as outside.
      {2, {4, 0, 5}, false},
      {3, {5, 0, 5}, false},  // no such block
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "block " << row.block << " at " << row.point.x << ", " << row.point.z);
    EXPECT_EQ(areas.CheckInside(row.point, row.block), row.inside);
  }
}

TEST(WalkingAreasTest, EveryOutlineIsClosedFromItsLastCornerBackToItsFirst) {
  WalkingAreas areas;
  areas.MakeColliders({kSquare, {{0, 0, 0}}, {}});
  ASSERT_EQ(areas.planes.size(), 3u);
  ASSERT_EQ(areas.planes[0].size(), 4u);
  EXPECT_EQ(areas.planes[0][3].ends[0], kSquare[3]);
  EXPECT_EQ(areas.planes[0][3].ends[1], kSquare[0]);
  // A single corner gives its closing edge only; no corners give no edges and nothing inside.
  EXPECT_EQ(areas.planes[1].size(), 1u);
  EXPECT_TRUE(areas.planes[2].empty());
  EXPECT_FALSE(areas.CheckInside({0, 0, 0}, 2));
  EXPECT_EQ(areas.BlockOfBuilding({0, 0, 0}), 0);
}

TEST(WalkingAreasTest, AHitCountsOnlyStrictlyBetweenTheEdgesEnds) {
  const std::array<Vector3, 2> edge = {Vector3(0, 0, 0), Vector3(4, 0, 0)};
  struct Row {
    Vector3 hit;
    bool valid;
  };
  const Row rows[] = {{{2, 0, 0}, true},  {{0, 0, 0}, false},  {{4, 0, 0}, false},
                      {{5, 0, 0}, false}, {{-1, 0, 0}, false}, {{3.9f, 0, 0}, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hit.x);
    EXPECT_EQ(WalkingAreas::ValidIntersection(edge, row.hit), row.valid);
  }
}

TEST(WalkingAreasTest, ExtremeCornersKeepTheEarliestOnTiesAndBoundTheBuildingsBox) {
  WalkingAreas areas;
  // Two corners share the smallest x and two the largest z; the earlier of each pair stays.
  areas.MakeColliders({{{0, 0, 0}, {0, 0, 4}, {6, 0, 8}, {3, 0, 8}, {8, 0, 2}}, kSquare});
  ASSERT_EQ(areas.Block_edgePoints.size(), 2u);
  const auto& box = areas.Block_edgePoints[0];
  EXPECT_EQ(box[0], Vector3(0, 0, 0));
  EXPECT_EQ(box[1], Vector3(8, 0, 2));
  EXPECT_EQ(box[2], Vector3(6, 0, 8));
  EXPECT_EQ(box[3], Vector3(0, 0, 0));
  struct Row {
    Vector3 at;
    int block;
  };
  // The first block, in list order, whose box holds the building strictly inside.
  const Row rows[] = {{{7, 0, 7}, 1}, {{9, 0, 9}, 2}, {{8, 0, 5}, 2}, {{0, 0, 5}, 0}, {{10, 0, 5}, 0}, {{12, 0, 5}, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.at.x << ", " << row.at.z);
    EXPECT_EQ(areas.BlockOfBuilding(row.at), row.block);
  }
}

TEST(WalkingAreasTest, ARandomPointLiesInItsBlockClearOfBuildingsOrIsTheFiftyFirstDraw) {
  WalkingAreas areas;
  areas.MakeColliders({kEll});
  engine::Random::InitState(7);
  // Free everywhere but in x < 2: every point comes from the L and not from that strip.
  auto clearOfStrip = [](Vector3 p) { return p.x >= 2; };
  for (int k = 0; k < 200; ++k) {
    const Vector3 p = areas.FindRandomPoint(0, clearOfStrip);
    ASSERT_TRUE(areas.CheckInside(p, 0)) << p.x << ", " << p.z;
    ASSERT_GE(p.x, 2);
    ASSERT_EQ(p.y, 0);
  }
  // A block covered whole by buildings: the search gives up after 51 draws with its last one.
  WalkingAreas square;
  square.MakeColliders({kSquare});
  int draws = 0;
  const Vector3 last = square.FindRandomPoint(0, [&draws](Vector3) {
    ++draws;
    return false;
  });
  EXPECT_EQ(draws, 51);
  EXPECT_TRUE(square.CheckInside(last, 0));
  EXPECT_EQ(areas.FindRandomPoint(3, clearOfStrip), Vector3::zero());
}

}  // namespace
