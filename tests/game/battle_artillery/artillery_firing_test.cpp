// Firing the artillery by taps: one tap while the mode is on fires one bomb at the tapped ground
// and spends it, a camera drag fires nothing, and a tap that finds no ground, no bomb left or no
// arc to the point fires nothing and spends nothing; the button switches the mode and its blink.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_feed.h"
#include "engine/object/game_object.h"
#include "engine/platform/touch_camera.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/button.h"
#include "game/battle/artillery_bomb.h"
#include "tests/game/battle_artillery/battle_fixture.h"

namespace {

using battle_test::kFrame;
using engine::GameObject;
using engine::InputFeed;
using game::ArtilleryBomb;

// The battle scene with a camera, a button and two bombs, and with the firing mode already
// switched on when a test begins.
class ArtilleryFiringTest : public battle_test::BattleTest {
 protected:
  // The order matters: the camera and the button must exist before they are looked up, and the
  // artillery and the controller are linked both ways before the first frame runs.
  void SetUp() override {
    BattleTest::SetUp();
    BuildBattleScene();
    engine::SceneLoader::BuildObject(engine::Json::parse(R"({ "name": "Main Camera", "tag": "MainCamera",
        "transform": { "position": [0, 30, -10], "euler": [50, 0, 0] },
        "components": [ { "type": "Camera", "fieldOfView": 60 }, { "type": "MobileTouchCamera" } ] })"),
                                     nullptr, "firing test");
    engine::SceneLoader::BuildObject(
        engine::Json::parse(R"({ "name": "ArtilleryButton", "components": [ { "type": "Button" } ] })"), nullptr,
        "firing test");
    camera = Get<engine::Camera>("Main Camera");
    artillery->touchCamera = Get<engine::MobileTouchCamera>("Main Camera");
    artillery->instantiateWarrior = controller;
    artillery->artilleryBtn = Get<engine::Button>("ArtilleryButton");
    controller->artillery = artillery;
    controller->artilleryBtn = artillery->artilleryBtn;
    Frames(1, kFrame);
    // Two bombs let one test see both a shot that leaves one over and the shot that spends the
    // last.
    controller->artilleryBombOutCount = 2;
    artillery->Button();  // on
  }
  // The view's centre is a point with ground under it: from height 30 and z -10, looking down at
  // 50 degrees, the ray meets height 0 about 25 further on, near z 15. The frames afterwards let
  // the tap be handled.
  void TapCentre() {
    InputFeed::Tap(camera->pixelWidth() / 2.0f, camera->pixelHeight() / 2.0f);
    Frames(3, kFrame);
  }
  // Counts the bombs alive at this moment, so it must be read soon after a shot, before the bomb
  // explodes and is gone.
  size_t Bombs() const { return GameObject::FindObjectsOfType<ArtilleryBomb>().size(); }

  engine::Camera* camera = nullptr;
};

TEST_F(ArtilleryFiringTest, ATapFiresOneBombADragNone) {
  TapCentre();
  EXPECT_EQ(Bombs(), 1u);
  EXPECT_EQ(controller->artilleryBombOutCount, 1);
  EXPECT_EQ(controller->abilityUsedCount, 1);
  EXPECT_TRUE(controller->firstSend) << "the first bomb starts the recording";
  EXPECT_EQ(artillery->artilleryMarkerObjs.size(), 1u);

  const float x = camera->pixelWidth() / 2.0f, y = camera->pixelHeight() / 2.0f;
  InputFeed::PointerDown(x, y);
  Frames(1, kFrame);
  // Five moves of 40 pixels, one per frame, add up to the 200 at which the pointer is released, so
  // the gesture arrives as a gradual drag and not as a jump.
  for (int step = 1; step <= 5; ++step) {
    InputFeed::PointerMove(x + 40.0f * float(step), y);
    Frames(1, kFrame);
  }
  InputFeed::PointerUp(x + 200, y);
  Frames(3, kFrame);
  EXPECT_EQ(controller->artilleryBombOutCount, 1) << "a camera drag fires nothing";

  // A tap after the drag must fire again, which shows that the drag did not leave the mode
  // switched off or the input stuck.
  TapCentre();
  EXPECT_EQ(controller->artilleryBombOutCount, 0);
  EXPECT_FALSE(artillery->artilleryOn) << "the last bomb switches the mode off";
  EXPECT_FALSE(artillery->artilleryBtn->interactable);
}

TEST_F(ArtilleryFiringTest, NothingIsSpentWithoutGroundBombOrArc) {
  enum class Case { NoGround, NoBomb, NoArc };
  const struct {
    const char* name;
    Case what;
  } cases[] = {{"no ground under the tap", Case::NoGround},
               {"no bomb left", Case::NoBomb},
               {"more than 45 degrees below the launcher", Case::NoArc}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh scene, so what the previous one disabled, emptied or moved does not
    // carry over.
    SetUp();
    if (c.what == Case::NoGround) Get("Terrain")->SetActive(false);
    if (c.what == Case::NoBomb) controller->artilleryBombOutCount = 0;
    // From 300 up, the tapped point is only about 15 away sideways, far steeper than 45 degrees,
    // so no launch velocity exists.
    if (c.what == Case::NoArc) artillery->transform()->SetPosition({0, 300, 0});
    // Read after the case is arranged: it is 0 with no bomb left and 2 otherwise.
    const int before = controller->artilleryBombOutCount;
    TapCentre();
    EXPECT_EQ(Bombs(), 0u);
    EXPECT_EQ(controller->artilleryBombOutCount, before);
    EXPECT_EQ(controller->abilityUsedCount, 0);
    EXPECT_TRUE(artillery->artilleryMarkerObjs.empty());
    TearDown();
  }
  // The loop ends with the scene torn down, and gtest calls TearDown once more after the body, so
  // a scene is built for it.
  SetUp();
}

// Switched off, the button takes the grey of disabledColor; on, it blinks toward activeColor.
TEST_F(ArtilleryFiringTest, TheButtonBlinksWhileTheModeIsOn) {
  Frames(12, kFrame);  // a quarter second into the blink
  EXPECT_GT(artillery->lerp, 0.0f);
  EXPECT_EQ(artillery->artilleryBtn->colors.normalColor, artillery->lerpColor);
  // SetUp pressed the button once, so this second press switches the mode off, and the blink must
  // return to its start.
  artillery->Button();
  EXPECT_FALSE(artillery->artilleryOn);
  EXPECT_EQ(artillery->lerp, 0.0f);
  EXPECT_EQ(artillery->artilleryBtn->colors.pressedColor, artillery->disabledColor);
}

}  // namespace
