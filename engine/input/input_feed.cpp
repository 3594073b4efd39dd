/*
 * Appends events to the queue that Input::Update later applies in order. Buttons, keys and fingers
 * are not checked here, and the current input does not change until an event is applied.
 */
#include "engine/input/input_feed.h"

#include "engine/input/input_state.h"

namespace engine {

using namespace input_detail;

namespace {

void Queue(EventKind kind, float x, float y, int code = 0) { S().queue.push_back({kind, x, y, code, {}}); }

}  // namespace

void InputFeed::PointerMove(float x, float y) { Queue(EventKind::PointerMove, x, y); }
void InputFeed::PointerDown(float x, float y, int button) { Queue(EventKind::PointerDown, x, y, button); }
void InputFeed::PointerUp(float x, float y, int button) { Queue(EventKind::PointerUp, x, y, button); }

void InputFeed::Tap(float x, float y) {
  PointerMove(x, y);
  PointerDown(x, y);
  PointerUp(x, y);
}

// The movement travels in y; several wheel events in one frame add up.
void InputFeed::Wheel(float dy) { Queue(EventKind::Wheel, 0, dy); }
void InputFeed::KeyDown(KeyCode key) { Queue(EventKind::KeyDown, 0, 0, int(key)); }
void InputFeed::KeyUp(KeyCode key) { Queue(EventKind::KeyUp, 0, 0, int(key)); }

void InputFeed::Key(KeyCode key) {
  KeyDown(key);
  KeyUp(key);
}

void InputFeed::Text(std::string_view utf8) {
  // The text is copied, so the caller's buffer may go away after the call.
  if (!utf8.empty()) S().queue.push_back({EventKind::Text, 0, 0, 0, std::string(utf8)});
}

void InputFeed::TouchBegin(int fingerId, float x, float y) { Queue(EventKind::TouchBegin, x, y, fingerId); }
void InputFeed::TouchMove(int fingerId, float x, float y) { Queue(EventKind::TouchMove, x, y, fingerId); }
void InputFeed::TouchEnd(int fingerId, float x, float y) { Queue(EventKind::TouchEnd, x, y, fingerId); }
void InputFeed::TouchCancel(int fingerId) { Queue(EventKind::TouchCancel, 0, 0, fingerId); }

// With an idle button and an empty queue, one Tap makes this 3, then 1 after the next frame and 0
// after the one following.
size_t InputFeed::pending() { return S().queue.size(); }

}  // namespace engine
