// The one-line notice, as the real template builds it, on a virtual clock of quarter-second frames.
#include <string>

#include "engine/input/input_feed.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/core/ui/warning_text.h"
#include "tests/game/core/ui/core_ui_fixture.h"

namespace {

using core_ui_test::CoreUiTest;
using game::WarningText;

// A power of two, so sums of frames are exact and the twentieth frame lands on 5 s with no
// rounding.
constexpr float kFrame = 0.25f;

// A bad colour string fails the calling test here through EXPECT_TRUE but doesn't stop it, so the
// comparison that follows still runs.
engine::Color Html(const char* text) {
  engine::Color c;
  EXPECT_TRUE(engine::TryParseHtmlString(text, c));
  return c;
}

class WarningTextTest : public CoreUiTest {
 protected:
  void SetUp() override {
    CoreUiTest::SetUp();
    Build("MainScene", R"({ "objects": [ )" + core_ui_test::CanvasWith(R"({ "template": "ui/WarningText" })") + " ] }");
    warning = Get<WarningText>("Canvas/WarningText");
    label = Get<engine::Text>("Canvas/WarningText");
  }
  float Alpha() { return warning->canvasGroup->alpha; }

  WarningText* warning = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(WarningTextTest, ShowsFiveSecondsThenFadesInHalfASecond) {
  EXPECT_EQ(Alpha(), 0);
  warning->ShowWarning("Not enough coins", 1);
  EXPECT_EQ(label->text, "Not enough coins");
  EXPECT_EQ(Alpha(), 1);
  // The fade begins in the very frame that reaches 5 s, so frame 20 already takes 0.25 s x 2 = 0.5
  // off the alpha and frame 21 takes the rest.
  Frames(19, kFrame);  // 4.75 s
  EXPECT_EQ(Alpha(), 1);
  Frames(1, kFrame);  // 5 s: 2 alpha units per second from here
  EXPECT_FLOAT_EQ(Alpha(), 0.5f);
  EXPECT_TRUE(warning->warningEnabled);
  Frames(1, kFrame);
  EXPECT_EQ(Alpha(), 0);
  EXPECT_FALSE(warning->warningEnabled);
  EXPECT_EQ(warning->timer, 0);
}

TEST_F(WarningTextTest, ColoursByNumber) {
  // A colour unlike both expected ones, so the first check can only pass if ShowWarning sets the
  // green itself.
  label->color = engine::Color(0.1f, 0.2f, 0.3f, 1);
  warning->ShowWarning("green", 0);
  EXPECT_EQ(label->color, Html("#6dd4a2"));
  warning->ShowWarning("red", 1);
  EXPECT_EQ(label->color, Html("#ec1854"));
  // Has to come before the call with number 2, because that call logs this very message.
  EXPECT_FALSE(engine::LogBook::Contains("Unknown color for Warning Text module."));

  warning->ShowWarning("other", 2);
  EXPECT_EQ(label->text, "other");
  EXPECT_EQ(label->color, Html("#ec1854"));  // kept
  EXPECT_EQ(Alpha(), 1);
  EXPECT_TRUE(engine::LogBook::Contains("Unknown color for Warning Text module."));
}

TEST_F(WarningTextTest, TouchStartsTheFade) {
  warning->ShowWarning("Tap me", 0);
  // Only 0.5 s in, far from the 5 s limit, so a fade seen below can only come from the touch. The
  // frame that receives the touch still shows full alpha, and the next one takes the first 0.5
  // step.
  Frames(2, kFrame);
  engine::InputFeed::TouchBegin(0, 30, 30);
  Frames(1, kFrame);
  EXPECT_EQ(Alpha(), 1);
  Frames(1, kFrame);
  EXPECT_FLOAT_EQ(Alpha(), 0.5f);
}

// A tap on a button that shows a notice must not fade it: the click comes with the finger lifting.
TEST_F(WarningTextTest, TapThatShowsTheNoticeDoesNotFadeIt) {
  // The listener and the checks use the warning and label found in SetUp, so this second Build
  // must leave the first scene's objects alive.
  Build("MainScene", R"({ "objects": [ )" +
                         core_ui_test::CanvasWith(R"({ "name": "SaveBtn", "rect": { "size": [300, 120] },
      "components": [ { "type": "Image" }, { "type": "Button" } ] })") +
                         " ] }");
  Get<engine::Button>("Canvas/SaveBtn")->onClick.AddListener([&] { warning->ShowWarning("Saved", 0); });
  const engine::Vector2 button = Centre("Canvas/SaveBtn");
  engine::InputFeed::TouchBegin(0, button.x, button.y);
  Frames(1, kFrame);
  engine::InputFeed::TouchEnd(0, button.x, button.y);
  Frames(1, kFrame);
  ASSERT_EQ(label->text, "Saved");
  // One second is twice the length of a fade, so had the tap started one, the alpha would be 0 by
  // now.
  Frames(4, kFrame);
  EXPECT_EQ(Alpha(), 1);
}

TEST_F(WarningTextTest, NewNoticeReplacesTheOneFading) {
  warning->ShowWarning("first", 0);
  Frames(20, kFrame);
  ASSERT_FLOAT_EQ(Alpha(), 0.5f);
  warning->ShowWarning("second", 1);
  EXPECT_EQ(label->text, "second");
  EXPECT_EQ(Alpha(), 1);
  // The count has to restart with the new notice: had it gone on from 5 s, the first of these
  // frames would already dim the text.
  Frames(19, kFrame);  // a new 5 seconds
  EXPECT_EQ(Alpha(), 1);
  Frames(2, kFrame);
  EXPECT_EQ(Alpha(), 0);
}

}  // namespace
