// The picking's ground tap: a tap on a collider that is not pickable reports the nearest hit after
// letting the selection go; a tap that picks an object, or that hits nothing, reports none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_feed.h"
#include "engine/object/game_object.h"
#include "engine/platform/touch_camera.h"
#include "engine/platform/touch_picking.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Taps world points in a scene with one pickable tower on a ground slab and checks which taps come
// back through OnPickItem. SetUp writes the deselect and pick-item events into one log, so a test
// compares their order as well as their presence. TapAt projects the point through the main camera
// and runs the frames that deliver the tap, after which log and lastPoint can be read.
class PickItemTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The slab is 1 thick around y = -0.5, so its top face lies at y = 0, and the tower reaches up
    // to y = 1.
    Build("EnemyScene", R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "transform": { "position": [0, 20, -20], "euler": [45, 0, 0] },
        "components": [ { "type": "Camera", "fieldOfView": 60 }, { "type": "MobileTouchCamera" },
                        { "type": "TouchInputController" },
                        { "type": "MobilePickingController", "pickableTags": ["Defense"], "focusOnSelect": false } ] },
      { "name": "Tower", "tag": "Defense", "components": [ { "type": "BoxCollider", "size": [2, 2, 2] } ] },
      { "name": "Ground", "transform": { "position": [0, -0.5, 0] },
        "components": [ { "type": "BoxCollider", "size": [40, 1, 40] } ] } ] })");
    picking = Get<engine::MobilePickingController>("Main Camera");
    // Selecting is not logged, which is why picking the tower leaves the log empty.
    picking->OnPickableTransformDeselected.AddListener(
        [this](GameObject* go) { log.push_back("deselected " + go->name()); });
    picking->OnPickItem.AddListener([this](engine::RaycastHit hit) {
      log.push_back("pick item " + hit.gameObject()->name());
      lastPoint = hit.point;
    });
    Frames(1);
  }
  void TapAt(Vector3 world) {
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    engine::InputFeed::Tap(s.x, s.y);
    Frames(3);
  }

  engine::MobilePickingController* picking = nullptr;
  std::vector<std::string> log;
  Vector3 lastPoint;
};

TEST_F(PickItemTest, OnlyATapOnSomethingNotPickableReportsItsHit) {
  TapAt({0, 1, 0});
  EXPECT_TRUE(log.empty()) << "the tower is picked, not reported";
  TapAt({6, 0, 4});
  EXPECT_EQ(log, (std::vector<std::string>{"deselected Tower", "pick item Ground"}));
  EXPECT_NEAR(lastPoint.x, 6, 0.01f);
  EXPECT_NEAR(lastPoint.y, 0, 0.01f);
  EXPECT_NEAR(lastPoint.z, 4, 0.01f);
  log.clear();
  // The slab ends at z = 20 and a ray this near the top edge passes beyond it. The tap before
  // already let the tower go, so no deselect is due either.
  engine::InputFeed::Tap(640, 715);  // the sky
  Frames(3);
  EXPECT_TRUE(log.empty());
}

}  // namespace
