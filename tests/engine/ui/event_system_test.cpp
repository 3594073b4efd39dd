// The pointer reaching the UI: hit tests, what blocks them, clicks, drags and the over-UI test.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_snapshot.h"
#include "tests/engine/ui/ui_test.h"

using namespace engine;

namespace {

// Forwards presses and drags, as the game's event trigger does.
class PressRecorder : public Component,
                      public PointerDownHandler,
                      public BeginDragHandler,
                      public DragHandler,
                      public EndDragHandler {
 public:
  std::vector<std::string> events;
  void OnPointerDown(PointerEventData& e) override { events.push_back("down " + e.hit->name()); }
  void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(PointerEventData&) override { events.push_back("drag"); }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};
REDOUBT_COMPONENT(PressRecorder)

// A 200 x 100 button in the middle of the screen (540..740 x 310..410) with a label, and a cover
// that, when shown, sits over the button's right half (640..740).
constexpr const char* kButtonScene = R"({"objects": [{"name": "Canvas",
  "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}], "children": [
    {"name": "Group", "rect": {"anchor": "stretch"}, "components": [{"type": "CanvasGroup"}], "children": [
      {"name": "Ok", "rect": {"size": [200, 100]}, "components": [{"type": "Image"}, {"type": "Button"}],
       "children": [{"name": "Label", "rect": {"anchor": "stretch"}, "components": [{"type": "Text", "text": "OK"}]}]}]},
    {"name": "Cover", "active": false, "rect": {"size": [100, 100], "pos": [50, 0]}, "components": [{"type": "Image"}]}]}]})";

class EventSystemTest : public UiTest {
 protected:
  void SetUp() override { Fresh(); }
  // A clean engine with the button scene, for each case of a table.
  void Fresh() {
    UiTest::SetUp();
    Build(kButtonScene);
    clicks = 0;
    Get<Button>("Canvas/Group/Ok")->onClick.AddListener([this] { ++clicks; });
  }
  int clicks = 0;
};

TEST_F(EventSystemTest, ATapOnTheButtonOrItsLabelClicksIt) {
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
  Tap({545, 315});  // near the corner, still inside
  EXPECT_EQ(clicks, 2);
  Tap({530, 360});
  Tap({640, 420});
  EXPECT_EQ(clicks, 2);
  // The press and the release are on different frames, as a finger's are.
  InputFeed::Tap(640, 360);
  Frames(1);
  EXPECT_EQ(clicks, 2);
  Frames(1);
  EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, WhatLiesOverTheButtonDecidesWhetherATapReachesIt) {
  struct Case {
    const char* what;
    std::function<void(EventSystemTest&)> setUp;
    int clicksOnRightHalf, clicksOnLeftHalf;
  } cases[] = {
      {"nothing", [](EventSystemTest&) {}, 1, 1},
      {"a later sibling", [](EventSystemTest& t) { t.Get("Canvas/Cover")->SetActive(true); }, 0, 1},
      {"a cover whose group lets the pointer through",
       [](EventSystemTest& t) {
         t.Get("Canvas/Cover")->SetActive(true);
         t.Get("Canvas/Cover")->AddComponent<CanvasGroup>()->blocksRaycasts = false;
       },
       1, 1},
      {"a cover that is not a raycast target",
       [](EventSystemTest& t) {
         t.Get("Canvas/Cover")->SetActive(true);
         t.Get<Image>("Canvas/Cover")->raycastTarget = false;
       },
       1, 1},
      {"a non-interactable button", [](EventSystemTest& t) { t.Get<Button>("Canvas/Group/Ok")->interactable = false; },
       0, 0},
      {"a non-interactable group above",
       [](EventSystemTest& t) { t.Get<CanvasGroup>("Canvas/Group")->interactable = false; }, 0, 0},
      {"a group above that lets the pointer through",
       [](EventSystemTest& t) { t.Get<CanvasGroup>("Canvas/Group")->blocksRaycasts = false; }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    c.setUp(*this);
    Tap({700, 360});
    EXPECT_EQ(clicks, c.clicksOnRightHalf);
    clicks = 0;
    Tap({580, 360});
    EXPECT_EQ(clicks, c.clicksOnLeftHalf);
  }
}

TEST_F(EventSystemTest, AHigherSortingOrderIsOnTopWhateverTheOrderInTheScene) {
  Build(R"({"objects": [{"name": "Overlay", "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize",
    "sortingOrder": 5}], "children": [{"name": "Blocker", "rect": {"anchor": "stretch"}, "components": [{"type": "Image"}]}]}]})");
  Tap({640, 360});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(EventSystem::Raycast({640, 360})->name(), "Blocker");
  Get<Canvas>("Overlay")->sortingOrder = -1;
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(EventSystem::RaycastAll({640, 360}).size(), 3u);  // label, button image, blocker
}

TEST_F(EventSystemTest, ThePointerIsOverTheUiOnlyAboveARaycastTarget) {
  InputFeed::PointerMove(640, 360);
  Frames(1);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(-1));
  InputFeed::PointerMove(100, 100);
  Frames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

  // A finger on the button (the touch camera's "locked area"), another on the open map.
  InputFeed::TouchBegin(3, 640, 360);
  InputFeed::TouchBegin(4, 100, 100);
  Frames(1);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(3));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(4));
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ButtonsShowTheirStateInTheTintOfTheirGraphic) {
  auto* button = Get<Button>("Canvas/Group/Ok");
  auto* image = Get<Image>("Canvas/Group/Ok");
  button->colors.fadeDuration = 0;
  InputFeed::PointerMove(640, 360);
  Frames(1);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);
  EXPECT_EQ(image->stateTint, button->colors.highlightedColor);
  InputFeed::PointerDown(640, 360);
  Frames(1);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
  button->interactable = false;
  Frames(1);
  EXPECT_EQ(image->drawColor(), button->colors.disabledColor);
}

TEST_F(EventSystemTest, PressesAndDragsReachTheNearestHandlerAbove) {
  // On the button itself, as the game's trigger sits: it shares the press with the button.
  auto* recorder = Get("Canvas/Group/Ok")->AddComponent<PressRecorder>();
  InputFeed::PointerDown(600, 360);
  Frames(1);
  InputFeed::PointerMove(640, 360);
  Frames(1);
  InputFeed::PointerMove(660, 360);
  Frames(1);
  InputFeed::PointerUp(660, 360);
  Frames(1);
  // The label is what the pointer hit. The button's object takes the drag too, so the release over
  // it still clicks.
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"down Label", "begin", "drag", "drag", "end"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DraggingAButtonInAScrollViewScrollsInsteadOfClicking) {
  Build(R"({"objects": [{"name": "Scroll", "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize",
    "sortingOrder": 1}, {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "RectMask2D"},
    {"type": "ScrollRect", "content": {"ref": "Scroll/Content"}, "vertical": false}], "children": [
      {"name": "Content", "rect": {"anchor": "stretch-left", "size": [3000, 0]}, "children": [
        {"name": "Row", "rect": {"anchor": "middle-left", "size": [100, 100], "pos": [10, 0]},
         "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]})");
  int rowClicks = 0;
  Get<Button>("Scroll/Content/Row")->onClick.AddListener([&] { ++rowClicks; });
  auto* scroll = Get<ScrollRect>("Scroll");
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);

  // A small wobble is still a tap.
  InputFeed::PointerDown(50, 360);
  Frames(1);
  InputFeed::PointerMove(55, 362);
  InputFeed::PointerUp(55, 362);
  Frames(1);
  EXPECT_EQ(rowClicks, 1);

  // A drag that comes back and ends over the row is still a drag.
  InputFeed::PointerDown(50, 360);
  Frames(1);
  for (float x : {20.0f, 50.0f}) {
    InputFeed::PointerMove(x, 360);
    Frames(1);
  }
  InputFeed::PointerUp(50, 360);
  Frames(1);
  EXPECT_EQ(rowClicks, 1);

  InputFeed::PointerDown(50, 360);
  Frames(1);
  for (float x : {40.0f, 0.0f, -200.0f}) {
    InputFeed::PointerMove(x, 360);
    Frames(1);
  }
  InputFeed::PointerUp(-200, 360);
  Frames(1);
  EXPECT_FLOAT_EQ(RectTransform::Of(Get("Scroll/Content"))->anchoredPosition().x, -250);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 250.0f / (3000 - 1280), 1e-5f);

  // Dragging past the end stops at the end; a switched-off scroll view does not move.
  InputFeed::PointerDown(600, 360);
  Frames(1);
  InputFeed::PointerMove(-5000, 360);
  Frames(2);
  InputFeed::PointerUp(-5000, 360);
  Frames(1);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
  scroll->SetEnabled(false);
  InputFeed::PointerDown(600, 360);
  Frames(1);
  InputFeed::PointerMove(900, 360);
  Frames(1);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
}

TEST_F(EventSystemTest, AScriptedClickIsRefusedWhereAFingerCouldNotClick) {
  struct Case {
    const char* what;
    std::function<void(EventSystemTest&)> setUp;
    std::string path;
    std::string reason;  // the reason given, or a part of it
  } cases[] = {
      {"a hidden button", [](EventSystemTest& t) { t.Get("Canvas/Group")->SetActive(false); }, "Canvas/Group/Ok",
       "not active"},
      {"a non-interactable button", [](EventSystemTest& t) { t.Get<Button>("Canvas/Group/Ok")->interactable = false; },
       "Canvas/Group/Ok", "not interactable"},
      {"a group that blocks interaction",
       [](EventSystemTest& t) { t.Get<CanvasGroup>("Canvas/Group")->interactable = false; }, "Canvas/Group/Ok",
       "canvas group above it is not interactable"},
      {"a plain image", [](EventSystemTest& t) { t.Get("Canvas/Cover")->SetActive(true); }, "Canvas/Cover",
       "nothing to click"},
      {"a missing object", [](EventSystemTest&) {}, "Canvas/Nope", "no object"},
      {"a button under a cover",
       [](EventSystemTest& t) {
         t.Get("Canvas/Cover")->SetActive(true);
         RectTransform::Of(t.Get("Canvas/Cover"))->SetSizeDelta({300, 200});
       },
       "Canvas/Group/Ok", "covered by Canvas/Cover"},
      {"a button moved off the screen",
       [](EventSystemTest& t) {
         RectTransform::Of(t.Get("Canvas/Group/Ok"))->SetAnchoredPosition({900, 0});
       },
       "Canvas/Group/Ok", "outside the screen"},
      {"a group that lets the pointer through",
       [](EventSystemTest& t) { t.Get<CanvasGroup>("Canvas/Group")->blocksRaycasts = false; }, "Canvas/Group/Ok",
       "nothing under its centre takes the pointer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    c.setUp(*this);
    std::string why;
    EXPECT_FALSE(EventSystem::Click(c.path, &why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_EQ(clicks, 0);
  }
  // The label inside the button passes the click on, as a finger on it would; so does a press on
  // the button where its label (a raycast target of its own) lies.
  Fresh();
  EXPECT_TRUE(EventSystem::Click("Canvas/Group/Ok/Label"));
  EXPECT_TRUE(EventSystem::Click("Canvas/Group/Ok"));
  EXPECT_EQ(clicks, 2);
  // Half covered, the button is tapped where it shows.
  Get("Canvas/Cover")->SetActive(true);
  Vector2 p;
  ASSERT_TRUE(EventSystem::TapPoint("Canvas/Group/Ok", p));
  EXPECT_LT(p.x, 640);
  EXPECT_TRUE(EventSystem::Click("Canvas/Group/Ok"));
  EXPECT_EQ(clicks, 3);
  // Wholly covered, it is pressed only directly, past the hit test.
  RectTransform::Of(Get("Canvas/Cover"))->SetSizeDelta({300, 200});
  EXPECT_FALSE(EventSystem::Click("Canvas/Group/Ok"));
  EXPECT_TRUE(EventSystem::PressDirectly(Get("Canvas/Group/Ok")));
  EXPECT_EQ(clicks, 4);
}

// A camera at the origin looking along +z (60 degrees high over 720 pixels), and two world-space
// canvases of 400 x 400 units at a hundredth of a unit each, straight ahead at 5 and 10 units, each
// with a button over its whole face; the far one's button has a 100 x 100 twin 100 units to the
// right. The nearer canvas comes later in the scene, so scene order alone would not put it on top.
constexpr const char* kWorldScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Far", "transform": {"scale": [0.01, 0.01, 0.01]}, "rect": {"size": [400, 400], "pos": [0, 0, 10]},
   "components": [{"type": "Canvas", "renderMode": "WorldSpace"}], "children": [
     {"name": "Send", "rect": {"anchor": "stretch"}, "components": [{"type": "Image"}, {"type": "Button"}]},
     {"name": "Side", "rect": {"size": [100, 100], "pos": [100, 0]}, "components": [{"type": "Image"}, {"type": "Button"}]}]},
  {"name": "Near", "transform": {"scale": [0.01, 0.01, 0.01]}, "rect": {"size": [400, 400], "pos": [0, 0, 5]},
   "components": [{"type": "Canvas", "renderMode": "WorldSpace"}], "children": [
     {"name": "Send", "rect": {"anchor": "stretch"}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]})";

TEST_F(EventSystemTest, TheOverlayIsOverTheWorldAndTheNearestWorldCanvasOverTheOthers) {
  Build(kWorldScene);
  std::vector<std::string> hits;
  for (GameObject* go : EventSystem::RaycastAll({640, 360})) hits.push_back(UiPath(go));
  EXPECT_EQ(hits, (std::vector<std::string>{"Canvas/Group/Ok/Label", "Canvas/Group/Ok", "Near/Send", "Far/Send"}));

  // Away from the overlay's button the near canvas takes the tap; the far one is covered by both.
  int nearClicks = 0, farClicks = 0;
  Get<Button>("Near/Send")->onClick.AddListener([&] { ++nearClicks; });
  Get<Button>("Far/Send")->onClick.AddListener([&] { ++farClicks; });
  Tap({640, 450});
  EXPECT_EQ(nearClicks, 1);
  std::string why;
  EXPECT_FALSE(EventSystem::Click("Far/Send", &why));
  EXPECT_EQ(why, "covered by Canvas/Group/Ok/Label");
  Get("Canvas")->SetActive(false);
  EXPECT_FALSE(EventSystem::Click("Far/Send", &why));
  EXPECT_EQ(why, "covered by Near/Send");
  Get("Near")->SetActive(false);
  Tap({640, 450});
  EXPECT_EQ(farClicks, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, AWorldCanvasIsTappedWhereTheCameraShowsItAndFollowsItsScale) {
  Build(kWorldScene);
  Get("Canvas")->SetActive(false);
  Get("Near")->SetActive(false);
  // 100 units at a hundredth are one world unit to the right at 10 units' depth: 640 + 1 / (10 tan
  // 30 degrees) * 360 pixels.
  const float pixelsPerUnitAt10 = 360 / (10 * std::tan(3.14159265f / 6));
  Vector2 p;
  ASSERT_TRUE(EventSystem::TapPoint("Far/Side", p));
  EXPECT_NEAR(p.x, 640 + pixelsPerUnitAt10, 0.05f);
  EXPECT_NEAR(p.y, 360, 0.05f);
  int sideClicks = 0;
  Get<Button>("Far/Side")->onClick.AddListener([&] { ++sideClicks; });
  Tap(p);
  EXPECT_EQ(sideClicks, 1);

  // Scaled up (as a canvas that keeps its size on the screen would be), the twin moves out too.
  Get("Far")->transform()->SetLocalScale({0.02f, 0.02f, 0.02f});
  ASSERT_TRUE(EventSystem::TapPoint("Far/Side", p));
  EXPECT_NEAR(p.x, 640 + 2 * pixelsPerUnitAt10, 0.05f);
  ASSERT_TRUE(EventSystem::Click("Far/Side"));
  EXPECT_EQ(sideClicks, 2);

  // Turned away behind the camera, nothing of it can be tapped.
  Get("Far")->transform()->SetPosition({0, 0, -10});
  std::string why;
  EXPECT_FALSE(EventSystem::Click("Far/Side", &why));
  EXPECT_EQ(why, "behind the camera");
  EXPECT_TRUE(EventSystem::RaycastAll({640, 360}).empty());
}

}  // namespace
