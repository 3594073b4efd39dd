// The distance scaler, the press hand-over to the touch camera, and the pinch-zoom scroll view.
#include "engine/input/input_feed.h"
#include "engine/platform/touch_camera.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui/my_event_trigger.h"
#include "game/core/ui/pinchable_scroll_rect.h"
#include "game/core/ui/ui_scaler_to_cam_position.h"
#include "tests/game/core/anim/anim_fixture.h"

namespace {

using core_anim_test::AnimTest;
using engine::InputFeed;
using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 0.02f;

// Adds the camera while the test runs, so frames can pass without one first. The tag is set before
// the component is added, so the Camera never exists on an untagged object.
engine::Camera* MakeMainCamera(Vector3 position) {
  engine::GameObject* go = engine::GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform()->SetPosition(position);
  return go->AddComponent<engine::Camera>();
}

TEST_F(AnimTest, DistanceScalerKeepsTheLabelsApparentSize) {
  Build("MainScene", R"({ "objects": [ { "name": "Label", "transform": { "position": [0, 0, 10] },
      "components": [ { "type": "UiScalerToCamPosition" } ] } ] })");
  auto* scaler = Get<game::UiScalerToCamPosition>("Label");
  Frames(1, kFrame);
  EXPECT_EQ(scaler->transform()->localScale(), Vector3::one());  // no camera yet

  engine::Camera* cam = MakeMainCamera({0, 0, -330});
  Frames(1, kFrame);  // finds the camera, scales from the next frame on
  EXPECT_EQ(scaler->cam.get(), cam);
  EXPECT_EQ(scaler->transform()->localScale(), Vector3::one());
  Frames(1, kFrame);
  // The label at z 10 and the camera at z -330 are 340 apart, which gives scale 2, and 85 apart
  // below gives 0.5: the scale is the distance divided by 170. The three axes are each checked
  // once across the two distances.
  EXPECT_FLOAT_EQ(scaler->dist, 340);
  EXPECT_FLOAT_EQ(scaler->transform()->localScale().x, 2);
  EXPECT_FLOAT_EQ(scaler->transform()->localScale().z, 2);

  cam->transform()->SetPosition({0, 0, -75});
  Frames(1, kFrame);
  EXPECT_FLOAT_EQ(scaler->transform()->localScale().y, 0.5f);
}

TEST_F(AnimTest, EventTriggerHandsThePressToTheTouchCamera) {
  Build("MainScene", R"({ "objects": [ { "name": "Main Camera", "tag": "MainCamera",
        "components": [ { "type": "Camera" }, { "type": "TouchInputController" } ] }, )" +
                         core_anim_test::CanvasWith(R"(
        { "name": "TowerBtn", "rect": { "size": [200, 100], "pos": [-300, 0] },
          "components": [ { "type": "Image" }, { "type": "Button" },
            { "type": "MyEventTrigger", "touchInputController": { "ref": "Main Camera", "component": "TouchInputController" } } ] },
        { "name": "LooseBtn", "rect": { "size": [200, 100], "pos": [300, 0] },
          "components": [ { "type": "Image" }, { "type": "MyEventTrigger" } ] })") +
                         " ] }");
  auto* controller = Get<engine::TouchInputController>("Main Camera");
  Frames(1, kFrame);
  // Canvas units match screen pixels here, so the button at -300 from the middle of the screen is
  // centred on 640 - 300 = 340, and LooseBtn on 640 + 300 = 940. Press and lift fall in separate
  // frames, and the count of 1 after both shows that the lift isn't passed on as a second press.
  InputFeed::PointerDown(340, 360);
  Frames(1, kFrame);
  InputFeed::PointerUp(340, 360);
  Frames(1, kFrame);
  EXPECT_EQ(controller->eventTriggerPointerDowns(), 1);
  EXPECT_EQ(controller->lastEventTriggerPointerDown().position, Vector2(340, 360));

  InputFeed::Tap(940, 360);  // a trigger without a controller passes nothing on
  Frames(3, kFrame);
  EXPECT_EQ(controller->eventTriggerPointerDowns(), 1);
}

// The content is twice the size of the view that holds it, and both are centred on the screen's
// middle, (640, 360). The view spans 240 to 1040 across and 60 to 660 up, so the finger positions
// used in these tests all land on it.
class PinchTest : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    Build("MainScene", R"({ "objects": [ )" + core_anim_test::CanvasWith(R"(
        { "name": "Map", "rect": { "size": [800, 600] },
          "components": [ { "type": "Image" },
            { "type": "PinchableScrollRect", "content": { "ref": "Canvas/Map/Content", "component": "RectTransform" } } ],
          "children": [ { "name": "Content", "rect": { "size": [1600, 1200] } } ] })") +
                           " ] }");
    view = Get<game::PinchableScrollRect>("Canvas/Map");
    content = engine::RectTransform::Of(Get("Canvas/Map/Content"));
    Frames(1, kFrame);
  }
  float Scale() { return content->transform()->localScale().x; }
  // The result is measured from the content's pivot, so (0, 0) means that the pivot lies exactly
  // under the screen point.
  Vector2 Local(Vector2 screen) {
    Vector2 p;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(content, screen, p);
    return p;
  }
  // Places or moves both fingers, then runs one frame so the view sees them together. The first
  // call of a pinch needs begin set; the fingers then stay down until the test lifts them.
  void Fingers(Vector2 a, Vector2 b, bool begin = false) {
    if (begin) {
      InputFeed::TouchBegin(0, a.x, a.y);
      InputFeed::TouchBegin(1, b.x, b.y);
    } else {
      InputFeed::TouchMove(0, a.x, a.y);
      InputFeed::TouchMove(1, b.x, b.y);
    }
    Frames(1, kFrame);
  }

  game::PinchableScrollRect* view = nullptr;
  engine::RectTransform* content = nullptr;
};

TEST_F(PinchTest, PinchingOutToTwiceTheDistanceZoomsToTheMaximumSmoothly) {
  EXPECT_TRUE(engine::Input::multiTouchEnabled());
  Fingers({590, 360}, {690, 360}, true);
  EXPECT_TRUE(view->_isPinching);
  EXPECT_TRUE(view->blockPan);
  EXPECT_FLOAT_EQ(view->_startPinchDist, 100);
  EXPECT_EQ(view->_currentZoom, 1);

  // The spread grows from 100 to 200 pixels, so the target zoom is 200 / 100 = 2 at once, while
  // the visible scale follows it step by step: 1 + 0.2 x 1 = 1.2, then 1.2 + 0.2 x 0.8 = 1.36.
  // Holding the fingers still must not push the target further as the content grows beneath them.
  Fingers({540, 360}, {740, 360});
  EXPECT_FLOAT_EQ(view->_currentZoom, 2);
  EXPECT_FLOAT_EQ(Scale(), 1.2f);  // a fifth of the way in a frame of 0.02 s at 10 per second
  Fingers({540, 360}, {740, 360});
  EXPECT_NEAR(view->_currentZoom, 2, 1e-5);  // the same spread on screen at the new scale
  EXPECT_FLOAT_EQ(Scale(), 1.36f);
  // Each frame leaves 0.8 of the remaining gap, so 60 frames shrink 0.64 to about a millionth.
  Frames(60, kFrame);
  EXPECT_NEAR(Scale(), 2, 0.001);

  // A spread of 600 would ask for zoom 6 and is held at 2; the 20 below would ask for 0.2 and is
  // held at 1. Only the target is checked, since the scale needs more frames to catch up.
  Fingers({340, 360}, {940, 360});  // no further than the maximum
  EXPECT_FLOAT_EQ(view->_currentZoom, 2);
  Fingers({630, 360}, {650, 360});  // nor below the minimum
  EXPECT_FLOAT_EQ(view->_currentZoom, 1);
}

TEST_F(PinchTest, ZoomCentresOnTheFingersWithoutMovingTheContent) {
  // Moving a pivot on its own would shift the content by the same 100 units, so the view has to
  // correct the position as well. Comparing the screen rectangle before and after catches a
  // missing correction.
  const engine::Rect before = content->screenRect();
  Fingers({690, 410}, {790, 510}, true);  // centred on (740, 460): 100 right of and 100 above the middle
  EXPECT_NEAR(content->pivot().x, 0.5f + 100.0f / 1600, 1e-5);
  EXPECT_NEAR(content->pivot().y, 0.5f + 100.0f / 1200, 1e-5);
  const engine::Rect after = content->screenRect();
  EXPECT_NEAR(after.x, before.x, 1e-3);
  EXPECT_NEAR(after.y, before.y, 1e-3);

  // The fingers spread unevenly, yet their midpoint stays at (740, 460), so the pivot chosen at
  // the start should still lie beneath it.
  Fingers({640, 310}, {840, 610});
  Frames(60, kFrame);
  // Proves that the content really grew; at scale 1 the check under the fingers would hold without
  // any zooming.
  EXPECT_GT(Scale(), 1.5f);
  const Vector2 underFingers = Local({740, 460});  // the point zoomed on stays under the fingers
  EXPECT_NEAR(underFingers.x, 0, 1e-2);
  EXPECT_NEAR(underFingers.y, 0, 1e-2);
}

TEST_F(PinchTest, PanningWaitsUntilEveryFingerHasBeenLifted) {
  const Vector2 start = content->anchoredPosition();
  // This pinch is centred on (640, 360), the middle of the content, so the pivot stays at one half
  // and the anchored position doesn't change on its own. That is what makes the comparisons with
  // start valid.
  Fingers({590, 360}, {690, 360}, true);
  // Calls the setter directly in place of a drag: while blockPan is set, the request is dropped
  // and not kept for later.
  view->SetContentAnchoredPosition(start + Vector2(50, 0));
  EXPECT_EQ(content->anchoredPosition(), start);

  InputFeed::TouchEnd(1, 690, 360);
  Frames(2, kFrame);  // one finger left: no longer pinching, still no panning
  EXPECT_FALSE(view->_isPinching);
  EXPECT_TRUE(view->blockPan);
  view->SetContentAnchoredPosition(start + Vector2(50, 0));
  EXPECT_EQ(content->anchoredPosition(), start);

  InputFeed::TouchEnd(0, 590, 360);
  Frames(2, kFrame);
  EXPECT_FALSE(view->blockPan);
  view->SetContentAnchoredPosition(start + Vector2(50, 0));
  EXPECT_EQ(content->anchoredPosition(), start + Vector2(50, 0));
}

// The steps build on each other, so their order matters. Each multiplies the current zoom by 1 +
// wheel and then limits it to 1 to 2: 1 x 1.5 = 1.5, 1.5 x 2 = 3 held at 2, 2 x 0.5 = 1, and 1 x 0
// = 0 held at 1.
TEST_F(PinchTest, MouseWheelZoomsWithinTheLimits) {
  InputFeed::PointerMove(640, 360);
  struct Step {
    float wheel, zoom;
  } steps[] = {{0.5f, 1.5f}, {1, 2}, {-0.5f, 1}, {-1, 1}};
  for (const Step& s : steps) {
    InputFeed::Wheel(s.wheel);
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(view->_currentZoom, s.zoom) << s.wheel;
  }
}

}  // namespace
