// The idle turret: the goal's yaw drawn from the last one, and the turning while the weapon rests.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/services/log.h"
#include "game/combat/weapons/random_rotator.h"
#include "game/combat/weapons/tower_shooting.h"
#include "tests/game/combat/units/combat_fixture.h"

namespace {

using engine::Json;
using game::RandomRotator;

TEST(RandomRotatorGoal, ATurnOutsideTheCircleGoesTheOtherWay) {
  struct Case {
    float yaw;
    int turn;
    float goal;
  } cases[] = {{300, 80, 220},  {50, -60, 110}, {100, 70, 170},
               {200, -90, 110}, {300, 60, 240},  // 360 is outside [0, 360)
               {60, -60, 120}};                  // 0 is never a goal
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.yaw << " " << c.turn);
    EXPECT_FLOAT_EQ(RandomRotator::NextYaw(c.yaw, c.turn), c.goal);
  }
}

class RandomRotatorTest : public testing_support::EngineTest {};

// With no wait the turret turns at 100 degrees a second towards its goal; a building being
// upgraded keeps its turret still.
TEST_F(RandomRotatorTest, TheTurretTurnsWhileItsWeaponRestsAndNotDuringAnUpgrade) {
  Build("Turret", combat_test::SceneOf({{{"name", "Gun"},
                                         {"components", Json::array({{{"type", "TowerShooting"}}})},
                                         {"children", Json::array({{{"name", "Turret"},
                                                                    {"components", Json::array({{
                                                                                       {"type", "RandomRotator"},
                                                                                       {"rotateIntervalMin", 0},
                                                                                       {"rotateIntervalMax", 0},
                                                                                   }})}}})}}}));
  Frames(1, 0.01f);
  RandomRotator* rotator = Get<RandomRotator>("Gun/Turret");
  ASSERT_TRUE(Get<game::TowerShooting>("Gun")->lookingUp);
  const float goal = rotator->destination.y;
  ASSERT_GE(std::fabs(goal), 60);
  const float before = Get("Gun/Turret")->transform()->localEulerAngles().y;
  Frames(10, 0.01f);
  const float turned = std::fabs(Get("Gun/Turret")->transform()->localEulerAngles().y - before);
  EXPECT_NEAR(std::fmin(turned, 360 - turned), 10, 0.01f) << "100 degrees a second for 0.1 s";
  EXPECT_TRUE(engine::LogBook::HasId("zH8qq1IoNK")) << "no recorder to tell the goal to";

  rotator->upgrading = true;  // as copied from a Tower that is being upgraded
  const float still = Get("Gun/Turret")->transform()->localEulerAngles().y;
  Frames(1, 0.01f);
  EXPECT_FLOAT_EQ(Get("Gun/Turret")->transform()->localEulerAngles().y, still);
}

}  // namespace
