// The corner to walk round a building in the way, for the Inventor and the hero: a box of 2 x 2
// at the origin, raised 0.6 off the ground as the buildings' bodies are, whose corners, pushed 1.2
// outward along their diagonals, lie at +-1.8485 (worked out by hand: 1 + 1.2 / sqrt(2)).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/object/layers.h"
#include "game/base/inventor/building_detour.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using engine::Vector3;

// Sets up one building per row from scene JSON and asks game::BuildingDetour for the corner to
// take between two points. The rows vary the walk, the building's kind and whether it has a rigid
// body; an empty result means the walker can go straight on. Each building is removed before the
// next row, so a row meets only its own.
constexpr float kCorner = 1.8485281f;

class BuildingDetourTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The layer names must be loaded before a scene names the layer "Inventor".
    engine::Layers::Load((testing_support::AssetsDir() / "project.json").string());
  }
  // The argument is spliced in front of the collider's leading comma, so it must hold at least one
  // component and no trailing comma.
  void Make(const std::string& buildingComponents) {
    Build("EnemyScene", R"({"objects": [{"name": "Building", "layer": "Inventor", "components": [)" +
                            buildingComponents +
                            R"(, {"type": "BoxCollider", "center": [0, 1.6, 0], "size": [2, 2, 2]}]}]})");
    Frames(1);
  }
};

// In the second-nearest row the walker is about 0.16 from the corner (-1.85, 1.85). Its line meets
// the box near (-1, 0.92), from where (-1.85, -1.85) is about 2.90 away and (1.85, 1.85) about
// 2.99, so the former is next.
TEST_F(BuildingDetourTest, TheCornerNearestTheHitUnlessTheWalkerStandsThere) {
  const std::string building = R"({"type": "Tower", "towerType": 0}, {"type": "Rigidbody", "isKinematic": true})";
  struct Row {
    const char* what;
    std::string components;
    Vector3 from, to;
    std::optional<Vector3> corner;
  } rows[] = {
      {"a clear way", building, {-10, 0, 5}, {10, 0, 5}, std::nullopt},
      {"a way too short to reach the building", building, {-10, 0, 0.5f}, {-3, 0, 0.5f}, std::nullopt},
      {"in the way: the corner nearest the hit (-1, 0, 0.5)",
       building,
       {-10, 0, 0.5f},
       {10, 0, 0.5f},
       Vector3{-kCorner, 0, kCorner}},
      {"standing at that corner already and heading on in line: the second nearest",
       building,
       {-1.8f, 0, 1.7f},
       {1.5f, 0, -1.5f},
       Vector3{-kCorner, 0, -kCorner}},
      {"a Mine is never walked round",
       R"({"type": "Tower", "towerType": 8}, {"type": "Rigidbody", "isKinematic": true})",
       {-10, 0, 0.5f},
       {10, 0, 0.5f},
       std::nullopt},
      {"a collider without a rigid body is no building",
       R"({"type": "Tower", "towerType": 0})",
       {-10, 0, 0.5f},
       {10, 0, 0.5f},
       std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Make(row.components);
    // The margin must stay 1.2, because kCorner is worked out from it.
    const std::optional<Vector3> corner = game::BuildingDetour(row.from, row.to, 1.2f);
    ASSERT_EQ(corner.has_value(), row.corner.has_value());
    if (corner) {
      EXPECT_NEAR(corner->x, row.corner->x, 1e-4);
      // The box starts 0.6 up, yet the corner is expected at the walker's ground height.
      EXPECT_NEAR(corner->y, 0, 1e-4);
      EXPECT_NEAR(corner->z, row.corner->z, 1e-4);
    }
    engine::Destroy(Get("Building"));
    Frames(1);
  }
}

}  // namespace
