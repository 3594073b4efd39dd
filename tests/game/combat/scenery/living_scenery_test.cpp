// The scenery's small motions: a river texture that flows, a water surface that ripples about the
// shape it first had, and plants each given a size and a turn of their own when they start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/services/noise.h"
#include "game/combat/scenery/mesh_waves.h"
#include "game/combat/scenery/vegetation_randomizer.h"
#include "tests/game/combat/units/combat_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

using combat_test::Near;
using combat_test::SceneOf;
using engine::Json;
using engine::Vector3;

class LivingSceneryTest : public testing_support::EngineTest {};

// The offset starts from the material's own and moves by the rate × frame time ÷ 100; a renderer
// beside it that does not flow keeps its offset.
TEST_F(LivingSceneryTest, TheRiverTextureFlowsFromItsOwnOffset) {
  const Json material = {{"name", "Water"}, {"offsets", {{"_MainTex", {0.3, 0.1}}}}};
  Build("River",
        SceneOf({{{"name", "River"},
                  {"components", Json::array({{{"type", "MeshRenderer"}, {"materials", Json::array({material})}},
                                              {{"type", "FlowingTexture"}, {"animRateAlbedo", {2, -4}}}})}},
                 {{"name", "Pond"},
                  {"components", Json::array({{{"type", "MeshRenderer"}, {"materials", Json::array({material})}}})}}}));
  struct Case {
    int frames;  // of 1/4 s, counted from the start
    float x, y;
  };
  const Case cases[] = {{1, 0.305f, 0.09f}, {4, 0.32f, 0.06f}, {10, 0.35f, 0.0f}, {20, 0.4f, -0.1f}};
  int done = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    Frames(c.frames - done, 0.25f);
    done = c.frames;
    const engine::Vector2 offset = Get<engine::Renderer>("River")->material()->mainTextureOffset();
    EXPECT_NEAR(offset.x, c.x, 1e-5f);
    EXPECT_NEAR(offset.y, c.y, 1e-5f);
  }
  const engine::Vector2 still = Get<engine::Renderer>("Pond")->material()->mainTextureOffset();
  EXPECT_NEAR(still.x, 0.3f, 1e-6f);
  EXPECT_NEAR(still.y, 0.1f, 1e-6f);
}

// Every vertex rises from the mesh as first seen by sin(t × speed + x + y + z) × scale plus
// PerlinNoise(x + noiseWalk, y + sin(t × 0.1)) × noiseStrength, t the game time since start; x and
// z never move, nothing adds up from frame to frame, and the normals follow the new shape.
TEST_F(LivingSceneryTest, TheWaterRipplesAboutItsFirstShape) {
  const Vector3 first[] = {{0, 0, 0}, {2, 0, 0}, {0, 0.5f, 2}, {2, 0, 2}};
  struct Case {
    const char* what;
    float scale, speed, noiseStrength, noiseWalk;
  };
  const Case cases[] = {
      {"waves alone", 0.1f, 1, 0, 1}, {"noise alone", 0, 1, 1, 1}, {"both, other values", 0.3f, 2.5f, 0.5f, 3.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Json vertices = Json::array();
    for (const Vector3& v : first) vertices.push_back({v.x, v.y, v.z});
    Build("Water",
          SceneOf({{{"name", "Water"},
                    {"components", Json::array({{{"type", "MeshFilter"},
                                                 {"mesh", {{"vertices", vertices}, {"triangles", {0, 2, 1, 1, 2, 3}}}}},
                                                {{"type", "MeshWaves"},
                                                 {"scale", c.scale},
                                                 {"speed", c.speed},
                                                 {"noiseStrength", c.noiseStrength},
                                                 {"noiseWalk", c.noiseWalk}}})}}}));
    int frame = 0;
    for (int until : {1, 2, 7, 300}) {
      SCOPED_TRACE(until);
      for (; frame < until; ++frame) Frames(1, 0.1f);
      const float t = 0.1f * float(frame);
      const engine::Mesh* mesh = Get<engine::MeshFilter>("Water")->mesh();
      ASSERT_EQ(mesh->vertices.size(), std::size(first));
      for (size_t i = 0; i < std::size(first); ++i) {
        const Vector3 v = first[i];
        const float rise = std::sin(t * c.speed + v.x + v.y + v.z) * c.scale +
                           engine::PerlinNoise(v.x + c.noiseWalk, v.y + std::sin(t * 0.1f)) * c.noiseStrength;
        EXPECT_TRUE(Near(mesh->vertices[i], {v.x, v.y + rise, v.z}, 2e-4f)) << "vertex " << i;
      }
      ASSERT_EQ(mesh->normals.size(), std::size(first));
      engine::Mesh flat = *mesh;
      flat.RecalculateNormals();
      for (size_t i = 0; i < std::size(first); ++i) EXPECT_TRUE(Near(mesh->normals[i], flat.normals[i], 1e-5f));
    }
  }
}

// The signed turn about `up` that takes `from` to `to`, in [0, 360).
float TurnAbout(Vector3 up, Vector3 from, Vector3 to) {
  const float degrees =
      std::atan2(Vector3::Dot(Vector3::Cross(from, to), up), Vector3::Dot(from, to)) * 180 / 3.14159265f;
  return degrees < 0 ? degrees + 360 : degrees;
}

bool Whole(float value, float tolerance) { return std::fabs(value - std::round(value)) < tolerance; }

// Each plant, standing tilted as sceneries place them, gets one uniform scale of two decimals from
// its range and a whole number of degrees about its own up axis; then the component is gone and
// the plant stays.
TEST_F(LivingSceneryTest, EachPlantGetsASizeAndATurnOfItsOwn) {
  struct Case {
    const char* what;
    Json range;  // the scene's values, or none for the defaults
    float min, max;
  };
  const Case cases[] = {{"defaults", Json::object(), 0.75f, 1},
                        {"the scene's range", {{"minScale", 0.5}, {"maxScale", 0.6}}, 0.5f, 0.6f},
                        {"one size", {{"minScale", 2}, {"maxScale", 2}}, 2, 2}};
  const Vector3 tilt{10, 30, 5};
  constexpr int kPlants = 80;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Json randomizer = {{"type", "VegetationRandomizer"}};
    randomizer.update(c.range);
    std::vector<Json> plants;
    for (int i = 0; i < kPlants; ++i)
      plants.push_back({{"name", "Plant" + std::to_string(i)},
                        {"transform", {{"euler", {tilt.x, tilt.y, tilt.z}}, {"scale", {3, 3, 3}}}},
                        {"components", Json::array({randomizer})}});
    Build("Meadow", SceneOf(plants));
    Frames(1);
    const engine::Quaternion before = engine::Quaternion::Euler(tilt);
    std::set<float> sizes;
    float widestTurn = 0;
    for (int i = 0; i < kPlants; ++i) {
      engine::GameObject* plant = Get("Plant" + std::to_string(i));
      ASSERT_TRUE(plant) << "the plant stays";
      EXPECT_FALSE(plant->GetComponent<game::VegetationRandomizer>()) << "the component removes itself";
      const Vector3 scale = plant->transform()->localScale();
      EXPECT_FLOAT_EQ(scale.y, scale.x);
      EXPECT_FLOAT_EQ(scale.z, scale.x);
      EXPECT_GE(scale.x, c.min);
      EXPECT_LE(scale.x, c.max);
      EXPECT_TRUE(Whole(scale.x * 100, 1e-3f)) << scale.x;
      sizes.insert(scale.x);

      const engine::Transform* t = plant->transform();
      const Vector3 up = before * Vector3::up();
      EXPECT_TRUE(Near(t->up(), up, 1e-4f)) << "turned about its own up axis";
      const float turn = TurnAbout(up, before * Vector3::forward(), t->forward());
      EXPECT_TRUE(Whole(turn, 0.02f)) << turn;
      widestTurn = std::max(widestTurn, turn);
    }
    if (c.min < c.max) {
      EXPECT_GT(sizes.size(), 3u) << "each plant draws its own size";
    }
    EXPECT_GT(widestTurn, 180) << "turns reach round the whole circle";
  }
}

}  // namespace
