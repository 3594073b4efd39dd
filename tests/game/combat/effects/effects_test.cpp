// The camera shake, the tower drop test, the Energy Booster's piston and the healing's floating
// number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input_feed.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/ui/text.h"
#include "game/combat/effects/camera_shake.h"
#include "game/combat/effects/cbt_animation.h"
#include "game/combat/special/en_booster_piston_anim.h"
#include "tests/game/combat/units/combat_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

using combat_test::Near;
using combat_test::SceneOf;
using engine::Json;
using engine::Vector3;
using game::CameraShake;

constexpr float kFrame = 1.0f / 60;
const Vector3 kCameraAt{20, 30, -22};

Json Camera() {
  return {{"name", "Main Camera"},
          {"tag", "MainCamera"},
          {"transform", {{"position", {kCameraAt.x, kCameraAt.y, kCameraAt.z}}}},
          {"components", Json::array({{{"type", "Camera"}}, {{"type", "CameraShake"}}})}};
}

class EffectsTest : public testing_support::EngineTest {
 protected:
  // The frames in which the camera stood away from where it rests.
  int ShakenFrames(int frames) {
    int shaken = 0;
    for (int i = 0; i < frames; ++i) {
      Frames(1, kFrame);
      if (!Near(Get("Main Camera")->transform()->localPosition(), kCameraAt, 1e-6f)) ++shaken;
    }
    return shaken;
  }
};

// A shake of 1 runs down by 5 per second: 0.2 s, 12 frames of 1/60 s, and the camera is back after.
TEST_F(EffectsTest, AShakeOfOneLastsAFifthOfASecondAndPutsTheCameraBack) {
  Build("Shake", SceneOf({Camera()}));
  Frames(1, kFrame);
  CameraShake* shake = Get<CameraShake>("Main Camera");
  shake->ShakeGround(1);
  EXPECT_EQ(ShakenFrames(30), 12) << "the thirteenth frame finds the camera where the shake began";
  EXPECT_TRUE(Near(Get("Main Camera")->transform()->localPosition(), kCameraAt, 0));

  // Shakes one on top of the other never move the place the camera returns to.
  for (int i = 0; i < 5; ++i) {
    shake->ShakeGround(1);
    Frames(3, kFrame);
  }
  Frames(30, kFrame);
  EXPECT_TRUE(Near(Get("Main Camera")->transform()->localPosition(), kCameraAt, 0));
}

Json DropTest(const Json& towers, const Json& timers) {
  return {{"name", "DropTest"},
          {"components", Json::array({{{"type", "TowersTerrainPopUpAnim"}, {"towers", towers}, {"timers", timers}}})}};
}

Json Building(const std::string& name, float height) {
  return {{"name", name}, {"transform", {{"position", {3, height, 4}}}}};
}

// T without R: the buildings stand on the ground already; each counts as landed when its time
// comes and shakes the camera once. R lifts them and the next T drops them again, one shake each.
TEST_F(EffectsTest, TheDropTestShakesOnceForEachBuildingThatLands) {
  Build("Drop", SceneOf({Camera(), Building("A", 0), Building("B", 0),
                         DropTest(Json::array({{{"ref", "A"}}, {{"ref", "B"}}}), Json::array({0.5, 1.0}))}));
  Frames(1, kFrame);
  CameraShake* shake = Get<CameraShake>("Main Camera");
  int shakes = 0;
  auto countShakes = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      const float before = shake->shakeDuration;
      Frames(1, kFrame);
      if (shake->shakeDuration > before) ++shakes;
    }
  };
  engine::InputFeed::Key(engine::KeyCode::T);
  countShakes(90);
  EXPECT_EQ(shakes, 2);

  engine::InputFeed::Key(engine::KeyCode::R);
  Frames(2, kFrame);
  EXPECT_GT(Get("A")->transform()->position().y, 90) << "lifted to 100, and falling at once: its time is past";
  shakes = 0;
  engine::InputFeed::Key(engine::KeyCode::T);  // switches the clock off
  Frames(2, kFrame);
  engine::InputFeed::Key(engine::KeyCode::T);  // and on again from 0
  countShakes(180);
  EXPECT_EQ(shakes, 2);
  EXPECT_TRUE(Near(Get("B")->transform()->position(), {3, 0, 4}));
}

TEST_F(EffectsTest, ADropTestWithUnpairedListsIsRefused) {
  Build("Drop", SceneOf({Camera(), Building("A", 20), DropTest(Json::array({{{"ref", "A"}}}), Json::array({0, 1}))}));
  Frames(120, kFrame);
  EXPECT_TRUE(engine::LogBook::HasId("JGq3vT7bXe"));
  EXPECT_FLOAT_EQ(Get("A")->transform()->position().y, 20) << "nothing falls";
  EXPECT_EQ(Get<CameraShake>("Main Camera")->shakeDuration, 0);
}

// At the defaults a stroke starts every 2 s and takes 0.3 s down to 1 below the parent and 0.3 s back.
TEST_F(EffectsTest, ThePistonStrokesDownAndBackEveryTwoSeconds) {
  Build("Booster",
        SceneOf({{{"name", "Booster"},
                  {"transform", {{"position", {0, 2, 0}}}},
                  {"children", Json::array({{{"name", "Piston"},
                                             {"transform", {{"position", {0, 0, 0}}}},
                                             {"components", Json::array({{{"type", "EnBoosterPistonAnim"}}})}}})}}}));
  engine::Transform* piston = Get("Booster/Piston")->transform();
  const auto height = [&] { return piston->position().y; };
  Frames(1, kFrame);
  float lowest = 99;
  int framesBelowTop = 0;
  for (int i = 0; i < 300; ++i) {  // 5 s: the strokes at 2 s and 4 s
    Frames(1, kFrame);
    lowest = std::min(lowest, height());
    if (height() < 2 - 1e-4f) ++framesBelowTop;
  }
  EXPECT_FLOAT_EQ(lowest, 1);
  EXPECT_NEAR(framesBelowTop, 2 * 36, 4) << "about 0.6 s of each 2 s away from the top";
  EXPECT_FLOAT_EQ(height(), 2) << "back at the top between strokes";
}

// The shipped floating number, put over a unit as the healing puts it. Frames of 1/16 s give a
// blend factor of exactly 1/8: the height closes an eighth of its gap to 5 each frame; the text
// keeps its alpha for the first 0.2 s and then loses an eighth of it each frame, colour unchanged.
TEST_F(EffectsTest, TheFloatingNumberRisesAndFadesAfterAFifthOfASecond) {
  Build("Heal",
        SceneOf(
            {{{"name", "Unit"},
              {"children",
               Json::array({{{"name", "Canvas"},
                             {"transform", {{"scale", {0.02, 0.02, 0.02}}}},
                             {"rect", {{"size", {220, 160}}}},
                             {"components", Json::array({{{"type", "Canvas"}, {"renderMode", "WorldSpace"}}})}}})}}}));
  engine::GameObject* number =
      engine::SceneLoader::Instantiate("effects/FloatingText", Get("Unit/Canvas")->transform());
  ASSERT_TRUE(number);
  engine::Text* label = number->GetComponentInChildren<engine::Text>();
  ASSERT_TRUE(label);
  const engine::Color shipped = label->color;
  struct Step {
    int frame;
    float height, alpha;
  };
  const Step steps[] = {
      {1, 0.625f, 1}, {2, 1.171875f, 1}, {3, 1.650390625f, 1}, {4, 2.0690918f, 0.875f}, {5, 2.4354553f, 0.765625f}};
  int frame = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.frame);
    for (; frame < step.frame; ++frame) Frames(1, 1.0f / 16);
    EXPECT_NEAR(number->transform()->localPosition().y, step.height, 1e-5f);
    EXPECT_NEAR(label->color.a, step.alpha, 1e-6f);
    EXPECT_EQ(label->color.r, shipped.r);
    EXPECT_EQ(label->color.g, shipped.g);
    EXPECT_EQ(label->color.b, shipped.b);
  }
  Frames(200, 1.0f / 16);
  EXPECT_NEAR(number->transform()->localPosition().y, 5, 1e-3f) << "it comes to rest at 5, never past";
  EXPECT_LE(number->transform()->localPosition().y, 5);
  EXPECT_LT(label->color.a, 1e-3f);
  EXPECT_TRUE(number->GetComponent<game::CBTanimation>()) << "it never removes itself";
}

}  // namespace
