// Pointer, touch and key states over frames, as the game reads them in Update.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/services/log.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Feeds raw pointer, key, text and touch events through InputFeed, runs frames, and reads the
// resulting state through Input. Events wait in the feed until Frames processes them, and some
// stay queued for a later frame so that a quick press and release are both seen. The small helpers
// bundle the down, held and up queries, so that a test can compare a button's whole state for one
// frame at once.
class InputTest : public testing_support::EngineTest {
 protected:
  struct ButtonFrame {
    bool down, held, up;
    bool operator==(const ButtonFrame&) const = default;
  };
  static ButtonFrame Mouse() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
  }
  static ButtonFrame Key(KeyCode k) { return {Input::GetKeyDown(k), Input::GetKey(k), Input::GetKeyUp(k)}; }
  static TouchPhase Phase(int i) { return Input::GetTouch(i).phase; }
};

TEST_F(InputTest, APressIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  InputFeed::PointerDown(100, 200);
  Frames(1);
  EXPECT_EQ(Mouse(), (ButtonFrame{true, true, false}));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
  EXPECT_TRUE(Input::anyKeyDown());
  Frames(1);
  EXPECT_EQ(Mouse(), (ButtonFrame{false, true, false}));
  EXPECT_FALSE(Input::anyKeyDown());
  InputFeed::PointerUp(120, 200);
  Frames(1);
  // The release frame reports up and no longer held, so held and up do not overlap.
  EXPECT_EQ(Mouse(), (ButtonFrame{false, false, true}));
  Frames(1);
  EXPECT_EQ(Mouse(), (ButtonFrame{false, false, false}));

  // A tap fed between two frames is seen whole: down in the first, up in the second.
  InputFeed::Tap(5, 6);
  InputFeed::PointerMove(50, 60);  // waits behind the release
  Frames(1);
  EXPECT_EQ(Mouse(), (ButtonFrame{true, true, false}));
  // The later move has not overtaken the release, so the press is still seen where it was made.
  EXPECT_EQ(Input::mousePosition(), Vector3(5, 6, 0));
  Frames(1);
  EXPECT_EQ(Mouse(), (ButtonFrame{false, false, true}));
  // The release and the move behind it are both taken in this frame, which leaves the queue empty.
  EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0));
  EXPECT_EQ(InputFeed::pending(), 0u);

  // The right button is a button of its own; the wheel counts for one frame.
  InputFeed::PointerDown(0, 0, 1);
  InputFeed::Wheel(2);
  InputFeed::Wheel(-0.5f);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // Wheel steps fed before the same frame add up: 2 - 0.5 = 1.5.
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1.5f));
  Frames(1);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2());
}

TEST_F(InputTest, KeysAndTypedTextBelongToTheFrameTheyArriveIn) {
  InputFeed::KeyDown(KeyCode::Escape);
  InputFeed::Text("ž1");
  Frames(1);
  EXPECT_EQ(Key(KeyCode::Escape), (ButtonFrame{true, true, false}));
  EXPECT_EQ(Input::inputString(), "ž1");
  InputFeed::KeyDown(KeyCode::Escape);  // a repeat while held is no new press
  Frames(1);
  EXPECT_EQ(Key(KeyCode::Escape), (ButtonFrame{false, true, false}));
  EXPECT_EQ(Input::inputString(), "");
  // Feeds a press and a release together; like the tap, they are spread over two frames.
  InputFeed::Key(KeyCode::Backspace);
  Frames(1);
  // Backspace also arrives as a character in the typed text, so a text field can handle it in
  // order with the letters.
  EXPECT_EQ(Input::inputString(), "\b");
  EXPECT_EQ(Key(KeyCode::Backspace), (ButtonFrame{true, true, false}));
  Frames(1);
  EXPECT_EQ(Key(KeyCode::Backspace), (ButtonFrame{false, false, true}));
  // Escape was never released, so it is still held and unaffected by the other key.
  EXPECT_EQ(Key(KeyCode::Escape), (ButtonFrame{false, true, false}));
}

TEST_F(InputTest, FingersGoThroughBeganMovedStationaryAndEnded) {
  InputFeed::TouchBegin(7, 10, 10);
  InputFeed::TouchMove(7, 30, 15);  // waits: a finger is seen down before it moves
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Phase(0), TouchPhase::Began);
  EXPECT_FALSE(Input::touchesFromMouse());
  Frames(1);
  EXPECT_EQ(Phase(0), TouchPhase::Moved);
  // The move from (10, 10) to (30, 15) gives (20, 5).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 5));
  InputFeed::TouchBegin(8, 500, 500);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  // Finger 7 had no event in this frame, so it turns stationary and its delta returns to zero.
  EXPECT_EQ(Phase(0), TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2());
  EXPECT_EQ(Phase(1), TouchPhase::Began);

  // Switching multi-touch off hides the second finger but does not end it: both are reported again
  // below, each with its own ending.
  Input::SetMultiTouchEnabled(false);
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 1);
  Input::SetMultiTouchEnabled(true);

  InputFeed::TouchEnd(7, 40, 15);
  InputFeed::TouchCancel(8);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Phase(0), TouchPhase::Ended);
  // The release carries a last movement, from (30, 15) to (40, 15), and an ended finger still
  // counts as a touch for this one frame.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
  EXPECT_EQ(Phase(1), TouchPhase::Canceled);
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  // No fingers are left, so the index is out of range; the call logs this and returns.
  Input::GetTouch(0);
  EXPECT_TRUE(LogBook::Contains("GetTouch(0)"));
}

TEST_F(InputTest, TheMouseStandsInAsFingerZeroWhenNoFingersAreFed) {
  std::vector<std::pair<TouchPhase, Vector2>> seen;
  // Records only frames with exactly one touch, so the six calls below yield four entries: the
  // first and last have no finger.
  auto frame = [&] {
    Frames(1);
    if (Input::touchCount() == 1) seen.push_back({Phase(0), Input::GetTouch(0).deltaPosition});
    EXPECT_LE(Input::touchCount(), 1);
  };
  InputFeed::PointerMove(1, 1);
  frame();  // no button: no finger
  InputFeed::PointerDown(10, 10);
  frame();
  frame();
  InputFeed::PointerMove(14, 13);
  frame();
  InputFeed::PointerUp(14, 13);
  frame();
  frame();
  // The move from (10, 10) to (14, 13) gives (4, 3), and the release at the same point adds no
  // movement.
  EXPECT_EQ(seen, (std::vector<std::pair<TouchPhase, Vector2>>{{TouchPhase::Began, {0, 0}},
                                                               {TouchPhase::Stationary, {0, 0}},
                                                               {TouchPhase::Moved, {4, 3}},
                                                               {TouchPhase::Ended, {0, 0}}}));
  InputFeed::PointerDown(10, 10);
  Frames(1);
  EXPECT_TRUE(Input::touchesFromMouse());
  // A real finger takes over from the mouse.
  InputFeed::TouchBegin(2, 300, 300);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_FALSE(Input::touchesFromMouse());
}

TEST_F(InputTest, KeyNamesFromScripts) {
  // Several spellings lead to one key, such as "esc" and "Escape" or "Return" and "Enter", while
  // unknown names give no value instead of a default key.
  struct Case {
    const char* name;
    std::optional<KeyCode> key;
  } cases[] = {{"A", KeyCode::A},           {"a", KeyCode::A},
               {"Z", KeyCode::Z},           {"Escape", KeyCode::Escape},
               {"esc", KeyCode::Escape},    {"Space", KeyCode::Space},
               {"F1", KeyCode::F1},         {"f12", KeyCode::F12},
               {"0", KeyCode::Alpha0},      {"Alpha9", KeyCode::Alpha9},
               {"Return", KeyCode::Return}, {"Enter", KeyCode::Return},
               {"+", KeyCode::Plus},        {"KeypadPlus", KeyCode::KeypadPlus},
               {"Up", KeyCode::UpArrow},    {"F13", std::nullopt},
               {"", std::nullopt},          {"AA", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseKeyName(c.name), c.key);
    if (c.key) {
      // An alias need not come back as written: "esc" parses to Escape, whose name is "Escape",
      // and that parses to the same key.
      EXPECT_EQ(ParseKeyName(KeyName(*c.key)), c.key);  // canonical names read back
    }
  }
  EXPECT_EQ(KeyName(KeyCode::Escape), "Escape");
  EXPECT_EQ(KeyName(KeyCode::Alpha3), "Alpha3");
}

}  // namespace
