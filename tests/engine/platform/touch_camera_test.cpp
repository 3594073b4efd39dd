// The touch camera's camera half: drags on the ground pan it, drags that begin on the UI do not,
// the wheel and two fingers zoom it within its limits, its position stays within its bounds, a
// switched-off camera takes no input, and a focus flight brings an object to the middle of the view.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input_feed.h"
#include "engine/object/game_object.h"
#include "engine/physics/plane.h"
#include "engine/platform/touch_camera.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::InputFeed;
using engine::MobileTouchCamera;
using engine::Vector3;

// Drives a camera above the ground plane with simulated pointer, wheel and touch input and checks
// where it ends up. Input goes through InputFeed and takes effect as Frames runs the engine, so a
// test feeds an event, steps frames and then reads Position. GroundUnder links screen and world:
// it casts a ray from the camera's current pose onto the plane y = 0. The fixed frame time makes
// durations countable in frames.
constexpr float kFrame = 1.0f / 60;

class TouchCameraTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // At height 20 and z = -20 with a pitch of 45 degrees, the middle of the view meets the ground
    // at the origin. The boundary pairs limit x and z, the zoom limits apply to the height, and
    // the panel covers the left 300 units of the 1280 wide canvas.
    Build("MainScene", R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "transform": { "position": [0, 20, -20], "euler": [45, 0, 0] },
        "components": [ { "type": "Camera", "fieldOfView": 60 },
                        { "type": "MobileTouchCamera", "boundaryMin": [-30, -40], "boundaryMax": [30, 20],
                          "camZoomMin": 10, "camZoomMax": 40 },
                        { "type": "FocusCameraOnItem", "transitionDuration": 0.5 } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1280, 720] } ],
        "children": [ { "name": "Panel", "rect": { "anchor": "stretch-left", "size": [300, 0] },
                        "components": [ { "type": "Image" } ] } ] } ] })");
    camera = Get("Main Camera");
    touchCamera = camera->GetComponent<MobileTouchCamera>();
    Frames(1, kFrame);
  }

  Vector3 Position() const { return camera->transform()->position(); }
  // The ground point under a screen point, as the camera stands now.
  Vector3 GroundUnder(float x, float y) const {
    const engine::Ray ray = camera->GetComponent<engine::Camera>()->ScreenPointToRay({x, y, 0});
    float enter = 0;
    // This is an EXPECT because gtest's fatal assertions do not compile in a function that returns
    // a value.
    EXPECT_TRUE(engine::Plane(Vector3::up(), Vector3::zero()).Raycast(ray, enter));
    return ray.origin + ray.direction * enter;
  }
  // Runs 1 + steps + 2 frames: one for the press, one for each move, two after the release. Equal
  // start and end points make it a tap.
  void Drag(float x1, float y1, float x2, float y2, int steps = 10) {
    InputFeed::PointerDown(x1, y1);
    Frames(1, kFrame);
    for (int i = 1; i <= steps; ++i) {
      const float t = float(i) / float(steps);
      InputFeed::PointerMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
      Frames(1, kFrame);
    }
    InputFeed::PointerUp(x2, y2);
    Frames(2, kFrame);
  }

  engine::GameObject* camera = nullptr;
  MobileTouchCamera* touchCamera = nullptr;
};

TEST_F(TouchCameraTest, DragOnTheGroundKeepsTheGrabbedPointUnderTheFinger) {
  // Both values must be read before the drag, since GroundUnder answers for the camera's pose at
  // the time of the call.
  const Vector3 grabbed = GroundUnder(700, 300), before = Position();
  const float height = Position().y;
  Drag(700, 300, 900, 420);
  EXPECT_LT(Position().x, before.x - 1) << "the camera moved against the finger";
  const Vector3 under = GroundUnder(900, 420);
  EXPECT_NEAR(under.x, grabbed.x, 0.05f);
  EXPECT_NEAR(under.z, grabbed.z, 0.05f);
  EXPECT_FLOAT_EQ(Position().y, height) << "a pan keeps the height";
  EXPECT_FALSE(touchCamera->isDragging());
}

TEST_F(TouchCameraTest, PressesThatAreNoDragOrBeginOnTheUiNeverPan) {
  struct Row {
    const char* name;
    float x1, y1, x2, y2;
  };
  // The first row ends well outside the panel, so it is the place of the press that decides. The
  // last row moves just over 2 pixels in all.
  const Row rows[] = {{"a drag that begins on the panel", 150, 360, 900, 500},
                      {"a tap", 700, 300, 700, 300},
                      {"a move below the drag threshold", 700, 300, 702, 301}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Vector3 before = Position();
    Drag(row.x1, row.y1, row.x2, row.y2);
    EXPECT_EQ(Position(), before);
  }
}

TEST_F(TouchCameraTest, PositionStaysWithinTheBoundsAndTheZoomLimits) {
  // The back bound is 20 units from the start at z = -20, and the repeated drags keep pushing
  // against it.
  Drag(640, 100, 640, 700, 30);  // far away from the player, again and again
  Drag(640, 100, 640, 700, 30);
  Drag(640, 100, 640, 700, 30);
  EXPECT_FLOAT_EQ(Position().z, -40);

  for (int i = 0; i < 40; ++i) {
    InputFeed::Wheel(1);
    Frames(1, kFrame);
  }
  EXPECT_FLOAT_EQ(Position().y, 10) << "the wheel zooms in down to camZoomMin";
  // From the lower limit to the upper one is 30 units, against 10 on the way in from the start,
  // hence more wheel steps.
  for (int i = 0; i < 80; ++i) {
    InputFeed::Wheel(-1);
    Frames(1, kFrame);
  }
  EXPECT_FLOAT_EQ(Position().y, 40);
  EXPECT_GE(Position().z, -40);
  EXPECT_LE(Position().z, 20);
}

TEST_F(TouchCameraTest, FingersMovingApartZoomIn) {
  const float height = Position().y;
  InputFeed::TouchBegin(0, 600, 360);
  InputFeed::TouchBegin(1, 680, 360);
  Frames(1, kFrame);
  // The gap grows from 80 to 480 pixels while the midpoint stays at 640, so the gesture is a pure
  // zoom without a sideways pull.
  for (int i = 1; i <= 10; ++i) {
    InputFeed::TouchMove(0, 600.0f - 20 * i, 360);
    InputFeed::TouchMove(1, 680.0f + 20 * i, 360);
    Frames(1, kFrame);
  }
  InputFeed::TouchEnd(0, 400, 360);
  InputFeed::TouchEnd(1, 880, 360);
  Frames(2, kFrame);
  EXPECT_LT(Position().y, height);
}

TEST_F(TouchCameraTest, SwitchedOffCameraTakesNoInput) {
  touchCamera->SetEnabled(false);
  const Vector3 before = Position();
  Drag(700, 300, 900, 420);
  InputFeed::Wheel(3);
  Frames(1, kFrame);
  EXPECT_EQ(Position(), before);
}

TEST_F(TouchCameraTest, FocusFlightBringsThePointToTheMiddleOfTheView) {
  auto* focus = camera->GetComponent<engine::FocusCameraOnItem>();
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform()->SetPosition({12, 0, 5});
  const float height = Position().y;
  focus->FocusCameraOnTransform(target);
  EXPECT_TRUE(focus->isTransitionInProgress);
  // The flight lasts 0.5 s, or 30 frames. This drag uses 1 + 5 + 2 = 8 of them, so the flight is
  // still under way after it, and the 30 frames that follow are more than enough to finish it.
  Drag(700, 300, 900, 420, 5);  // ignored while flying
  EXPECT_TRUE(focus->isTransitionInProgress);
  Frames(30, kFrame);
  EXPECT_FALSE(focus->isTransitionInProgress);
  // The target lies at y = 0, so the ground point in the middle of the view can be compared with
  // its position directly.
  const Vector3 middle = GroundUnder(640, 360);
  EXPECT_NEAR(middle.x, 12, 0.01f);
  EXPECT_NEAR(middle.z, 5, 0.01f);
  EXPECT_FLOAT_EQ(Position().y, height);
}

}  // namespace
