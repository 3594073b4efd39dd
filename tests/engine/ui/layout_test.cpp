// Layout groups: where children land in a column, a row and a grid.
#include <functional>
#include <vector>

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "tests/engine/ui/ui_test.h"

using namespace engine;

namespace {

// Each test builds a scene from JSON text, lets a canvas pass lay it out, and compares where the
// rects landed with worked-out numbers. Screen rects are measured upward from the bottom left, so
// SpotOf turns them into offsets from the box's top-left corner, and ExpectSpots compares a list
// of those. Children are named C0, C1 and so on, and that name stays their index even after a
// reorder. Container has to run before either helper, because they look up the paths it creates.
struct Spot {
  float fromLeft, fromTop, width, height;
};

struct Cell {
  float fromLeft, fromTop;
};

class LayoutTest : public UiTest {
 protected:
  // A 400 x 300 container with the given group and children of the given sizes.
  void Container(const std::string& group, const std::vector<Vector2>& sizes) {
    // The sizes are written by std::to_string, so 100 becomes 100.000000, which is still a valid
    // JSON number. The group text is pasted in unchanged and must be a complete component object.
    std::string children;
    for (size_t i = 0; i < sizes.size(); ++i)
      children += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) + R"(", "rect": {"size": [)" +
                  std::to_string(sizes[i].x) + "," + std::to_string(sizes[i].y) + "]}}";
    Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}],
      "children": [{"name": "Box", "rect": {"size": [400, 300]}, "components": [)" +
          group + R"(],
      "children": [)" +
          children + "]}]}]}");
    Canvas::ForceUpdateCanvases();
  }
  // Where a child sits, measured from the container's top-left corner.
  Spot SpotOf(int i) {
    Rect box = RectTransform::Of(Get("Canvas/Box"))->screenRect();
    Rect r = RectTransform::Of(Get("Canvas/Box/C" + std::to_string(i)))->screenRect();
    // A top edge is y plus height. The box centred on a 720 high screen spans y 210 to 510, so a
    // 50 high child at y 440 has its top at 490 and lies 20 from the top.
    return {r.x - box.x, (box.y + box.height) - (r.y + r.height), r.width, r.height};
  }
  // Checks as many children as the list has entries, starting at C0. A shorter list leaves later
  // children unchecked, which is how the tests pass over one that is hidden or has left the box.
  void ExpectSpots(const std::vector<Spot>& expected) {
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE("child " + std::to_string(i));
      Spot s = SpotOf(int(i));
      EXPECT_NEAR(s.fromLeft, expected[i].fromLeft, 1e-3f);
      EXPECT_NEAR(s.fromTop, expected[i].fromTop, 1e-3f);
      EXPECT_NEAR(s.width, expected[i].width, 1e-3f);
      EXPECT_NEAR(s.height, expected[i].height, 1e-3f);
    }
  }
};

TEST_F(LayoutTest, AColumnStacksActiveChildrenWithPaddingSpacingAndAlignment) {
  Container(R"({"type": "VerticalLayoutGroup", "spacing": 10, "padding": {"left": 5, "top": 20},
               "childForceExpandWidth": false, "childForceExpandHeight": false})",
            {{100, 50}, {80, 30}, {120, 40}});
  // The tops are running sums: 20 of padding, then 20 + 50 + 10 = 80, then 80 + 30 + 10 = 120.
  ExpectSpots({{5, 20, 100, 50}, {5, 80, 80, 30}, {5, 120, 120, 40}});

  // Hidden children leave no gap; a centred column centres each child in the padded width.
  Get("Canvas/Box/C1")->SetActive(false);
  Get<VerticalLayoutGroup>("Canvas/Box")->childAlignment = Alignment::UpperCenter;
  Canvas::ForceUpdateCanvases();
  // Child 0 starts at 5 + 147.5 = 152.5. The list stops before the hidden child 1, so child 2 is
  // checked separately below; it has moved up to 20 + 50 + 10 = 80.
  ExpectSpots({{5 + (395 - 100) / 2.0f, 20, 100, 50}});
  EXPECT_NEAR(SpotOf(2).fromTop, 80, 1e-3f);
  EXPECT_NEAR(SpotOf(2).fromLeft, 5 + (395 - 120) / 2.0f, 1e-3f);
}

// The frame's pass lays out only canvases whose content changed; each kind of change still shows.
TEST_F(LayoutTest, TheFramePassFollowsEveryKindOfChange) {
  Container(R"({"type": "VerticalLayoutGroup", "spacing": 10, "childForceExpandWidth": false,
               "childForceExpandHeight": false})",
            {{100, 50}, {80, 30}, {120, 40}});
  auto rect = [&](const char* path) { return RectTransform::Of(Get(std::string("Canvas/Box/") + path)); };
  // The cases share one scene and build on each other, so their order matters: the 20 high C0 of
  // the resize is still there for the reorder, which gives C1 at 0, C0 at 30 + 10 = 40 and C2 at
  // 40 + 20 + 10 = 70. A hidden child keeps its last spot, hence the unchanged first entry of the
  // first case.
  struct Case {
    const char* change;
    std::function<void()> make;
    std::vector<Spot> spots;
  } cases[] = {
      {"a child hidden", [&] { Get("Canvas/Box/C0")->SetActive(false); }, {{0, 0, 100, 50}, {0, 0, 80, 30}}},
      {"a child shown", [&] { Get("Canvas/Box/C0")->SetActive(true); }, {{0, 0, 100, 50}, {0, 60, 80, 30}}},
      {"a child resized",
       [&] {
         rect("C0")->SetSizeDelta({100, 20});
       },
       {{0, 0, 100, 20}, {0, 30, 80, 30}}},
      {"children reordered",
       [&] { Get("Canvas/Box/C1")->transform()->SetAsFirstSibling(); },
       {{0, 40, 100, 20}, {0, 0, 80, 30}, {0, 70, 120, 40}}},
      {"a child moved out",
       [&] { Get("Canvas/Box/C1")->transform()->SetParent(Get("Canvas")->transform()); },
       {{0, 0, 100, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.make();
    // This is the frame's own pass and not the forced one, so a change it overlooked would leave
    // the old spots and fail the case.
    Canvas::UpdateCanvases();
    ExpectSpots(c.spots);
  }
}

// A canvas carried through the world (a health bar over a unit) keeps its layout, and one over the
// screen follows the screen's size.
TEST_F(LayoutTest, MovedAndResizedCanvasesKeepTheirLayout) {
  Build(R"({"objects": [
    {"name": "Unit", "children": [{"name": "Bar", "rect": {"size": [180, 40]},
      "components": [{"type": "Canvas", "renderMode": "WorldSpace"}],
      "children": [{"name": "Fill", "rect": {"anchor": "top-center", "size": [160, 16], "pos": [0, -4]}}]}]},
    {"name": "Hud", "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}],
      "children": [{"name": "Strip", "rect": {"anchor": "top-stretch", "size": [0, 40]}}]}]})");
  Canvas::UpdateCanvases();
  const Vector3 fill = Get("Unit/Bar/Fill")->transform()->localPosition();
  Get("Unit")->transform()->SetPosition({30, 0, -12});
  Canvas::UpdateCanvases();
  EXPECT_EQ(Get("Unit/Bar/Fill")->transform()->localPosition(), fill);
  // The bar sits at the unit's origin, so the unit's new position plus the fill's unchanged local
  // offset gives the world position.
  EXPECT_EQ(Get("Unit/Bar/Fill")->transform()->position(), Vector3(30, 0, -12) + fill);

  Screen::SetSize(800, 600);
  Canvas::UpdateCanvases();
  const Rect strip = RectTransform::Of(Get("Hud/Strip"))->screenRect();
  // The strip is stretched between the left and right edges with a size of 0 across, so its width
  // is the screen's whole 800, and its top edge stays at 600.
  EXPECT_NEAR(strip.width, 800, 1e-3f);
  EXPECT_NEAR(strip.y + strip.height, 600, 1e-3f);
  Screen::SetSize(1280, 720);
}

TEST_F(LayoutTest, ARowThatControlsAndExpandsWidthsSharesTheRoom) {
  // Each child gets its own width plus 200 / 3: 116.67, 116.67 and 166.67, which add up to exactly
  // 400. Vertically a 40 high child starts at (300 - 40) / 2 = 130 and the 60 high one at 120.
  Container(R"({"type": "HorizontalLayoutGroup", "childControlWidth": true, "childForceExpandWidth": true,
               "childForceExpandHeight": false, "childAlignment": "middle-left"})",
            {{50, 40}, {50, 60}, {100, 40}});
  // 400 - 200 spare over three slots; heights kept and centred in the 300 rows.
  ExpectSpots({{0, 130, 50 + 200 / 3.0f, 40},
               {50 + 200 / 3.0f, 120, 50 + 200 / 3.0f, 60},
               {100 + 400 / 3.0f, 130, 100 + 200 / 3.0f, 40}});
}

TEST_F(LayoutTest, AGridFillsCellsByItsConstraint) {
  // Cells repeat every 50 + 10 across and 40 + 5 down. Two fixed rows for five children make three
  // columns, so child 3 opens the second row, or, filling vertically, child 2 opens the second
  // column. From the upper right with 10 of padding, child 0 starts at 400 - 10 - 50 = 340 and
  // child 1 at 280.
  struct Case {
    const char* group;
    int children;
    std::vector<std::pair<int, Cell>> cells;  // child index and its cell's corner
  } cases[] = {
      {R"("constraint": "FixedColumnCount", "constraintCount": 3)",
       7,
       {{1, {60, 0}}, {2, {120, 0}}, {3, {0, 45}}, {6, {0, 90}}}},
      {R"("constraint": "FixedRowCount", "constraintCount": 2)", 5, {{2, {120, 0}}, {3, {0, 45}}, {4, {60, 45}}}},
      {R"("constraint": "FixedRowCount", "constraintCount": 2, "startAxis": "Vertical")",
       5,
       {{1, {0, 45}}, {2, {60, 0}}, {4, {120, 0}}}},
      // 400 wide holds six columns of 50 + 10.
      {R"("constraint": "Flexible")", 7, {{5, {300, 0}}, {6, {0, 45}}}},
      {R"("constraint": "FixedColumnCount", "constraintCount": 2, "startCorner": "UpperRight",
          "childAlignment": "UpperRight", "padding": {"right": 10})",
       3,
       {{0, {340, 0}}, {1, {280, 0}}, {2, {340, 45}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    // Every case builds the same object names again, so the previous scene has to go first or the
    // path look-ups could meet its objects.
    Runtime::ResetForTests();
    Container(std::string(R"({"type": "GridLayoutGroup", "cellSize": [50, 40], "spacing": [10, 5], )") + c.group + "}",
              std::vector<Vector2>(size_t(c.children), Vector2(20, 20)));
    // The children ask for 20 x 20, so 50 x 40 shows that the grid imposes its cell size.
    EXPECT_NEAR(SpotOf(0).width, 50, 1e-3f);
    EXPECT_NEAR(SpotOf(0).height, 40, 1e-3f);
    for (auto [index, cell] : c.cells) {
      SCOPED_TRACE("child " + std::to_string(index));
      EXPECT_NEAR(SpotOf(index).fromLeft, cell.fromLeft, 1e-3f);
      EXPECT_NEAR(SpotOf(index).fromTop, cell.fromTop, 1e-3f);
    }
  }
}

}  // namespace
