// The walkable blocks and help paths of shipped sceneries, read through the components the
// Inventor uses: every help path leads from inside the block its name starts with to inside the
// one it ends with, in both directions, the route search joins the first block to the last, and the
// Inventor stands in a block.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "game/base/inventor/polygon.h"
#include "game/base/inventor/polygon_block.h"
#include "game/base/inventor/walking_areas.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using engine::Vector3;
using game::PolygonBlock;
using game::WalkingAreas;

class SceneryBlocksTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Layers::Load((testing_support::AssetsDir() / "project.json").string());
    engine::SceneManager::LoadBuildList(testing_support::AssetsDir().string());
  }
};

TEST_F(SceneryBlocksTest, HelpPathsJoinTheirBlocksBothWaysAndTheRouteSearchJoinsFirstToLast) {
  // A scenery of three blocks and one of two.
  for (const std::string name : {"Territory0", "Territory11"}) {
    SCOPED_TRACE(name);
    engine::LogBook::Clear();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name, engine::LoadSceneMode::Additive));
    for (const engine::LogEntry& e : engine::LogBook::Entries())
      EXPECT_EQ(e.message.find("unknown field"), std::string::npos) << e.message;
    const PolygonBlock* base = engine::GameObject::FindObjectOfType<PolygonBlock>(true);
    ASSERT_TRUE(base);
    const int blocks = int(base->polygonBlocks.size());
    ASSERT_GE(blocks, 2);
    WalkingAreas areas;
    areas.MakeColliders(*base);
    ASSERT_EQ(int(areas.planes.size()), blocks);
    for (int b = 1; b <= blocks; ++b) {
      ASSERT_TRUE(base->BlockOutline(b));
      EXPECT_EQ(areas.planes[size_t(b) - 1].size(), base->BlockOutline(b)->polygonPoints.size());
    }

    ASSERT_EQ(base->helpPaths.size(), size_t(blocks - 1));
    for (const std::string& path : base->helpPaths) {
      SCOPED_TRACE(path);
      ASSERT_EQ(path.size(), 2u);
      const int from = path[0] - '0', to = path[1] - '0';
      auto forwards = base->HelpPathPoints(from, to);
      auto backwards = base->HelpPathPoints(to, from);
      ASSERT_TRUE(forwards && backwards);
      ASSERT_GE(forwards->size(), 2u);
      EXPECT_TRUE(areas.CheckInside(forwards->front(), from - 1));
      EXPECT_TRUE(areas.CheckInside(forwards->back(), to - 1));
      std::reverse(backwards->begin(), backwards->end());
      EXPECT_EQ(*forwards, *backwards);
    }
    std::vector<int> chain;
    for (int b = 1; b < blocks; ++b) chain.insert(chain.end(), {b, b + 1});
    EXPECT_EQ(base->FindHelpPath(1, blocks), chain);

    const engine::GameObject* inventor = engine::GameObject::Find("Inventor");
    ASSERT_TRUE(inventor);
    bool standsInABlock = false;
    for (int i = 0; i < blocks; ++i)
      standsInABlock = standsInABlock || areas.CheckInside(inventor->transform()->position(), i);
    EXPECT_TRUE(standsInABlock);

    engine::World::UnloadScene(engine::World::FindSceneByName(name));
  }
}

}  // namespace
