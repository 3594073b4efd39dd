// The touch camera's picking half: taps select and let go in the right order, only a movable
// selection is dragged (snapped to the grid, within the bounds) while other drags pan, a tap's
// focus flight can be forbidden, a destroyed selection is gone without events, and a lost focus
// ends a drag and reports it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame/runtime.h"
#include "engine/input/input_feed.h"
#include "engine/object/game_object.h"
#include "engine/platform/touch_camera.h"
#include "engine/platform/touch_picking.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::InputFeed;
using engine::MobilePickingController;
using engine::Vector2;
using engine::Vector3;

// Selects, drags and drops towers through simulated input and checks the resulting events and
// positions. SetUp subscribes to the picking controller and to the touch input controller and
// writes both into one log, so tests can compare the order of events across the two components.
// Most tests find a tower's screen point with ScreenOf, feed a tap or a Press and Release pair,
// and let frames pass before they look. The snapping test instead calls the controller's drag
// methods directly, without the input feed.
constexpr float kFrame = 1.0f / 60;

class TouchPickingTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Tower A carries the tag while its collider sits on the untagged child, so a hit has to be
    // traced up to the parent. Rock has a collider but no pickable tag. focusOnSelect is off
    // because a flight would move the view and block drags; the one test about flights turns it
    // on.
    Build("MainScene", R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "transform": { "position": [0, 20, -20], "euler": [45, 0, 0] },
        "components": [ { "type": "Camera", "fieldOfView": 60 },
                        { "type": "MobileTouchCamera", "boundaryMin": [-30, -40], "boundaryMax": [30, 20],
                          "camZoomMin": 10, "camZoomMax": 40 },
                        { "type": "FocusCameraOnItem", "transitionDuration": 0.5 },
                        { "type": "TouchInputController" },
                        { "type": "MobilePickingController", "pickableTags": ["Defense", "Pub"],
                          "snapUnitSize": 2, "focusOnSelect": false } ] },
      { "name": "Tower A", "tag": "Defense", "transform": { "position": [0, 0, 0] },
        "children": [ { "name": "Model", "components": [ { "type": "BoxCollider", "size": [2, 2, 2] } ] } ] },
      { "name": "Tower B", "tag": "Defense", "transform": { "position": [8, 0, 4] },
        "components": [ { "type": "BoxCollider", "size": [2, 2, 2] } ] },
      { "name": "Rock", "transform": { "position": [-8, 0, 4] },
        "components": [ { "type": "BoxCollider", "size": [2, 2, 2] } ] } ] })");
    camera = Get("Main Camera");
    picking = camera->GetComponent<MobilePickingController>();
    auto name = [](GameObject* go) { return go ? go->name() : std::string("none"); };
    picking->OnPickableTransformSelected.AddListener(
        [this, name](GameObject* go) { log.push_back("selected " + name(go)); });
    // The suffix is added for long taps alone, so a plain tap logs the bare name.
    picking->OnPickableTransformSelectedExtended.AddListener([this, name](engine::PickableSelection s) {
      log.push_back("extended " + name(s.selectedTransform) + (s.isLongTap ? " long" : ""));
    });
    picking->OnPickableTransformDeselected.AddListener(
        [this, name](GameObject* go) { log.push_back("deselected " + name(go)); });
    picking->OnPickableTransformMoveStarted.AddListener(
        [this, name](GameObject* go) { log.push_back("move started " + name(go)); });
    // Moves are counted instead of logged, as their number depends on how many grid spots the drag
    // crosses and would make the expected logs fragile.
    picking->OnPickableTransformMoved.AddListener([this](GameObject*) { ++moves; });
    auto* input = camera->GetComponent<engine::TouchInputController>();
    input->OnDragStart.AddListener([this] { log.push_back("drag start"); });
    input->OnDragStop.AddListener([this] { log.push_back("drag stop"); });
    Frames(1, kFrame);
  }

  // Aims one unit above the object's origin, at the top face of its 2-high box. The result holds
  // for the camera's current pose, so it must be asked for again after a pan or after the object
  // has moved.
  Vector2 ScreenOf(const std::string& path) const {
    const Vector3 s = camera->GetComponent<engine::Camera>()->WorldToScreenPoint(
        engine::GameObject::Find(path)->transform()->position() + Vector3{0, 1, 0});
    return {s.x, s.y};
  }
  void TapAt(Vector2 p) {
    InputFeed::Tap(p.x, p.y);
    Frames(3, kFrame);
  }
  // Leaves the pointer down, so that a test can look at the state in the middle of a drag. A
  // Release has to follow to end the gesture.
  void Press(Vector2 from, Vector2 to, int steps = 10) {
    InputFeed::PointerDown(from.x, from.y);
    Frames(1, kFrame);
    for (int i = 1; i <= steps; ++i) {
      const float t = float(i) / float(steps);
      InputFeed::PointerMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
      Frames(1, kFrame);
    }
  }
  void Release(Vector2 at) {
    InputFeed::PointerUp(at.x, at.y);
    Frames(2, kFrame);
  }
  Vector3 PositionOf(const std::string& path) { return Get(path)->transform()->position(); }

  GameObject* camera = nullptr;
  MobilePickingController* picking = nullptr;
  std::vector<std::string> log;
  int moves = 0;
};

// Tapping the selected tower again repeats its select events without a deselect. Switching to
// another tower lets go of the old one before the new one is selected.
TEST_F(TouchPickingTest, TapsSelectLetGoAndSwitchInOrder) {
  TapAt(ScreenOf("Tower A"));  // its collider sits on a child
  TapAt(ScreenOf("Tower A"));
  TapAt(ScreenOf("Tower B"));
  TapAt(ScreenOf("Rock"));  // not pickable: lets go
  TapAt(ScreenOf("Rock"));  // nothing selected: no event
  const std::vector<std::string> expected = {"selected Tower A", "extended Tower A",   "selected Tower A",
                                             "extended Tower A", "deselected Tower A", "selected Tower B",
                                             "extended Tower B", "deselected Tower B"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(picking->SelectedPickableTransform(), nullptr);
}

TEST_F(TouchPickingTest, AHeldPressIsALongTap) {
  const Vector2 p = ScreenOf("Tower B");
  InputFeed::PointerDown(p.x, p.y);
  // 40 frames of 1/60 s hold the press for about 0.67 s without moving it.
  Frames(40, kFrame);
  Release(p);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "extended Tower B long");
}

TEST_F(TouchPickingTest, OnlyAMovableSelectionIsDraggedOtherDragsPan) {
  const Vector3 camStart = camera->transform()->position();
  TapAt(ScreenOf("Tower A"));
  // The tower is selected but not yet movable, so this drag goes to the camera.
  const Vector2 from = ScreenOf("Tower A"), to{from.x + 200, from.y + 80};
  Press(from, to);
  Release(to);
  EXPECT_EQ(PositionOf("Tower A"), Vector3(0, 0, 0)) << "not movable: the drag pans";
  EXPECT_NE(camera->transform()->position(), camStart);

  log.clear();
  // The pan above has shifted the view, so the camera position is read afresh and the grab point
  // below is computed anew.
  const Vector3 camBefore = camera->transform()->position();
  TapAt(ScreenOf("Tower A"));
  // Movability is switched on for the current selection, so this comes after the tap that selects
  // the tower.
  picking->SetSelectionMovable(true);
  const Vector2 grab = ScreenOf("Tower A"), drop{grab.x + 200, grab.y + 80};
  Press(grab, drop);
  EXPECT_TRUE(picking->isDragging());
  Release(drop);
  EXPECT_FALSE(picking->isDragging());
  EXPECT_EQ(camera->transform()->position(), camBefore) << "a move does not pan";
  const Vector3 p = PositionOf("Tower A");
  EXPECT_GT(p.x, 4);
  EXPECT_FLOAT_EQ(p.y, 0) << "the height is kept";
  EXPECT_FLOAT_EQ(std::fmod(p.x, 2.0f), 0) << "on the grid of 2";
  EXPECT_FLOAT_EQ(std::fmod(p.z, 2.0f), 0);
  // Ten pointer steps could give up to ten moves. Steps that land on the same grid spot as the one
  // before report nothing, which keeps the count below ten.
  EXPECT_GE(moves, 2);
  EXPECT_LT(moves, 10) << "moves are reported only when the snapped spot changes";
  const std::vector<std::string> expected = {"selected Tower A", "extended Tower A", "drag start",
                                             "move started Tower A", "drag stop"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(picking->SelectedPickableTransform(), Get("Tower A")) << "a drop keeps the selection";
}

// Puts the tower off the grid and drags it onto its own grab point, so that any change of position
// comes from snapping.
TEST_F(TouchPickingTest, SnappingFollowsTheGridSettings) {
  struct Row {
    const char* name;
    bool snap;
    float unit, angle;
    Vector2 offset;
    Vector3 in, out;
  };
  const float h = 1.41421356f;  // a diagonal cell of 2 steps 1.414 along x and z
  // Straight: on a grid of 2, x = 2.9 lies nearer to 2 than to 4 and z = -1.1 nearer to -2 than to
  // 0, while the height 5 is kept. Offset: grid lines in x move to 1, 3, 5, so 2.9 becomes 3.
  // Diagonal: (1.5, 1.3) measures 1.98 along the 45 degree axis and about 0.14 across it, which
  // snaps to 2 and 0, or 1.414 along both x and z.
  const Row rows[] = {
      {"straight", true, 2, 0, {0, 0}, {2.9f, 5, -1.1f}, {2, 5, -2}},
      {"offset", true, 2, 0, {1, 0}, {2.9f, 0, 0.9f}, {3, 0, 0}},
      {"diagonal", true, 2, 45, {0, 0}, {1.5f, 0, 1.3f}, {h, 0, h}},
      {"switched off", false, 2, 0, {0, 0}, {2.9f, 0, 0.9f}, {2.9f, 0, 0.9f}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    picking->snapToGrid = row.snap;
    picking->snapUnitSize = row.unit;
    picking->snapAngle = row.angle;
    picking->snapOffset = row.offset;
    picking->SelectPickableTransform(Get("Tower B"));
    picking->SetSelectionMovable(true);
    // The position is set before BeginDrag because the grab point is taken from where the tower
    // now stands.
    Get("Tower B")->transform()->SetPosition(row.in);
    ASSERT_TRUE(picking->BeginDrag(ScreenOf("Tower B")));
    picking->DragTo(ScreenOf("Tower B"));  // the grab point itself: only the snap moves it
    picking->EndDrag();
    const Vector3 p = PositionOf("Tower B");
    EXPECT_NEAR(p.x, row.out.x, 1e-3f);
    EXPECT_NEAR(p.y, row.out.y, 1e-3f);
    EXPECT_NEAR(p.z, row.out.z, 1e-3f);
  }
}

TEST_F(TouchPickingTest, ADraggedObjectStaysWithinTheBounds) {
  // Without snapping the bound alone decides where the tower stops.
  picking->snapToGrid = false;
  TapAt(ScreenOf("Tower B"));
  picking->SetSelectionMovable(true);
  const Vector2 grab = ScreenOf("Tower B");
  // The right edge of the view lies at about x = 31 at the tower's depth, just past the bound of
  // 30 set on the touch camera. A closer camera or a tower nearer to it would no longer reach the
  // bound.
  Press(grab, {1279, grab.y}, 30);
  Release({1279, grab.y});
  EXPECT_FLOAT_EQ(PositionOf("Tower B").x, 30);
}

TEST_F(TouchPickingTest, ATapFliesToTheSelectionUnlessAHandlerForbidsIt) {
  picking->focusOnSelect = true;
  auto* focus = camera->GetComponent<engine::FocusCameraOnItem>();
  // The handler reads this flag by reference, so flipping it between the taps changes what the
  // same listener does.
  bool forbid = true;
  picking->OnPickableTransformSelected.AddListener([&](GameObject*) {
    if (forbid) picking->ForbidFocusForThisTap();
  });
  TapAt(ScreenOf("Tower B"));
  EXPECT_FALSE(focus->isTransitionInProgress);
  forbid = false;
  // The first tap started no flight, so the view has not moved, and nothing clears the ban by hand
  // before this tap.
  TapAt(ScreenOf("Tower A"));
  EXPECT_TRUE(focus->isTransitionInProgress) << "forbidden for one tap only";
}

TEST_F(TouchPickingTest, ADestroyedSelectionIsGoneWithoutEvents) {
  TapAt(ScreenOf("Tower B"));
  picking->SetSelectionMovable(true);
  engine::Destroy(Get("Tower B"));
  Frames(1, kFrame);
  EXPECT_EQ(picking->SelectedPickableTransform(), nullptr);
  EXPECT_FALSE(picking->isDragging());
  log.clear();
  // Both a tap on something not pickable and DeSelect would let a selection go and log it. With
  // the tower destroyed neither has anything to report.
  TapAt(ScreenOf("Rock"));
  picking->DeSelect();
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchPickingTest, LosingFocusEndsADragAndReportsIt) {
  TapAt(ScreenOf("Tower A"));
  picking->SetSelectionMovable(true);
  const Vector2 grab = ScreenOf("Tower A");
  Press(grab, {grab.x + 150, grab.y});
  ASSERT_TRUE(picking->isDragging());
  // The pointer is still down here, so the drag is ended by the lost focus and not by a release.
  engine::Runtime::SetFocus(false);
  Frames(1, kFrame);
  EXPECT_FALSE(picking->isDragging());
  EXPECT_EQ(log.back(), "drag stop");
  const Vector3 held = PositionOf("Tower A");
  // The same finger moves on without a new press, which must not take the drag up again.
  InputFeed::PointerMove(grab.x + 300, grab.y);
  Frames(2, kFrame);
  EXPECT_EQ(PositionOf("Tower A"), held) << "the finger still down after the focus came back moves nothing";
  // Focus and pointer are set through static calls and not on the fixture, so the test restores
  // the one and lifts the other before it ends.
  engine::Runtime::SetFocus(true);
  Release({grab.x + 300, grab.y});
}

}  // namespace
