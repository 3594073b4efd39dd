/*
 * Exercises the visual effect components and the global display settings through their public
 * calls. Line, particle and light objects are partly built from scene JSON, so the reading of
 * their fields is checked along with their behaviour. Particle tests advance time in fixed frame
 * steps, which makes the expected counts simple sums of rate and time. Quality and resolution are
 * static state shared by the whole program, so there the order of the calls matters.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/render/screen_resolution.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

class EffectsTest : public testing_support::EngineTest {
 protected:
  GameObject* Build(const char* json) { return SceneLoader::BuildObject(Json::parse(json), nullptr, "test"); }
};

TEST_F(EffectsTest, LineRendererPoints) {
  GameObject* go = Build(R"({"name": "Beam", "transform": {"position": [10, 0, 0]}, "components": [
      {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 2, 0]], "startWidth": 0.5, "endWidth": 0.1,
       "startColor": "#FF0000", "useWorldSpace": false, "sortingOrder": 2}]})");
  auto* line = go->GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_FLOAT_EQ(line->startWidth, 0.5f);
  EXPECT_EQ(line->startColor, Color::red());
  EXPECT_EQ(line->sortingOrder, 2);
  // With useWorldSpace off the points are local, so the object's position is added: (0, 2, 0)
  // becomes (10, 2, 0).
  EXPECT_EQ(line->WorldPositions(), (std::vector<Vector3>{{10, 0, 0}, {10, 2, 0}}));

  line->SetPositionCount(3);
  line->SetPosition(2, {1, 1, 1});
  EXPECT_EQ(line->GetPosition(2), Vector3(1, 1, 1));
  // With three points the last valid index is 2. Writing to index 3 is logged and dropped; it does
  // not lengthen the line.
  line->SetPosition(3, {9, 9, 9});
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_TRUE(LogBook::Contains("out of range"));

  line->useWorldSpace = true;
  line->SetPositions({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
  EXPECT_EQ(line->positionCount(), 4);
  // Now that the points count as world positions, the object's offset of 10 is no longer added.
  EXPECT_EQ(line->WorldPositions()[3], Vector3(4, 0, 0));
  // Shrinking cuts from the end and keeps the first points.
  line->SetPositionCount(1);
  EXPECT_EQ(line->positions(), (std::vector<Vector3>{{1, 0, 0}}));
}

TEST_F(EffectsTest, ParticlesPlayOnCreationAndEndAfterTheirDuration) {
  GameObject* go = Build(R"({"name": "Flash", "components": [{"type": "ParticleSystem",
      "main": {"duration": 1, "loop": false, "startLifetime": 0.5, "startSpeed": 2},
      "emission": {"rateOverTime": 10, "bursts": [{"time": 0, "count": 5}]}}]})");
  auto* ps = go->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FLOAT_EQ(ps->main.duration, 1);

  Frames(1, 0.1f);  // the burst and one tenth of a second's rate
  // 5 from the burst plus 10 * 0.1 = 1 from the rate.
  EXPECT_EQ(ps->particleCount(), 6);
  // A particle may start up to 1 unit from the centre and then moves at most 2 * 0.1 = 0.2 units
  // in this frame.
  for (const Particle& p : ps->particles()) EXPECT_LE(p.position.magnitude(), 1 + 2 * 0.1f + 1e-4f);
  Frames(3, 0.1f);
  // At 0.4 s no particle has reached its lifetime of 0.5 s, so nothing has died yet: 6 + 3 = 9.
  EXPECT_EQ(ps->particleCount(), 9);  // one more each tenth of a second
  // The clock now stands at 1.6 s, past the 1 s duration plus the 0.5 s lifetime of the last
  // particle.
  Frames(12, 0.1f);                   // emission is over and the last particles have died
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());

  // A stopped system still emits on request, and those particles fly and die on their own.
  ps->Emit(3);
  EXPECT_EQ(ps->particleCount(), 3);
  // 0.6 s outlasts the 0.5 s lifetime, even though the system is not playing.
  Frames(6, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(EffectsTest, ParticlesStopLoopAndRepeatExactly) {
  // Builds systems that differ only in name, so that any difference in their particles would have
  // to come from the simulation itself.
  auto make = [&](const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({0, 5, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->main.gravityModifier = 1;
    ps->main.maxParticles = 25;
    ps->emission.rateOverTime = 20;
    ps->shape.shapeType = ParticleShapeType::Sphere;
    return ps;
  };
  ParticleSystem* a = make("A");
  ParticleSystem* b = make("B");
  Frames(30, 0.05f);
  // 1.5 s at 20 a second would give 30, and with a 5 s lifetime none has died, so the limit of 25
  // is what holds the count.
  EXPECT_EQ(a->particleCount(), 25);  // capped
  EXPECT_TRUE(a->isEmitting());       // looping systems go on
  ASSERT_EQ(a->particleCount(), b->particleCount());
  // Exact equality is intended: equal settings and equal steps must give the same particles, with
  // no randomness that differs between systems.
  for (int i = 0; i < a->particleCount(); ++i) EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
  // Particles are kept in order of emission, so the first has been falling longest and has the
  // lowest vertical speed.
  EXPECT_LT(a->particles()[0].velocity.y, a->particles()[a->particleCount() - 1].velocity.y);  // gravity

  a->Stop();
  EXPECT_FALSE(a->isPlaying());
  // A plain Stop ends emission only; the particles already out live on, so the system is still
  // alive though not playing.
  EXPECT_TRUE(a->IsAlive());
  Frames(1, 0.05f);
  EXPECT_LE(a->particleCount(), 25);
  // 120 steps of 0.05 s make 6 s, enough for the youngest particle to die.
  Frames(120, 0.05f);  // the default lifetime is 5 s
  EXPECT_EQ(a->particleCount(), 0);
  // With both arguments true the particles are removed at once, without a frame in between.
  b->Stop(true, true);
  EXPECT_EQ(b->particleCount(), 0);

  // Play on a parent starts the systems below it too.
  a->transform()->SetParent(b->transform());
  b->Play();
  EXPECT_TRUE(a->isPlaying());
}

TEST_F(EffectsTest, QualityScreenResolutionAndLights) {
  QualitySettings::shadows = ShadowQuality::Disable;
  QualitySettings::masterTextureLimit = 1;
  // A level past the end is clamped to the last one. Choosing a level also overwrites the settings
  // changed by hand above, so custom values must be set after it.
  QualitySettings::SetQualityLevel(99);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), int(QualitySettings::names().size()) - 1);
  EXPECT_EQ(QualitySettings::shadows, ShadowQuality::All);
  EXPECT_EQ(QualitySettings::masterTextureLimit, 0);
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(QualitySettings::shadows, ShadowQuality::Disable);

  EXPECT_FALSE(ScreenResolution::lastRequest());
  SetScreenResolution(960, 540, true);
  // A width of zero makes the request invalid. It is ignored, so the last request stays 960 wide
  // and its serial stays 1.
  SetScreenResolution(0, 540, true);
  ASSERT_TRUE(ScreenResolution::lastRequest());
  EXPECT_EQ(ScreenResolution::lastRequest()->width, 960);
  EXPECT_EQ(ScreenResolution::lastRequest()->serial, 1);
  // The request takes effect at once, with no frame run.
  EXPECT_EQ(Screen::width(), 960);
  EXPECT_EQ(Screen::height(), 540);
  EXPECT_TRUE(Screen::fullScreen);

  GameObject* lamp = Build(R"({"name": "Lamp", "components": [
      {"type": "Light", "lightType": "Spot", "intensity": 2, "shadows": "Soft"}]})");
  Light* light = lamp->GetComponent<Light>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->shadows, LightShadows::Soft);
  light->SetEnabled(false);  // a pooled building's light
  // The copy must keep the disabled state as well as the light's data, or a switched-off light
  // would come on in each new copy.
  GameObject* copy = Instantiate(lamp);
  EXPECT_EQ(copy->GetComponent<Light>()->type, LightType::Spot);
  EXPECT_FALSE(copy->GetComponent<Light>()->enabled());
}

}  // namespace
