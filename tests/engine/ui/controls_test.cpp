// Toggles, input fields, sliders and scroll views, driven as the game and the player drive them.
#include <string>
#include <vector>

#include "engine/object/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_test.h"

using namespace engine;

namespace {

using ControlsTest = UiTest;

TEST_F(ControlsTest, AToggleChangesWithOrWithoutTellingItsListeners) {
  Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Sound", "components": [{"type": "Image"}, {"type": "Toggle", "isOn": false, "graphic": {"ref": "Canvas/Sound/Check"}}],
     "children": [{"name": "Check", "components": [{"type": "Image"}]}]}]}]})");
  auto* toggle = Get<Toggle>("Canvas/Sound");
  auto* check = Get<Image>("Canvas/Sound/Check");
  // Loading already applies isOn to the graphic: the check starts disabled without any call to the
  // toggle.
  EXPECT_FALSE(check->enabled());
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());
  toggle->SetIsOn(true);  // no change, no event
  EXPECT_TRUE(heard.empty());
  // The toggle is on by now, so the click turns it off; the single false also shows that neither
  // call above was heard.
  ASSERT_TRUE(UiClick(toggle->gameObject()));
  EXPECT_EQ(heard, std::vector<bool>{false});

  // The settings panel's way of rebinding.
  toggle->onValueChanged.RemoveAllListeners();
  std::vector<bool> rebound;
  toggle->onValueChanged.AddListener([&](bool on) { rebound.push_back(on); });
  UiClick(toggle->gameObject());
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_EQ(rebound, std::vector<bool>{true});
}

// A field with a five-character limit, a hint for the empty state and a second image to tap away
// to. Each notified text change lands in changes.
class InputFieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}],
      "children": [
        {"name": "Name", "rect": {"size": [300, 40]}, "components": [{"type": "Image"},
          {"type": "InputField", "characterLimit": 5, "textComponent": {"ref": "Canvas/Name/Text"},
           "placeholder": {"ref": "Canvas/Name/Hint"}}],
         "children": [{"name": "Text", "components": [{"type": "Text"}]}, {"name": "Hint", "components": [{"type": "Text"}]}]},
        {"name": "Elsewhere", "rect": {"anchor": "bottom-left", "size": [50, 50]}, "components": [{"type": "Image"}]}]}]})");
    field = Get<InputField>("Canvas/Name");
    field->onValueChanged.AddListener([this](std::string t) { changes.push_back(t); });
  }
  InputField* field = nullptr;
  std::vector<std::string> changes;
};

TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
  // Žluťo is five characters but seven bytes in UTF-8, as Ž and ť take two each; a cut after five
  // bytes would split the ť.
  field->SetText("Žluťoučký kůň");
  EXPECT_EQ(field->text(), "Žluťo");
  EXPECT_EQ(Get<Text>("Canvas/Name/Text")->text, "Žluťo");
  // The hint is enabled only while the text is empty.
  EXPECT_FALSE(Get<Text>("Canvas/Name/Hint")->enabled());
  EXPECT_EQ(changes, std::vector<std::string>{"Žluťo"});
  field->SetText("Žluťoučký");  // the same once cut: no change
  EXPECT_EQ(changes.size(), 1u);
  field->SetTextWithoutNotify("");
  EXPECT_TRUE(Get<Text>("Canvas/Name/Hint")->enabled());
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(InputFieldTest, TypingAfterATapEditsTheTextAndReturnEndsTheEdit) {
  std::vector<std::string> ended;
  // The game replaces the end-of-edit event with one holding its own handler.
  field->onEndEdit = UiEvent<std::string>();
  field->onEndEdit.AddListener([&](std::string t) { ended.push_back(t); });

  // Text fed while the field has no focus is dropped rather than kept for later: after the tap the
  // field holds only čauky.
  InputFeed::Text("ignored");  // not focused yet
  Frames(1);
  Tap(Centre("Canvas/Name"));
  EXPECT_TRUE(field->isFocused());
  InputFeed::Text("čauky");
  InputFeed::Text("!");  // over the limit
  // Both texts are handled in one frame, in the order fed; the first fills the field, so the
  // exclamation mark is refused.
  Frames(1);
  EXPECT_EQ(field->text(), "čauky");
  InputFeed::Key(KeyCode::Backspace);
  InputFeed::Text("\xFF");  // a byte that is not UTF-8 is no character: not taken
  InputFeed::Text("a");
  Frames(2);
  EXPECT_EQ(field->text(), "čauka");
  EXPECT_TRUE(ended.empty());
  InputFeed::Key(KeyCode::Return);
  Frames(2);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"čauka"});
  // One entry for each edit that changed the text: the refused mark and the stray byte leave none,
  // and neither does Return.
  EXPECT_EQ(changes, (std::vector<std::string>{"čauky", "čauk", "čauka"}));

  // A tap elsewhere also ends an edit.
  Tap(Centre("Canvas/Name"));
  Tap(Centre("Canvas/Elsewhere"));
  EXPECT_FALSE(field->isFocused());
  // The second edit changes nothing, yet leaving the field still reports its end.
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(ControlsTest, ASliderKeepsItsValueInRangeAndFollowsThePointer) {
  Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}],
    "children": [{"name": "Volume", "rect": {"size": [400, 20]}, "components": [{"type": "Image"},
      {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 30,
       "fillRect": {"ref": "Canvas/Volume/Area/Fill"}}],
     "children": [{"name": "Area", "rect": {"anchor": "stretch"}, "children": [
       {"name": "Fill", "rect": {"anchor": "stretch"}, "components": [{"type": "Image"}]}]}]}]}]})");
  auto* slider = Get<Slider>("Canvas/Volume");
  EXPECT_EQ(slider->value(), 10);  // clamped as it loads
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  slider->SetValue(2.4f);
  EXPECT_EQ(slider->value(), 2);
  // The fill's right anchor is the value's share of the range, (2 - 0) / (10 - 0) = 0.2; its top
  // anchor stays at 1.
  EXPECT_EQ(RectTransform::Of(Get("Canvas/Volume/Area/Fill"))->anchorMax(), Vector2(0.2f, 1));
  // The slider spans 440 .. 840 on the screen: a press at 740 is three quarters along.
  InputFeed::PointerDown(740, 360);
  Frames(1);
  EXPECT_EQ(slider->value(), 8);  // 7.5 rounds to even
  // The pointer is still down, so the slider keeps following it 60 pixels past the right end, and
  // the value stops at the maximum.
  InputFeed::PointerMove(900, 360);
  Frames(1);
  EXPECT_EQ(slider->value(), 10);
  // The clamp on load came before the listener was added, so it is not in the list; the values
  // heard are the rounded ones.
  EXPECT_EQ(heard, (std::vector<float>{2, 8, 10}));
}

// A scroll view whose content moves are watched, as the game's pinch-zoom scroll view does.
class WatchedScrollRect : public ScrollRect {
 public:
  std::vector<Vector2> moves;
  // Records the position, then hands it on: without the base call the content would stay where it
  // is.
  void SetContentAnchoredPosition(Vector2 position) override {
    moves.push_back(position);
    ScrollRect::SetContentAnchoredPosition(position);
  }
};
REDOUBT_COMPONENT_DERIVED(WatchedScrollRect, ScrollRect)

TEST_F(ControlsTest, AScrollViewsNormalisedPositionMovesItsContentThroughTheOverridableSetter) {
  Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}],
    "children": [{"name": "Map", "rect": {"size": [1000, 500]}, "components": [{"type": "Image"},
      {"type": "WatchedScrollRect", "content": {"ref": "Canvas/Map/Content"}, "viewport": {"ref": "Canvas/Map"}}],
     "children": [{"name": "Content", "rect": {"anchor": "middle-left", "size": [3000, 1500], "pos": [0, 0]}}]}]}]})");
  auto* scroll = Get<WatchedScrollRect>("Canvas/Map");
  RectTransform* content = RectTransform::Of(Get("Canvas/Map/Content"));
  // The content is 3000 wide in a 1000 view, so it can travel 2000; with its left edge on the
  // view's left edge it is at 0.
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  // Of the 1500 height 1000 is hidden; centred, half of that lies below the view, 500 / 1000 =
  // 0.5.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
  scroll->SetHorizontalNormalizedPosition(1);
  // The right end means shifting left by the whole hidden width, 1000 - 3000 = -2000.
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -2000);
  scroll->SetHorizontalNormalizedPosition(0);  // the map's "back to the left end"
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
  EXPECT_EQ(scroll->moves, (std::vector<Vector2>{{-2000, 0}, {0, 0}}));
  // With the horizontal axis off the request below is ignored, so the content stays at 0 instead
  // of going to -2000.
  scroll->horizontal = false;
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
}

}  // namespace
