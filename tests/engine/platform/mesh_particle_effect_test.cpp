// A particle effect put on a target object emits over every mesh under the target where the mesh is
// at each emission, moves to another target when applied again, and says once when a target has
// nothing to cover.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/platform/mesh_particle_effect.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Json;
using engine::MeshParticleEffect;
using engine::Vector3;

constexpr float kFrame = 1.0f / 10;
constexpr float kNear = 1e-3f;

// On the surface of an axis-aligned box: inside it, and on one of its faces.
bool OnBox(Vector3 p, Vector3 center, float half) {
  const Vector3 d = p - center;
  const float far = std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)});
  return std::abs(far - half) < kNear;
}

// On a sphere mesh of this radius: its flat facets lie a little inside the true sphere.
bool OnSphere(Vector3 p, Vector3 center, float radius) {
  const float r = Vector3::Distance(p, center);
  return r <= radius + kNear && r > radius * 0.95f;
}

class MeshParticleEffectTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build("MeshEffectScene", R"({ "objects": [] })");
  }
  GameObject* Make(const Json& object) { return engine::SceneLoader::BuildObject(object, nullptr, "mesh effect test"); }
  // A tower of a 2-wide cube with a ball of diameter 1 on top, scaled twice by the cube.
  GameObject* MakeTower(const std::string& name, Vector3 at) {
    return Make({{"name", name},
                 {"transform", {{"position", {at.x, at.y, at.z}}, {"scale", {2, 2, 2}}}},
                 {"components", {{{"type", "MeshFilter"}, {"primitive", "Cube"}}}},
                 {"children",
                  {{{"name", "Ball"},
                    {"transform", {{"position", {0, 1, 0}}}},
                    {"components", {{{"type", "MeshFilter"}, {"primitive", "Sphere"}}}}}}}});
  }
  // A steady stream of particles that stay where they are born.
  MeshParticleEffect* MakeEffect() {
    GameObject* go = Make({{"name", "Frost"},
                           {"components",
                            {{{"type", "ParticleSystem"},
                              {"main", {{"startLifetime", 100}, {"startSpeed", 0}, {"simulationSpace", "World"}}},
                              {"emission", {{"rateOverTime", 200}}}},
                             {{"type", "MeshParticleEffect"}}}},
                           // The effect's own mesh is no part of what it covers.
                           {"children",
                            {{{"name", "Shard"},
                              {"transform", {{"position", {0, -50, 0}}}},
                              {"components", {{{"type", "MeshFilter"}, {"primitive", "Cube"}}}}}}}});
    return go->GetComponent<MeshParticleEffect>();
  }
  static std::vector<Vector3> Born(const MeshParticleEffect* effect, size_t from) {
    std::vector<Vector3> out;
    const auto& all = effect->GetComponent<engine::ParticleSystem>()->particles();
    for (size_t i = from; i < all.size(); ++i) out.push_back(all[i].position);
    return out;
  }
  // Whether every point lies on the tower standing at `at`, and how many on its ball.
  static bool AllOnTower(const std::vector<Vector3>& points, Vector3 at, int* onBall) {
    *onBall = 0;
    for (const Vector3& p : points) {
      if (OnSphere(p, at + Vector3{0, 2, 0}, 1)) {
        ++*onBall;
        continue;
      }
      if (!OnBox(p, at, 1)) {
        ADD_FAILURE() << "off the tower: " << p.x << ", " << p.y << ", " << p.z;
        return false;
      }
    }
    return true;
  }
  static size_t LoggedWith(const std::string& text) {
    return size_t(std::count_if(engine::LogBook::Entries().begin(), engine::LogBook::Entries().end(),
                                [&](const engine::LogEntry& e) { return e.message.find(text) != std::string::npos; }));
  }
};

TEST_F(MeshParticleEffectTest, EmitsOverEveryMeshOfTheTargetAndFollowsItAsItMoves) {
  GameObject* tower = MakeTower("Tower", {5, 0, 5});
  MeshParticleEffect* effect = MakeEffect();
  // As the game puts it on a hit tower: a child of the mesh's object, applied to that object.
  effect->transform()->SetParent(tower->transform(), false);
  effect->Apply(tower);
  Frames(2, kFrame);
  ASSERT_TRUE(effect->isEmitting());
  const std::vector<Vector3> first = Born(effect, 0);
  ASSERT_GE(first.size(), 30u);
  EXPECT_EQ(effect->particleCount(), int(first.size()));
  int onBall = 0;
  EXPECT_TRUE(AllOnTower(first, {5, 0, 5}, &onBall));
  EXPECT_GT(onBall, 0) << "the child's mesh is covered too";
  EXPECT_LT(onBall, int(first.size())) << "and the tower's own";

  tower->transform()->SetPosition({-20, 3, 0});
  Frames(2, kFrame);
  const std::vector<Vector3> later = Born(effect, first.size());
  ASSERT_GE(later.size(), 30u);
  EXPECT_TRUE(AllOnTower(later, {-20, 3, 0}, &onBall)) << "new particles are born where the tower is now";
  EXPECT_EQ(Born(effect, 0).front(), first.front()) << "the ones out stay where they were born";
}

TEST_F(MeshParticleEffectTest, ApplyingToAnotherTargetMovesTheEmissionAndStopLetsTheParticlesLiveOut) {
  GameObject* near = MakeTower("Near", {0, 0, 0});
  GameObject* far = MakeTower("Far", {30, 0, 0});
  MeshParticleEffect* effect = MakeEffect();
  effect->Apply(near);
  Frames(2, kFrame);
  const size_t before = Born(effect, 0).size();
  ASSERT_GT(before, 0u);

  effect->Apply(far);
  EXPECT_EQ(effect->target(), far);
  Frames(2, kFrame);
  int onBall = 0;
  const std::vector<Vector3> moved = Born(effect, before);
  ASSERT_FALSE(moved.empty());
  EXPECT_TRUE(AllOnTower(moved, {30, 0, 0}, &onBall));
  std::vector<Vector3> earlier = Born(effect, 0);
  earlier.resize(before);
  EXPECT_TRUE(AllOnTower(earlier, {0, 0, 0}, &onBall)) << "the first target's particles live on";

  effect->Stop();
  EXPECT_FALSE(effect->isEmitting());
  const int out = effect->particleCount();
  Frames(2, kFrame);
  EXPECT_EQ(effect->particleCount(), out) << "no new ones, none lost before their lifetime";

  // A target destroyed under a running effect leaves it nothing to cover.
  effect->Apply(near);
  engine::Destroy(near);
  Frames(1, kFrame);
  const int left = effect->particleCount();
  Frames(2, kFrame);
  EXPECT_EQ(effect->particleCount(), left);
}

TEST_F(MeshParticleEffectTest, ATargetWithoutMeshesGetsNothingAndIsLoggedOncePerApply) {
  struct Case {
    const char* what;
    Json target;  // null: no target at all
  };
  const Case cases[] = {
      {"bare", {{"name", "Bare"}, {"children", {{{"name", "Flag"}}}}}},
      {"an empty mesh", {{"name", "Hollow"}, {"components", {{{"type", "MeshFilter"}, {"primitive", "None"}}}}}},
      {"an inactive mesh",
       {{"name", "Sleeping"},
        {"children",
         {{{"name", "Hidden"},
           {"active", false},
           {"components", {{{"type", "MeshFilter"}, {"primitive", "Cube"}}}}}}}}},
      {"no target", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogBook::Clear();
    MeshParticleEffect* effect = MakeEffect();
    effect->Apply(MakeTower("Before", {0, 0, 0}));  // emitting already when it gets the bare one
    Frames(1, kFrame);
    ASSERT_TRUE(effect->isEmitting());
    const int out = effect->particleCount();
    GameObject* target = c.target.is_null() ? nullptr : Make(c.target);
    effect->Apply(target);
    EXPECT_FALSE(effect->isEmitting());
    Frames(5, kFrame);
    EXPECT_EQ(effect->particleCount(), out) << "nothing new";
    EXPECT_EQ(LoggedWith("Mp4sXe7QkT - "), 1u);
    if (target) {
      EXPECT_TRUE(engine::LogBook::Contains("\"" + target->name() + "\" has no mesh"));
    }
  }
}

}  // namespace
