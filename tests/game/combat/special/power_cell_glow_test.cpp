// The power cell's glow: its glass put away when it starts, a model without glass warned about,
// and the emission strength going up and down between 0 and 10 at ten units a second.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/render/renderer.h"
#include "engine/services/log.h"
#include "game/combat/special/pc_shininess.h"
#include "tests/game/combat/units/combat_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

using combat_test::SceneOf;
using engine::Json;

constexpr const char* kNoGlass =
    "Some models don't have Glass as a child of the Fuel Cell. It cannot be turned off for mobile platform. "
    "Skipping...";

Json Cell(bool withGlass) {
  Json cell = {{"name", "Cell"},
               {"components", Json::array({{{"type", "MeshRenderer"}, {"materials", Json::array({{{"name", "Cell"}}})}},
                                           {{"type", "PCShininess"}}})}};
  if (withGlass) cell["children"] = Json::array({{{"name", "Glass"}}, {{"name", "Cap"}}});
  return cell;
}

class PowerCellGlowTest : public testing_support::EngineTest {
 protected:
  float Emission() { return Get<engine::Renderer>("Cell")->material()->GetFloat("_EmissionStrength"); }
};

TEST_F(PowerCellGlowTest, TheGlassIsPutAwayAndTheGlowGoesUpAndDown) {
  Build("Cell", SceneOf({Cell(true)}));
  // Frames of 1/8 s: the glow read after the frame that brings the game time to `seconds`.
  struct Case {
    float seconds, strength;
  };
  const Case cases[] = {{0.125f, 1.25f}, {0.5f, 5}, {1, 10}, {1.25f, 7.5f}, {2, 0}, {2.5f, 5}, {3.125f, 8.75f}};
  float now = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    while (now < c.seconds) {
      Frames(1, 0.125f);
      now += 0.125f;
    }
    EXPECT_NEAR(Emission(), c.strength, 1e-4f);
  }
  EXPECT_FALSE(Get("Cell/Glass")->activeSelf()) << "the first child is the glass";
  EXPECT_TRUE(Get("Cell/Cap")->activeSelf());
  EXPECT_FALSE(engine::LogBook::Contains(kNoGlass));
}

TEST_F(PowerCellGlowTest, ACellWithoutGlassIsWarnedAboutAndGlowsAllTheSame) {
  Build("Cell", SceneOf({Cell(false)}));
  Frames(4, 0.125f);
  EXPECT_TRUE(engine::LogBook::Contains(kNoGlass));
  EXPECT_NEAR(Emission(), 5, 1e-4f);
}

}  // namespace
