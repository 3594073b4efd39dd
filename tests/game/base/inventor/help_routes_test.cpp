// The help paths between a base's blocks: the points of one path in either direction and the
// breadth-first route search over the path names, on small made-up bases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "game/base/inventor/help_path.h"
#include "game/base/inventor/polygon_block.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::HelpPath;
using game::PolygonBlock;

constexpr const char* kNoRoute = "TjBCFJreNq - Error when finding help path for Inventor.";

class HelpRoutesTest : public testing_support::EngineTest {
 protected:
  // A base of `blocks` empty blocks and one help path per name, each with two points: from
  // (k, 0, 0) to (k, 0, 1) for the k-th name.
  PolygonBlock* Base(int blocks, const std::vector<std::string>& names) {
    GameObject* holder = GameObject::Create("PolygonBlock");
    auto* base = holder->AddComponent<PolygonBlock>();
    for (int b = 1; b <= blocks; ++b)
      base->polygonBlocks.push_back(GameObject::Create("Block" + std::to_string(b), holder->transform()));
    for (size_t k = 0; k < names.size(); ++k) {
      GameObject* path = GameObject::Create(names[k], holder->transform());
      auto* help = path->AddComponent<HelpPath>();
      for (float z : {0.0f, 1.0f}) {
        GameObject* point = GameObject::Create("Point", path->transform());
        point->transform()->SetPosition({float(k), 0, z});
        help->helpPoints.push_back(point);
      }
      base->helpPaths.push_back(names[k]);
      base->helpPathsObj.push_back(path);
    }
    return base;
  }
};

TEST_F(HelpRoutesTest, APathIsWalkedForwardsByItsNameAndBackwardsByTheReversedName) {
  struct Row {
    std::vector<std::string> names;
    int from, to;
    bool found;
    std::vector<Vector3> points;
  };
  const Row rows[] = {
      {{"12"}, 1, 2, true, {{0, 0, 0}, {0, 0, 1}}},
      {{"21"}, 1, 2, true, {{0, 0, 1}, {0, 0, 0}}},        // only the other way: last point first
      {{"21", "12"}, 1, 2, true, {{1, 0, 0}, {1, 0, 1}}},  // both ways: its own name first
      {{"12"}, 1, 3, false, {}},
      // Beyond nine blocks names can coincide: 1 and 12 give the name of 11 and 2; the first wins.
      {{"112", "112"}, 11, 2, true, {{0, 0, 0}, {0, 0, 1}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.names.front() << " from " << row.from << " to " << row.to);
    PolygonBlock* base = Base(12, row.names);
    auto points = base->HelpPathPoints(row.from, row.to);
    ASSERT_EQ(points.has_value(), row.found);
    if (points) {
      EXPECT_EQ(*points, row.points);
    }
  }
}

TEST_F(HelpRoutesTest, TheRouteSearchTakesTheFewestPathsInItsOwnOrder) {
  struct Row {
    int blocks;
    std::vector<std::string> names;
    int from, to;
    std::vector<int> route;
  };
  const Row rows[] = {
      {2, {"21"}, 1, 2, {2, 1}},
      {2, {"12", "21"}, 1, 2, {1, 2}},        // forwards is tried first
      {3, {"12", "23", "31"}, 1, 3, {3, 1}},  // one path beats two
      {3, {"12", "23"}, 3, 1, {2, 3, 1, 2}},  // both paths walked backwards
      {4, {"12", "23", "34"}, 1, 4, {1, 2, 2, 3, 3, 4}},
      // Two routes of two paths: the one through the lower block number comes first.
      {4, {"14", "13", "34", "12", "24"}, 1, 4, {1, 4}},
      {4, {"13", "34", "12", "24"}, 1, 4, {1, 2, 2, 4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.from << " to " << row.to << " over " << row.names.size() << " paths");
    auto route = Base(row.blocks, row.names)->FindHelpPath(row.from, row.to);
    ASSERT_TRUE(route.has_value());
    EXPECT_EQ(*route, row.route);
  }
  EXPECT_EQ(engine::LogBook::Count(engine::LogLevel::Exception), 0u);
}

TEST_F(HelpRoutesTest, NoRouteIsLoggedWithinSixteenPathsOrToTheSameBlock) {
  // A chain of blocks 1-2, 2-3, ...: sixteen paths reach block 17, block 18 is one too far.
  auto chain = [](int blocks) {
    std::vector<std::string> names;
    for (int b = 1; b < blocks; ++b) names.push_back(PolygonBlock::PairName(b, b + 1));
    return names;
  };
  auto route = Base(17, chain(17))->FindHelpPath(1, 17);
  ASSERT_TRUE(route.has_value());
  EXPECT_EQ(route->size(), 32u);
  EXPECT_EQ(engine::LogBook::Count(engine::LogLevel::Exception), 0u);

  struct Row {
    const char* what;
    int blocks;
    std::vector<std::string> names;
    int from, to;
  };
  const Row rows[] = {{"seventeen paths", 18, chain(18), 1, 18},
                      {"no path at all", 3, {"12"}, 1, 3},
                      {"the same block", 3, {"12", "23"}, 2, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    engine::LogBook::Clear();
    EXPECT_FALSE(Base(row.blocks, row.names)->FindHelpPath(row.from, row.to).has_value());
    ASSERT_EQ(engine::LogBook::Count(engine::LogLevel::Exception), 1u);
    EXPECT_NE(engine::LogBook::Entries().back().message.find(kNoRoute), std::string::npos);
  }
}

}  // namespace
