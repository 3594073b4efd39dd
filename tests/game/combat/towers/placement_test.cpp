// Placement checks: the nine ground probes on and off the build grid, a Mine near and far from an
// attack path with its drop height, and buildings standing too close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene_loader.h"
#include "game/combat/towers/ray_to_ground.h"
#include "game/combat/towers/tower.h"
#include "tests/game/combat/units/combat_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

using combat_test::kFrame;
using engine::GameObject;
using engine::Vector3;
using game::RayToGround;

class PlacementTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build("MainScene", R"({ "objects": [] })");
  }
  // The shipped grid cell: 4 × 4 on x and z, tagged "Grid".
  void GridCell(Vector3 at) {
    engine::SceneLoader::Instantiate("scenery/GridCell", at, engine::Quaternion::identity());
  }
  RayToGround* Probe(Vector3 at) {
    GameObject* go = GameObject::Create("Probe");
    go->transform()->SetPosition(at);
    return go->AddComponent<RayToGround>();
  }
  RayToGround* Building(const std::string& templateName, Vector3 at) {
    GameObject* go = engine::SceneLoader::Instantiate(templateName, at, engine::Quaternion::identity());
    return go->GetComponent<RayToGround>();
  }
  // A Mine with one attack path of these waypoints.
  RayToGround* Mine(Vector3 at, std::vector<Vector3> path) {
    RayToGround* mine = Building("buildings/Tower8", at);
    mine->pathPoints = {std::move(path)};
    return mine;
  }
};

TEST_F(PlacementTest, NineProbesMustAllFindTheGrid) {
  for (float x : {-4.0f, 0.0f, 4.0f})
    for (float z : {-4.0f, 0.0f, 4.0f}) GridCell({x, 0, z});
  struct Case {
    Vector3 at;
    bool suits;
  };
  const Case cases[] = {
      {{0, 0, 0}, true},     {{3, 0, -3}, true},  {{5, 0, 0}, true},
      {{5.5f, 0, 0}, false}, {{0, 0, -6}, false}, {{0, 0.8f, 0}, false},  // the grid more than 1 below every probe
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y) + ", " + std::to_string(c.at.z));
    RayToGround* probe = Probe(c.at);
    EXPECT_EQ(probe->CheckGround(false), c.suits);
  }

  // A real building carries its own colliders and range rings; they do not stand in the way.
  EXPECT_TRUE(Building("buildings/Tower1", {0, 0, 0})->CheckGround(true));

  // Something else over one probe makes the spot unsuitable, whatever it found before.
  RayToGround* probe = Probe({0, 0, 0});
  ASSERT_TRUE(probe->CheckGround(false));
  GameObject* rock = GameObject::Create("Rock");
  rock->transform()->SetPosition({1, 0.2f, -1});
  rock->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.2f, 0.4f};
  EXPECT_FALSE(probe->CheckGround(false));
  EXPECT_FALSE(probe->laserBool[8]) << "the probe at (+1, -1)";
  for (size_t i = 0; i < 8; ++i) EXPECT_TRUE(probe->laserBool[i]) << i;
}

// The path at height 1 from (0, 1, 0) over (10, 1, 0) to (20, 1, 0).
TEST_F(PlacementTest, MineMustLieBesideAnAttackPath) {
  const std::vector<Vector3> path = {{0, 1, 0}, {10, 1, 0}, {20, 1, 0}};
  struct Case {
    const char* what;
    Vector3 at;
    bool suits;
  };
  const Case cases[] = {
      {"on a waypoint", {10, 1, 0}, true},
      {"0.9 beside the middle of a segment", {15, 1, 0.9f}, true},
      {"1.1 beside it", {15, 1, 1.1f}, false},
      {"near the first waypoint, measured back from the second", {0.5f, 1, 0.5f}, true},
      {"0.8 past the last waypoint", {20.8f, 1, 0}, true},
      {"1.2 past the last waypoint", {21.2f, 1, 0}, false},
      {"far from the path", {5, 1, 6}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Mine(c.at, path)->CheckGround(false), c.suits);
  }
  RayToGround* lost = Mine({5, 1, 0}, {});
  EXPECT_FALSE(lost->CheckGround(true)) << "no paths, no spot";

  // While dragged, a move of less than 0.2 gives the last answer; the drop checks again.
  RayToGround* mine = Mine({5, 1, 0.95f}, path);
  ASSERT_TRUE(mine->CheckGround(false));
  mine->transform()->SetPosition({5, 1, 1.1f});
  EXPECT_TRUE(mine->CheckGround(false));
  EXPECT_FALSE(mine->CheckGround(true));
}

// Dropped beside a rising segment, the Mine takes the path's height there, interpolated between
// the waypoints by distance, plus 0.01 (worked out by hand: 0.52573).
TEST_F(PlacementTest, DroppedMineTakesThePathHeight) {
  RayToGround* mine = Mine({12.5f, 0.5f, 0.8f}, {{0, 0, 0}, {10, 0, 0}, {20, 2, 0}});
  ASSERT_TRUE(mine->CheckGround(false));
  EXPECT_EQ(mine->transform()->position().y, 0.5f) << "only the drop moves it";
  ASSERT_TRUE(mine->CheckGround(true));
  EXPECT_NEAR(mine->transform()->position().y, 0.52573f, 1e-4f);
  EXPECT_EQ(mine->transform()->position().x, 12.5f);
  EXPECT_EQ(mine->transform()->position().z, 0.8f);
}

TEST_F(PlacementTest, BuildingsCloserThanThreeAndAHalfOnBothAxesAreTooClose) {
  struct Case {
    Vector3 other;
    bool tooClose;
  };
  const Case cases[] = {{{3.4f, 0, 3.4f}, true}, {{3.5f, 0, 0}, false}, {{0, 0, 3.5f}, false}, {{-2, 0, 1}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.other.x) + ", " + std::to_string(c.other.z));
    RayToGround* here = Building("buildings/Tower1", {0, 0, 0});
    RayToGround* there = Building("buildings/Tower2", c.other);
    EXPECT_EQ(here->OnObject(), c.tooClose);
    EXPECT_EQ(there->OnObject(), c.tooClose);
    engine::Destroy(here->gameObject());
    engine::Destroy(there->gameObject());
    Frames(1, kFrame);
  }
  RayToGround* tower = Building("buildings/Tower1", {0, 0, 0});
  RayToGround* mine = Building("buildings/Tower8", {1, 0, 1});
  EXPECT_FALSE(tower->OnObject()) << "a Mine is never too close";
  EXPECT_FALSE(mine->OnObject());
}

}  // namespace
