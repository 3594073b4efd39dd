// Rect layout against the parent, the canvas's reference-resolution scaling and screen resizes.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/services/log.h"
#include "engine/ui/canvas.h"
#include "tests/engine/ui/ui_test.h"

using namespace engine;

namespace {

using RectTransformTest = UiTest;

// Rects are built from JSON or by code, then checked in screen pixels, with y running up from the
// bottom, or as local and anchored positions. The anchored position is the lasting value: a resize
// recomputes the pose from it, and a pose written by code is turned back into it. Most tests share
// one scene at one pixel a unit, so the expected numbers can be worked out from the screen's size.
// ExpectRect compares the four numbers of a rect within a thousandth.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(RectTransformTest, ScreenCanvasesScaleFromTheReferenceResolution) {
  // Without matchWidthOrHeight the scale is the square root of the width ratio times the height
  // ratio: for 1080 x 1920 that is sqrt(0.5625 * 1.7778) = 1. With 0 the width ratio counts alone,
  // with 1 the height ratio. A constant factor of 0 or a reference side of 0 falls back to a scale
  // of 1.
  struct Case {
    int width, height;
    const char* canvas;
    float scale;
  } cases[] = {
      {1920, 1080, R"("referenceResolution": [1920, 1080])", 1.0f},
      {1280, 720, R"("referenceResolution": [1920, 1080])", 2.0f / 3.0f},
      {1080, 1920, R"("referenceResolution": [1920, 1080])", 1.0f},  // width and height blended half and half
      {1080, 1920, R"("referenceResolution": [1920, 1080], "matchWidthOrHeight": 0)", 0.5625f},
      {1080, 1920, R"("referenceResolution": [1920, 1080], "matchWidthOrHeight": 1)", 1920.0f / 1080.0f},
      {1280, 720, R"("scaleMode": "ConstantPixelSize", "scaleFactor": 2)", 2.0f},
      {1280, 720, R"("scaleMode": "ConstantPixelSize", "scaleFactor": 0)", 1.0f},
      // Matched by width, a window narrower than the reference's shape keeps the whole width.
      {640, 700, R"("referenceResolution": [1920, 1080], "matchWidthOrHeight": 0)", 1.0f / 3.0f},
      {960, 600, R"("referenceResolution": [1920, 1080], "matchWidthOrHeight": 0)", 0.5f},
      {2560, 1440, R"("referenceResolution": [1920, 1080], "matchWidthOrHeight": 0)", 4.0f / 3.0f},
      // A minimised window is one pixel each way to the scaler: small, but finite and positive.
      {1, 1, R"("referenceResolution": [1920, 1080])", 1.0f / std::sqrt(1920.0f * 1080.0f)},
      {0, 0, R"("referenceResolution": [1920, 1080], "matchWidthOrHeight": 1)", 1.0f / 1080.0f},
      {0, 0, R"("referenceResolution": [0, 1080])", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.canvas) + " on " + std::to_string(c.width) + "x" + std::to_string(c.height));
    // Each case starts from an empty world and sets the screen before building, so nothing is left
    // from the last case's canvas of the same name.
    Runtime::ResetForTests();
    Screen::SetSize(c.width, c.height);
    // The top-right anchor key sets the pivot to that corner as well, so the position is the
    // margin. At 1280 x 720 and scale 2/3 the label is 200 x 26.67 pixels, with its left edge at
    // 1280 - 213.33 = 1066.67 and its bottom at 720 - 40 = 680.
    Build(
        std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", )") + c.canvas +
        R"(}], "children": [{"name": "Corner", "rect": {"anchor": "top-right", "size": [300, 40], "pos": [-20, -20]}}]}]})");
    const float width = float(std::max(c.width, 1)), height = float(std::max(c.height, 1));
    // The tolerance grows with the scale. On a 1 x 1 screen the scale is about 0.0007, and a fixed
    // 1e-4 would let an error of some 14 percent pass.
    EXPECT_NEAR(Get<Canvas>("Canvas")->scaleFactor(), c.scale, 1e-4f * c.scale);
    ExpectRect(RectTransform::Of(Get("Canvas"))->screenRect(), 0, 0, width, height);
    // The corner label keeps its size and margin in canvas units, so in pixels they scale.
    ExpectRect(RectTransform::Of(Get("Canvas/Corner"))->screenRect(), width - 320 * c.scale, height - 60 * c.scale,
               300 * c.scale, 40 * c.scale);
  }
}

// On 1280 x 720 the panel's centre is at (740, 360), so it spans x 540 to 940 and y 260 to 460.
// Fill gives no size and covers it exactly; its pivot is at the left edge's middle, which matters
// for the local coordinates below.
constexpr const char* kPixelCanvas = R"({"objects": [{"name": "Canvas",
  "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}], "children": [
    {"name": "Bar", "rect": {"anchor": "bottom-stretch", "size": [0, 40], "pos": [0, 80]}},
    {"name": "Corner", "rect": {"anchor": "top-left", "size": [100, 50], "pos": [10, -10]}},
    {"name": "Panel", "rect": {"anchor": "center", "size": [400, 200], "pos": [100, 0]}, "children": [
      {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5]}}]}]}]})";

TEST_F(RectTransformTest, AnchorsKeepTheirPlaceWhenTheScreenIsResized) {
  Build(kPixelCanvas);
  ExpectRect(RectTransform::Of(Get("Canvas/Bar"))->screenRect(), 0, 80, 1280, 40);
  ExpectRect(RectTransform::Of(Get("Canvas/Corner"))->screenRect(), 10, 660, 100, 50);
  ExpectRect(RectTransform::Of(Get("Canvas/Panel/Fill"))->screenRect(), 540, 260, 400, 200);
  // No layout pass follows: screenRect answers for the new size at once. The panel's centre moves
  // to (900, 450), so Fill starts at (700, 350), while the corner keeps its 10 from the top and
  // has its bottom at 900 - 10 - 50 = 840.
  Screen::SetSize(1600, 900);
  ExpectRect(RectTransform::Of(Get("Canvas/Bar"))->screenRect(), 0, 80, 1600, 40);
  ExpectRect(RectTransform::Of(Get("Canvas/Corner"))->screenRect(), 10, 840, 100, 50);
  ExpectRect(RectTransform::Of(Get("Canvas/Panel/Fill"))->screenRect(), 700, 350, 400, 200);
  EXPECT_EQ(RectTransform::Of(Get("Canvas/Corner"))->anchoredPosition(), Vector2(10, -10));

  // A copy placed in another parent keeps its anchors and anchored position, not its pose.
  GameObject* copy = Instantiate(Get("Canvas/Corner"), Get("Canvas/Panel")->transform());
  ExpectRect(RectTransform::Of(copy)->screenRect(), 700 + 10, 550 - 10 - 50, 100, 50);
}

TEST_F(RectTransformTest, ALocalPositionWrittenByCodeBecomesTheAnchoredPosition) {
  Build(kPixelCanvas);
  RectTransform* corner = RectTransform::Of(Get("Canvas/Corner"));
  // The local position runs from the canvas's centre to the corner's pivot: -640 + 10 across and
  // 360 - 10 up.
  EXPECT_EQ(corner->transform()->localPosition(), Vector3(-630, 350, 0));
  corner->transform()->SetLocalPosition({-600, 300, 5});  // as a tween does
  // The written pose is measured back from the top-left anchor at (-640, 360): -600 + 640 = 40 and
  // 300 - 360 = -60. The depth is carried over as it is.
  EXPECT_EQ(corner->anchoredPosition3D(), Vector3(40, -60, 5));
  Screen::SetSize(1600, 900);
  Canvas::ForceUpdateCanvases();
  // With the anchor now at (-800, 450), the kept offset (40, -60) gives -760 and 390. Had the
  // code's pose been kept instead, the corner would still be at (-600, 300).
  EXPECT_EQ(corner->transform()->localPosition(), Vector3(-760, 390, 5));

  // Moving it under another parent keeps it where it is on the screen.
  Rect before = corner->screenRect();
  // Unlike the copy made by Instantiate in the test above, a reparented rect keeps its place on
  // the screen and gets a new anchored position: (-660, 290) from the panel's top-left corner at
  // (700, 550).
  corner->transform()->SetParent(Get("Canvas/Panel")->transform());
  ExpectRect(corner->screenRect(), before.x, before.y, before.width, before.height);
  // Now measured from the panel's top-left corner: the panel's centre is at (900, 450).
  EXPECT_NEAR(corner->anchoredPosition().x, 40 - 900 + 200, 1e-3f);
  EXPECT_NEAR(corner->anchoredPosition().y, 840 - 450 - 100, 1e-3f);
}

TEST_F(RectTransformTest, SizesAndScreenPointsAreMeasuredInTheRectsOwnSpace) {
  Build(kPixelCanvas);
  RectTransform* fill = RectTransform::Of(Get("Canvas/Panel/Fill"));
  fill->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  // A stretched rect's sizeDelta is its difference from the parent's size: 300 - 400 = -100. The
  // pivot is on the left edge, so that edge stays and the right one moves in.
  EXPECT_EQ(fill->sizeDelta(), Vector2(-100, 0));
  ExpectRect(fill->rect(), 0, -100, 300, 200);
  // The pivot is at the left edge's middle: (540, 360) on the screen.
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(fill, {600, 400}, local));
  EXPECT_EQ(local, Vector2(60, 40));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(fill, {600, 400}));
  // The right edge is now at 540 + 300 = 840, so 860 is outside, though it would be inside the
  // original 400 width.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(fill, {860, 400}));
}

// The scene's rect key sets the whole layout in one step; it must end where the setters would.
TEST_F(RectTransformTest, OneLayoutStepEndsWhereTheSettersInOrderWould) {
  Build(kPixelCanvas);
  struct Case {
    const char* what;
    Vector2 min, max, pivot, size;
    // Empty means no position is passed and the matching setter is not called, so the rect keeps
    // the place it has.
    std::optional<Vector2> pos;
    bool movedByCode;
  } cases[] = {
      {"new anchors, size and place", {0, 1}, {0, 1}, {0, 1}, {50, 20}, Vector2(10, -10), false},
      {"a size and a place", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 30}, Vector2(-20, 5), false},
      {"a place alone", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, Vector2(30, 40), false},
      {"the place it has", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, Vector2(0, 0), false},
      {"stretched, no place", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, std::nullopt, false},
      {"after code moved it", {1, 0}, {1, 0}, {1, 0}, {40, 40}, Vector2(-5, 5), true},
      {"new anchors after code moved it", {0, 0}, {0, 0}, {0, 0}, {40, 40}, std::nullopt, true},
      {"a place after code moved it", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, Vector2(7, 7), true},
  };
  Transform* panel = Get("Canvas/Panel")->transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* one = GameObject::Create("One", panel)->AddComponent<RectTransform>();
    RectTransform* steps = GameObject::Create("Steps", panel)->AddComponent<RectTransform>();
    // Both rects get the same pose by code first, so that a layout step has to deal with a
    // position it did not set. A given place replaces it: at the panel's lower right corner with
    // (-5, 5) both end at (195, -95), whatever the earlier (12, -34).
    if (c.movedByCode)
      for (RectTransform* rt : {one, steps}) rt->transform()->SetLocalPosition({12, -34, 0});
    // One call on the first rect, then the same values through the setters on its twin. Keep the
    // setters in this order, with the position last, since that is the sequence the single call is
    // held to.
    one->SetLayout(c.min, c.max, c.pivot, c.size, c.pos);
    steps->SetAnchorMin(c.min);
    steps->SetAnchorMax(c.max);
    steps->SetPivot(c.pivot);
    steps->SetSizeDelta(c.size);
    if (c.pos) steps->SetAnchoredPosition(*c.pos);
    EXPECT_EQ(one->transform()->localPosition(), steps->transform()->localPosition());
    EXPECT_EQ(one->anchoredPosition(), steps->anchoredPosition());
    EXPECT_EQ(one->rect().size(), steps->rect().size());
    Screen::SetSize(1600, 900);  // and they follow the parent alike
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(one->transform()->localPosition(), steps->transform()->localPosition());
    // Back to the starting size, so the next case creates its pair under the same conditions.
    Screen::SetSize(1280, 720);
    Canvas::ForceUpdateCanvases();
  }
}

TEST_F(RectTransformTest, ABadRectIsReportedAndTheObjectStillLoads) {
  Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "A", "rect": {"anchor": "upside-down", "size": "big"}},
    {"name": "B", "rect": 5}]}]})");
  EXPECT_TRUE(LogBook::Contains("unknown anchor"));
  EXPECT_TRUE(LogBook::Contains("\"rect\" must be an object"));
  // The unreadable size leaves a new rect's default of 100 x 100, and the object exists in spite
  // of both bad keys.
  EXPECT_EQ(RectTransform::Of(Get("Canvas/A"))->sizeDelta(), Vector2(100, 100));
}

}  // namespace
