// The on-screen joystick driven by a finger through the event system.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/input_feed.h"
#include "engine/platform/joystick.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::InputFeed;
using engine::Joystick;
using engine::Vector2;

class JoystickTest : public testing_support::EngineTest {};

TEST_F(JoystickTest, TheAxesFollowTheFingerWithinTheRimAndRestOnRelease) {
  // ConstantPixelSize keeps one canvas unit equal to one screen pixel, so the positions below can
  // be given in screen pixels. The knob is a child of the pad, and its anchored position is its
  // offset from the pad's middle.
  engine::SceneLoader::BuildScene(engine::Json::parse(R"({"objects": [{"name": "Canvas",
    "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}],
    "children": [{"name": "Pad", "rect": {"size": [200, 200]},
      "components": [{"type": "Image"}, {"type": "Joystick", "handle": {"ref": "Canvas/Pad/Knob"}, "handleRange": 0.5}],
      "children": [{"name": "Knob", "rect": {"size": [40, 40]}, "components": [{"type": "Image", "raycastTarget": false}]}]}]}]})"),
                                  engine::World::CreateScene("JoystickTest", -1), "test");
  auto* pad = Get<Joystick>("Canvas/Pad");
  auto* knob = engine::RectTransform::Of(Get("Canvas/Pad/Knob"));
  std::vector<std::string> heard;
  pad->onPointerDown.AddListener([&] { heard.push_back("down"); });
  pad->onDrag.AddListener([&] { heard.push_back("drag"); });
  pad->onPointerUp.AddListener([&] { heard.push_back("up"); });
  EXPECT_EQ(pad->Horizontal(), 0);
  EXPECT_EQ(pad->Vertical(), 0);

  // The pad spans 540 .. 740 by 260 .. 460 on the 1280 x 720 screen; its radius is 100.
  InputFeed::PointerDown(690, 360);
  // The feed only queues the finger; the frame delivers it. The press is 690 - 640 = 50 right of
  // the centre, half the radius, hence 0.5.
  Frames(1);
  EXPECT_FLOAT_EQ(pad->Horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(pad->Vertical(), 0);
  InputFeed::PointerMove(640, 660);  // far beyond the rim: full up
  Frames(1);
  EXPECT_FLOAT_EQ(pad->Horizontal(), 0);
  EXPECT_FLOAT_EQ(pad->Vertical(), 1);
  // The knob's travel is the axis value times radius times handleRange: 1 * 100 * 0.5 = 50 upward.
  EXPECT_EQ(knob->anchoredPosition(), (Vector2{0, 50}));
  InputFeed::PointerUp(640, 660);
  Frames(1);
  EXPECT_EQ(pad->Horizontal(), 0);
  EXPECT_EQ(pad->Vertical(), 0);
  EXPECT_EQ(knob->anchoredPosition(), (Vector2{0, 0}));
  // One entry for each finger event: the press moves the axes without counting as a drag, and the
  // release adds no drag either.
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "drag", "up"}));
}

}  // namespace
