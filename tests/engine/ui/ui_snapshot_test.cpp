// What the UI shows, object by object, and finding the one control that shows a text.
#include <map>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/ui_snapshot.h"
#include "tests/engine/ui/ui_test.h"

using namespace engine;

namespace {

// Three buttons, two of them labelled alike, a title that is no button, and a list cut by a mask: its second row
// scrolled out of sight below the viewport.
constexpr const char* kScene = R"({"objects": [{"name": "Canvas",
  "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}], "children": [
    {"name": "Title", "rect": {"size": [300, 40], "pos": [0, 300]}, "components": [{"type": "Text", "text": "Attack"}]},
    {"name": "Ok", "rect": {"size": [200, 100], "pos": [-300, 0]}, "components": [{"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "rect": {"anchor": "stretch"},
       "components": [{"type": "Text", "text": "Attack", "raycastTarget": false}]}]},
    {"name": "Other", "rect": {"size": [200, 100], "pos": [300, 0]}, "components": [{"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "rect": {"anchor": "stretch"}, "components": [{"type": "Text", "text": "Close"}]}]},
    {"name": "Back", "rect": {"size": [200, 100], "pos": [300, 150]}, "components": [{"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "rect": {"anchor": "stretch"},
       "components": [{"type": "Text", "text": "Close", "raycastTarget": false}]}]},
    {"name": "List", "rect": {"size": [200, 100], "pos": [0, -250]}, "components": [{"type": "RectMask2D"}], "children": [
      {"name": "Row1", "rect": {"size": [200, 100]}, "components": [{"type": "Image"}, {"type": "Button"}],
       "children": [{"name": "Label", "rect": {"anchor": "stretch"}, "components": [{"type": "Text", "text": "Row"}]}]},
      {"name": "Row2", "rect": {"size": [200, 100], "pos": [0, -100]}, "components": [{"type": "Image"}, {"type": "Button"}],
       "children": [{"name": "Label", "rect": {"anchor": "stretch"}, "components": [{"type": "Text", "text": "Row"}]}]}]}]}]})";

using UiSnapshotTest = UiTest;

TEST_F(UiSnapshotTest, EachObjectShowsItsPathTextTapAndVisibleRect) {
  Build(kScene);
  Get<Button>("Canvas/Other")->interactable = false;
  std::map<std::string, UiObject> byPath;
  for (const UiObject& o : UiSnapshot()) byPath[o.path] = o;
  ASSERT_EQ(byPath.count("Canvas/Ok/Label"), 1u);
  EXPECT_EQ(byPath["Canvas/Ok/Label"].text, "Attack");
  EXPECT_TRUE(byPath["Canvas/Ok"].takesTap);
  EXPECT_EQ(byPath["Canvas/Ok"].control.get(), Get("Canvas/Ok"));
  EXPECT_EQ(byPath["Canvas/Ok"].visibleRect, (Rect{240, 310, 200, 100}));
  EXPECT_FALSE(byPath["Canvas/Ok/Label"].takesTap) << "not a raycast target";
  EXPECT_FALSE(byPath["Canvas/Title"].takesTap) << "nothing to press";
  EXPECT_FALSE(byPath["Canvas/Other"].takesTap) << "not interactable";
  EXPECT_FALSE(byPath["Canvas/Other/Label"].takesTap) << "its press reaches a button that is off";
  EXPECT_TRUE(byPath["Canvas/List/Row1"].visible());
  EXPECT_FALSE(byPath["Canvas/List/Row2"].visible()) << "cut off by the list's mask";
  EXPECT_TRUE(byPath["Canvas/List/Row2"].clippedByMask);
  std::string why;
  EXPECT_FALSE(EventSystem::Click("Canvas/List/Row2", &why));
  EXPECT_EQ(why, "cut off by a mask above it");
}

TEST_F(UiSnapshotTest, TheControlShowingATextIsFoundOnlyWhenItIsTheOnlyOne) {
  Build(kScene);
  struct Case {
    const char* text;
    const char* control;  // the control found, or nullptr
    std::string reason;
  } cases[] = {
      // The title shows it too, but a tap there does nothing: the button's label is the one.
      {"Attack", "Canvas/Ok", ""},
      {"Close", nullptr, "several controls show \"Close\": Canvas/Other, Canvas/Back"},
      // The second row is out of sight under the list's mask.
      {"Row", "Canvas/List/Row1", ""},
      {"Retreat", nullptr, "no object shows \"Retreat\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GameObject* control = nullptr;
    std::string why;
    EXPECT_EQ(ControlShowing(c.text, control, &why), c.control != nullptr) << why;
    if (c.control) {
      EXPECT_EQ(control, Get(c.control));
    }
    EXPECT_EQ(why, c.reason);
  }
  // One of several, by its place in that list.
  {
    GameObject* control = nullptr;
    std::string why;
    EXPECT_TRUE(ControlShowing("Close", control, &why, 2));
    EXPECT_EQ(control, Get("Canvas/Back"));
    EXPECT_FALSE(ControlShowing("Close", control, &why, 3));
    EXPECT_EQ(why, "only 2 controls show \"Close\"");
  }
  // A label that is a raycast target of its own finds its button all the same.
  Get("Canvas/Back")->SetActive(false);
  GameObject* control = nullptr;
  std::string why;
  EXPECT_TRUE(ControlShowing("Close", control, &why));
  EXPECT_EQ(control, Get("Canvas/Other"));
  Get("Canvas/Ok")->SetActive(false);
  EXPECT_FALSE(ControlShowing("Attack", control, &why));
  EXPECT_EQ(why, "\"Attack\" is shown only where a tap does nothing: Canvas/Title");
}

}  // namespace
