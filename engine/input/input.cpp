/*
 * Turns queued input events into the state one frame sees. Update ends last frame's presses,
 * releases and touches, then applies events from the front of the queue until one clashes with a
 * change already made this frame; that one and those behind it stay queued. Last, it builds the
 * reported touches, from the fed fingers or, with none, from the left mouse button. The query
 * methods read this state without consuming it, so asking twice in a frame gives the same answer.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/input/input_state.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"

namespace engine {
namespace input_detail {

State& S() {
  static State* s = new State();
  return *s;
}

}  // namespace input_detail

using namespace input_detail;

namespace {

// Null for a button outside 0..2. Press and Release count null as applied, so an unknown button
// cannot block the queue.
Button* MouseButton(int button) { return button >= 0 && button < 3 ? &S().mouse[button] : nullptr; }
Button* KeyButton(int code) { return code > 0 && code < int(KeyCode::Count) ? &S().keys[code] : nullptr; }

// The pointer is good only until the finger list grows or shrinks.
Touch* FindFinger(int id) {
  for (Touch& t : S().fingers)
    if (t.fingerId == id) return &t;
  return nullptr;
}

// False means the event has to wait for the next frame. A press of a button held since an earlier
// frame is used up without setting `down`, so repeats do not look like new presses.
bool Press(Button* b) {
  if (!b) return true;
  if (b->changedThisFrame()) return false;
  if (!b->held) b->held = b->down = true;
  return true;
}

// A release without a press before it is used up without setting `up`.
bool Release(Button* b) {
  if (!b) return true;
  if (b->changedThisFrame()) return false;
  if (b->held) {
    b->held = false;
    b->up = true;
  }
  return true;
}

// Applies one queued event; false when it would undo a change already made this frame, so it
// (and everything queued after it) waits for the next frame.
bool Apply(const FeedEvent& e) {
  State& s = S();
  switch (e.kind) {
    case EventKind::PointerMove:
      s.mousePosition = {e.x, e.y};
      s.mouseSeen = true;
      return true;
    case EventKind::PointerDown:
      // Checked before the position is written: a press that has to wait must not move the pointer
      // early. Press makes the same check, but too late for that.
      if (Button* b = MouseButton(e.code); b && b->changedThisFrame()) return false;
      s.mousePosition = {e.x, e.y};
      s.mouseSeen = true;
      return Press(MouseButton(e.code));
    case EventKind::PointerUp:
      if (Button* b = MouseButton(e.code); b && b->changedThisFrame()) return false;
      s.mousePosition = {e.x, e.y};
      s.mouseSeen = true;
      return Release(MouseButton(e.code));
    case EventKind::Wheel: s.scroll.y += e.y; return true;
    case EventKind::KeyDown: {
      Button* b = KeyButton(e.code);
      // Read before Press sets it. Only a fresh press adds a character below, so a repeated
      // KeyDown of a held key types nothing.
      bool wasHeld = b && b->held;
      if (!Press(b)) return false;
      if (b && !wasHeld && KeyCode(e.code) == KeyCode::Backspace) s.typed += '\b';
      if (b && !wasHeld && KeyCode(e.code) == KeyCode::Return) s.typed += '\n';
      return true;
    }
    case EventKind::KeyUp: return Release(KeyButton(e.code));
    case EventKind::Text: s.typed += e.text; return true;
    case EventKind::TouchBegin: {
      Touch* t = FindFinger(e.code);
      // An id can begin again only after the next Update has erased its ended touch, so the new
      // begin waits.
      if (t && (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled))
        return false;
      if (t) return true;  // already down: a repeated begin is ignored
      s.fingers.push_back({e.code, {e.x, e.y}, {}, TouchPhase::Began, 1});
      return true;
    }
    case EventKind::TouchMove: {
      Touch* t = FindFinger(e.code);
      if (!t) return true;
      // The frame of the begin keeps its starting point and a zero delta; the move shows one frame
      // later.
      if (t->phase == TouchPhase::Began) return false;
      if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
      Vector2 p{e.x, e.y};
      // Moves within one frame add up: x going 10, 14, 20 gives a delta of 4 + 6 = 10.
      t->deltaPosition += p - t->position;
      t->position = p;
      t->phase = TouchPhase::Moved;
      return true;
    }
    case EventKind::TouchEnd:
    case EventKind::TouchCancel: {
      Touch* t = FindFinger(e.code);
      if (!t) return true;
      // An end needs a touch that has not changed this frame, so a Began or Moved phase is seen
      // for a frame before Ended replaces it.
      if (t->phase != TouchPhase::Stationary) return false;
      // A cancel brings no position, so the touch stays where it last was.
      if (e.kind == EventKind::TouchEnd) {
        Vector2 p{e.x, e.y};
        t->deltaPosition += p - t->position;
        t->position = p;
      }
      t->phase = e.kind == EventKind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    }
  }
  return true;
}

void BuildReportedTouches(Vector2 mouseBefore) {
  State& s = S();
  s.reported.clear();
  s.fromMouse = false;
  if (!s.fingers.empty()) {
    s.reported = s.fingers;
    // Fingers are kept in the order they began, so this leaves the earliest one still listed.
    if (!s.multiTouch) s.reported.resize(1);
    return;
  }
  const Button& left = s.mouse[0];
  if (!left.held && !left.up) return;
  Touch t;
  t.fingerId = 0;
  t.position = s.mousePosition;
  // The jump to the point of a press happened with no finger down, so it does not count as
  // movement.
  t.deltaPosition = left.down ? Vector2() : s.mousePosition - mouseBefore;
  // `down` and `up` cannot both be set here, because Press and Release refuse a button that
  // already changed this frame.
  if (left.down)
    t.phase = TouchPhase::Began;
  else if (left.up)
    t.phase = TouchPhase::Ended;
  else
    t.phase = t.deltaPosition == Vector2() ? TouchPhase::Stationary : TouchPhase::Moved;
  s.reported.push_back(t);
  s.fromMouse = true;
}

}  // namespace

void Input::Update() {
  State& s = S();
  for (Button& k : s.keys) k.down = k.up = false;
  for (Button& b : s.mouse) b.down = b.up = false;
  s.scroll = {};
  s.typed.clear();
  // Ended touches stayed for the one frame that reported them. They go before new events are
  // applied, which frees their ids.
  std::erase_if(s.fingers,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : s.fingers) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  Vector2 mouseBefore = s.mousePosition;
  size_t applied = 0;
  while (applied < s.queue.size() && Apply(s.queue[applied])) ++applied;
  // The event that was refused, if any, is now at the front and is tried first next frame.
  s.queue.erase(s.queue.begin(), s.queue.begin() + long(applied));
  BuildReportedTouches(mouseBefore);
}

bool Input::GetMouseButtonDown(int button) {
  const Button* b = MouseButton(button);
  return b && b->down;
}
bool Input::GetMouseButton(int button) {
  const Button* b = MouseButton(button);
  return b && b->held;
}
bool Input::GetMouseButtonUp(int button) {
  const Button* b = MouseButton(button);
  return b && b->up;
}
bool Input::mousePresent() { return S().mouseSeen; }
Vector3 Input::mousePosition() { return {S().mousePosition.x, S().mousePosition.y, 0}; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

int Input::touchCount() { return int(S().reported.size()); }

Touch Input::GetTouch(int index) {
  const auto& list = S().reported;
  if (index < 0 || index >= int(list.size())) {
    LogError("Input::GetTouch(" + std::to_string(index) + ") with " + std::to_string(list.size()) + " touches");
    Touch none;
    none.phase = TouchPhase::Ended;
    return none;
  }
  return list[index];
}

// Each Update rebuilds this list, so copy it to keep touches across frames.
const std::vector<Touch>& Input::touches() { return S().reported; }
bool Input::touchesFromMouse() { return S().fromMouse; }

bool Input::pointerHeld() {
  if (GetMouseButton(0)) return true;
  for (const Touch& t : touches())
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return true;
  return false;
}
bool Input::multiTouchEnabled() { return S().multiTouch; }
// Takes effect when the next Update rebuilds the reported touches.
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }

bool Input::GetKeyDown(KeyCode key) {
  const Button* b = KeyButton(int(key));
  return b && b->down;
}
bool Input::GetKey(KeyCode key) {
  const Button* b = KeyButton(int(key));
  return b && b->held;
}
bool Input::GetKeyUp(KeyCode key) {
  const Button* b = KeyButton(int(key));
  return b && b->up;
}
const std::string& Input::inputString() { return S().typed; }

bool Input::anyKeyDown() {
  auto down = [](const Button& b) { return b.down; };
  return std::any_of(S().keys.begin(), S().keys.end(), down) || std::any_of(S().mouse.begin(), S().mouse.end(), down);
}

bool Input::anyKey() {
  auto held = [](const Button& b) { return b.held; };
  return std::any_of(S().keys.begin(), S().keys.end(), held) || std::any_of(S().mouse.begin(), S().mouse.end(), held);
}

// Replaces the whole state, so held buttons, the last pointer position and the multi-touch setting
// go back to their defaults too.
void Input::ResetForTests() { S() = State(); }
REDOUBT_REGISTER_TEST_RESET(Input::ResetForTests);

}  // namespace engine
