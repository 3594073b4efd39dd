/*
 * Checks height sampling, ray hits, error handling and falling-body contacts on terrain built
 * either from scene JSON or by hand as a ramp. Heights are stored as fractions of the terrain's
 * vertical size and sampled relative to its object, while hits and contacts are in world space, so
 * the two differ by the object's y. Most expected numbers follow from the ramp, whose ground is at
 * world y = 100 + 2x.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>

#include "engine/object/world.h"
#include "engine/physics/terrain.h"
#include "engine/physics/terrain_collider.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "tests/engine/physics/physics_test_util.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// Comparing bit patterns is stricter than comparing floats: it also tells 0.0 from -0.0.
uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

class TerrainTest : public PhysicsTest {
 protected:
  Terrain* Load(const char* json) {
    SceneLoader::BuildScene(Json::parse(json), World::CreateScene("Scenery", -1), "test");
    // The terrain is found through the active one, which is null if the JSON produced none;
    // callers assert on that before use.
    return Terrain::activeTerrain();
  }
  // A 10 x 10 ramp rising along x from 0 to 20, with its object at height 100.
  Terrain* Ramp() {
    GameObject* go = Make("Terrain", {0, 100, 0});
    auto* t = go->AddComponent<Terrain>();
    t->SetSize({10, 20, 10});
    // Three samples a side, 5 units apart, with x running fastest. Each row 0, 0.5, 1 times the
    // height 20 gives 0, 10, 20, the same for every z.
    t->SetHeights(3, {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1});
    go->AddComponent<TerrainCollider>();
    return t;
  }
};

TEST_F(TerrainTest, FlatAreasSampleToOneExactValue) {
  Terrain* t = Load(R"({"objects": [{"name": "Terrain", "transform": {"position": [-50, 10, -50]},
    "components": [{"type": "Terrain", "size": [100, 33, 100], "resolution": 33, "flatHeight": 0.37,
                    "heightmapPixelError": 20,
                    "bumps": [{"x": 70, "z": 70, "radius": 20, "flatRadius": 8, "height": 0.41}]},
                   {"type": "TerrainCollider"}]}]})");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->heightmapPixelError, 20);
  const float base = t->SampleHeight({-30, 0, -40});
  EXPECT_EQ(base, 0.37f * 33.0f);  // relative to the terrain object
  // Anywhere on the flat ground, at awkward coordinates and whatever the y asked, the same float.
  for (float x = -49.9f; x < 0; x += 3.37f)
    for (float z = -49.9f; z < 49.9f; z += 2.91f) ASSERT_EQ(Bits(t->SampleHeight({x, 123.0f, z})), Bits(base));
  // The bump's plateau (centre at world 20, 20) is flat too, at its own height.
  const float top = t->SampleHeight({20, 0, 20});
  // The bump adds to the flat height: (0.37 + 0.41) * 33. Its centre at local 70 is world 70 - 50
  // = 20.
  EXPECT_EQ(top, (0.37f + 0.41f) * 33.0f);
  // Samples lie 100 / 32 = 3.125 apart. The cells under these points have corners at most about
  // 7.1 from the centre, within the flat radius of 8, so no sloping sample takes part.
  for (float dx = -3; dx <= 3; dx += 0.7f)
    for (float dz = -3; dz <= 3; dz += 0.9f) ASSERT_EQ(Bits(t->SampleHeight({20 + dx, 0, 20 + dz})), Bits(top));
  // Its flank lies between.
  float flank = t->SampleHeight({20, 0, 34});
  // World z 34 is 14 from the centre, past the flat radius of 8 but within the full radius of 20.
  EXPECT_GT(flank, base);
  EXPECT_LT(flank, top);
}

TEST_F(TerrainTest, SlopesInterpolateAndEdgesClamp) {
  Terrain* t = Ramp();
  struct Case {
    Vector3 at;
    float height;
  } cases[] = {{{0, 0, 3}, 0},    {{2.5f, 0, 4}, 5}, {{5, 0, 9}, 10},  {{7.5f, 0, 1}, 15},
               {{10, 0, 10}, 20}, {{-5, 0, 5}, 0},   {{50, 0, -5}, 20}};
  // x 2.5 is halfway between the samples 0 and 10, hence 5. The last two points lie outside and
  // take the height of the nearest edge: x -5 gives 0, x 50 gives 20.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(t->SampleHeight(c.at), c.height) << c.at.x << "," << c.at.z;
  Vector3 n = t->heightField()->NormalAt(5, 5);
  // The ramp climbs 20 over 10, a slope of 2, so its normal is (-2, 1, 0) divided by its length,
  // the root of 5.
  EXPECT_NEAR(n.x, -2 / std::sqrt(5.0f), 1e-5f);
  EXPECT_NEAR(n.y, 1 / std::sqrt(5.0f), 1e-5f);
}

TEST_F(TerrainTest, RaysMeetTheSurfaceFromAboveOnly) {
  Terrain* t = Ramp();
  auto* collider = t->GetComponent<TerrainCollider>();
  RaycastHit hit;
  // y = 130 - 2x meets the ground at 100 + 2x where x = 7.5.
  ASSERT_TRUE(collider->Raycast(Ray({0, 130, 5}, Vector3(1, -2, 0)), hit, Physics::Infinity));
  EXPECT_NEAR(hit.point.x, 7.5f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 115.0f, 1e-3f);
  EXPECT_NEAR(hit.point.y, t->GetPosition().y + t->SampleHeight(hit.point), 1e-3f);
  // Distance is measured in world units along the ray, about 16.77 here, although the direction
  // passed in has length root 5. That is also why the limit of 10 below misses.
  EXPECT_NEAR(hit.distance, std::sqrt(7.5f * 7.5f + 15.0f * 15.0f), 1e-3f);
  EXPECT_NEAR(hit.normal.x, -2 / std::sqrt(5.0f), 1e-4f);
  EXPECT_EQ(hit.collider.get(), collider);
  // The scene ray sees it too; from below, or beside the terrain, nothing.
  EXPECT_TRUE(Physics::Raycast(Vector3(2, 500, 2), Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, 104.0f, 1e-3f);
  EXPECT_FALSE(collider->Raycast(Ray({5, 90, 5}, Vector3::up()), hit, Physics::Infinity));
  EXPECT_FALSE(collider->Raycast(Ray({20, 130, 5}, Vector3::down()), hit, Physics::Infinity));
  EXPECT_FALSE(collider->Raycast(Ray({0, 130, 5}, Vector3(1, -2, 0)), hit, 10.0f));  // too short
}

TEST_F(TerrainTest, BadHeightDataIsReportedAndFlattened) {
  Terrain* t = Load(R"({"objects": [{"name": "Terrain", "components": [{"type": "Terrain", "size": [10, 10, 10],
    "resolution": 3, "flatHeight": 0.5, "heights": [0.1, 0.2]}]}]})");
  ASSERT_NE(t, nullptr);
  // Two values cannot fill a 3 x 3 grid, so the ground falls back to flatHeight: 0.5 * 10 = 5.
  EXPECT_EQ(t->SampleHeight({3, 0, 3}), 5.0f);
  EXPECT_TRUE(LogBook::Contains("heights holds 2 values"));
  t->SetHeights(0, {});
  EXPECT_EQ(t->heightField()->resolution(), 2);
  EXPECT_TRUE(LogBook::Contains("resolution 0 is outside"));
}

TEST_F(TerrainTest, TheNewestEnabledTerrainIsActive) {
  // Also shows that no terrain of an earlier test is still registered.
  EXPECT_EQ(Terrain::activeTerrain(), nullptr);
  auto* home = Make("Home", {})->AddComponent<Terrain>();
  auto* scenery = Make("Scenery", {})->AddComponent<Terrain>();
  EXPECT_EQ(Terrain::activeTerrain(), scenery);
  scenery->gameObject()->SetActive(false);
  EXPECT_EQ(Terrain::activeTerrain(), home);
  scenery->gameObject()->SetActive(true);
  EXPECT_EQ(Terrain::activeTerrain(), scenery);
}

TEST_F(TerrainTest, ABombFallingOnTheTerrainHitsIt) {
  Ramp();
  GameObject* bomb = Make("Bomb", {2.5f, 110, 5});
  Sphere(bomb, 0.25f);
  Body(bomb, false);
  bomb->AddComponent<physics_test::ContactLog>();
  Step(100);
  // Only the bomb carries a log, so one entry means one contact over all 100 steps.
  ASSERT_EQ(physics_test::collisions.size(), 1u);
  const Collision& c = physics_test::collisions[0];
  EXPECT_EQ(c.gameObject->name(), "Terrain");
  // Below the bomb's centre at x 2.5 the ramp is at 100 + 5 = 105. The normal's y is 1 / root 5,
  // about 0.447, just above the bound that follows.
  EXPECT_NEAR(c.contacts[0].point.y, 105.0f, 1e-3f);
  EXPECT_GT(c.contacts[0].normal.y, 0.4f);
}

}  // namespace
