// What a rect finds above it (its parent's rect, the canvases over it) follows every change to the
// tree: moves, rects and canvases added or going away, objects going away; the screen and the
// canvases' settings are read afresh.
#include <cmath>

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "tests/engine/ui/ui_test.h"

using namespace engine;

namespace {

class RectLookupsTest : public UiTest {
 protected:
  RectTransform* Rt(const std::string& path) { return RectTransform::Of(Get(path)); }
};

void ExpectSize(const Rect& r, float width, float height, float tolerance = 1e-3f) {
  EXPECT_NEAR(r.width, width, tolerance);
  EXPECT_NEAR(r.height, height, tolerance);
}

// On the 1280 x 720 screen: Screen 1280 x 720, Panel and Fill 1240 x 700, Popup a nested canvas of
// 200 x 100; Half 640 x 360 (two pixels a unit), Box the same; Plain and Inner 300 x 100 with no
// canvas; Tag 0 x 0 under an object without a rect.
constexpr const char* kScene = R"({"objects": [
  {"name": "Screen", "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}], "children": [
    {"name": "Panel", "rect": {"anchor": "stretch", "size": [-40, -20]}, "children": [
      {"name": "Fill", "rect": {"anchor": "stretch"}}]},
    {"name": "Popup", "rect": {"size": [200, 100]},
      "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}]}]},
  {"name": "Half", "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize", "scaleFactor": 2}],
    "children": [{"name": "Box", "rect": {"anchor": "stretch"}}]},
  {"name": "Plain", "rect": {"size": [300, 100]}, "children": [{"name": "Inner", "rect": {"anchor": "stretch"}}]},
  {"name": "Bare", "children": [{"name": "Tag", "rect": {"anchor": "stretch"}}]}]})";

TEST_F(RectLookupsTest, RectsMovedInTheTreeMeasureAgainstTheirNewParentAndCanvas) {
  Build(kScene);
  RectTransform* fill = Rt("Screen/Panel/Fill");
  ExpectSize(fill->rect(), 1240, 700);
  EXPECT_EQ(fill->topCanvas(), Get<Canvas>("Screen"));
  Get("Screen/Panel")->transform()->SetParent(Get("Half/Box")->transform());
  ExpectSize(fill->rect(), 600, 340);
  EXPECT_EQ(fill->topCanvas(), Get<Canvas>("Half"));

  // A nested canvas moved to the root covers the screen from then on.
  Canvas* popup = Get<Canvas>("Screen/Popup");
  RectTransform* popupRect = RectTransform::Of(popup->gameObject());
  EXPECT_FALSE(popup->isRootCanvas());
  EXPECT_EQ(popup->rootCanvas(), Get<Canvas>("Screen"));
  ExpectSize(popupRect->rect(), 200, 100);
  popup->transform()->SetParent(nullptr);
  EXPECT_TRUE(popup->isRootCanvas());
  EXPECT_EQ(popup->rootCanvas(), popup);
  ExpectSize(popupRect->rect(), 1280, 720);
}

// The frame's layout pass lays out the canvas a moved rect now belongs to.
TEST_F(RectLookupsTest, ARectMovedIntoAnotherCanvasIsLaidOutWithIt) {
  Build(R"({"objects": [
    {"name": "A", "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}], "children": [
      {"name": "Item", "rect": {"size": [100, 50], "pos": [300, 0]}}]},
    {"name": "B", "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}], "children": [
      {"name": "Column", "rect": {"size": [400, 300]}, "components": [{"type": "VerticalLayoutGroup",
        "childForceExpandWidth": false, "childForceExpandHeight": false}],
        "children": [{"name": "Top", "rect": {"size": [100, 50]}}]}]}]})");
  Canvas::ForceUpdateCanvases();
  Get("A/Item")->transform()->SetParent(Get("B/Column")->transform());
  Canvas::UpdateCanvases();
  // Below Top, at the column's left edge: the column spans x 440-840 and y 210-510.
  const Rect item = Rt("B/Column/Item")->screenRect();
  EXPECT_NEAR(item.x, 440, 1e-3f);
  EXPECT_NEAR(item.y, 510 - 50 - 50, 1e-3f);
}

TEST_F(RectLookupsTest, CanvasesAndRectsAddedOrRemovedAboveCountAtOnce) {
  Build(kScene);
  RectTransform* inner = Rt("Plain/Inner");
  ExpectSize(inner->rect(), 300, 100);
  EXPECT_EQ(inner->topCanvas(), nullptr);

  auto* canvas = Get("Plain")->AddComponent<Canvas>();
  canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
  ExpectSize(inner->rect(), 1280, 720);
  EXPECT_EQ(inner->topCanvas(), canvas);
  // A canvas going away counts no more at once, and not after it is gone.
  Destroy(canvas);
  ExpectSize(inner->rect(), 300, 100);
  EXPECT_EQ(inner->topCanvas(), nullptr);
  Frames(1);
  ExpectSize(inner->rect(), 300, 100);

  // A canvas on an object without children: its own rect covers the screen.
  auto* own = Get("Plain/Inner")->AddComponent<Canvas>();
  own->scaleMode = CanvasScaleMode::ConstantPixelSize;
  ExpectSize(inner->rect(), 1280, 720);
  EXPECT_TRUE(own->isRootCanvas());
  EXPECT_EQ(inner->topCanvas(), own);

  // A rect added to the parent, and taken away again after a delay.
  RectTransform* tag = Rt("Bare/Tag");
  ExpectSize(tag->rect(), 0, 0);
  RectTransform* bare = Get("Bare")->AddComponent<RectTransform>();
  ExpectSize(tag->rect(), 100, 100);
  Destroy(bare, 0.01f);
  ExpectSize(tag->rect(), 100, 100);
  Frames(2);
  ExpectSize(tag->rect(), 0, 0);
}

TEST_F(RectLookupsTest, AnObjectGoingAwayIsNoLongerFoundAbove) {
  Build(kScene);
  // A rect taken out of an object before that object goes is measured against its new parent.
  RectTransform* inner = Rt("Plain/Inner");
  ExpectSize(inner->rect(), 300, 100);
  Destroy(Get("Plain"), 0.01f);
  inner->transform()->SetParent(Rt("Screen/Popup")->transform());
  Frames(2);
  ExpectSize(inner->rect(), 200, 100);
  EXPECT_EQ(inner->topCanvas(), Get<Canvas>("Screen"));

  // What is going away is skipped at once, before the frame's end removes it.
  RectTransform* box = Rt("Half/Box");
  RectTransform* fill = Rt("Screen/Panel/Fill");
  EXPECT_EQ(box->topCanvas(), Get<Canvas>("Half"));
  ExpectSize(fill->parentRect(), 1240, 700);
  Destroy(Get("Half"));
  Destroy(Get("Screen/Panel"));
  EXPECT_EQ(box->topCanvas(), nullptr);
  ExpectSize(fill->parentRect(), 0, 0);
  Frames(1);
  EXPECT_EQ(Get<Canvas>("Screen")->transform()->childCount(), 1);
}

// Nothing of the screen or of a canvas's settings is kept between look-ups.
TEST_F(RectLookupsTest, TheScreenAndTheCanvasSettingsAreReadAfresh) {
  Build(kScene);
  RectTransform* fill = Rt("Screen/Panel/Fill");
  RectTransform* box = Rt("Half/Box");
  ExpectSize(fill->rect(), 1240, 700);
  ExpectSize(box->rect(), 640, 360);
  Screen::SetSize(800, 600);
  ExpectSize(fill->rect(), 760, 580);
  ExpectSize(box->rect(), 400, 300);
  auto* half = Get<Canvas>("Half");
  half->constantScaleFactor = 4;
  ExpectSize(box->rect(), 200, 150);
  // Scaled with the screen from the default 1920 x 1080: by both sides, by the height, by a new reference.
  half->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  const float byBoth = std::sqrt(800.0f / 1920 * 600.0f / 1080);
  ExpectSize(box->rect(), 800 / byBoth, 600 / byBoth, 1e-2f);
  half->matchWidthOrHeight = 1;
  ExpectSize(box->rect(), 1440, 1080);
  half->referenceResolution = {800, 600};
  ExpectSize(box->rect(), 800, 600);
  // The screen's width alone, then its height alone.
  half->matchWidthOrHeight = 0;
  ExpectSize(box->rect(), 800, 600);
  Screen::SetSize(1600, 600);
  ExpectSize(box->rect(), 800, 300);
  half->matchWidthOrHeight = 1;
  ExpectSize(box->rect(), 1600, 600);
  Screen::SetSize(1600, 300);
  ExpectSize(box->rect(), 3200, 600);
  // In the world the canvas is a rect of its own size (a new rect's 100 x 100).
  Get<Canvas>("Screen")->renderMode = RenderMode::WorldSpace;
  ExpectSize(fill->rect(), 60, 80);
  Screen::SetSize(1280, 720);
}

}  // namespace
