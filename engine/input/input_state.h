#pragma once
// The state Input reads and InputFeed writes; private to engine/input.
#include <array>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace engine::input_detail {

enum class EventKind {
  PointerMove,
  PointerDown,
  PointerUp,
  Wheel,
  KeyDown,
  KeyUp,
  Text,
  TouchBegin,
  TouchMove,
  TouchEnd,
  TouchCancel
};

struct FeedEvent {
  EventKind kind;
  float x = 0, y = 0;
  int code = 0;  // mouse button, key code or finger id
  std::string text;
};

struct Button {
  bool held = false, down = false, up = false;
  bool changedThisFrame() const { return down || up; }
};

struct State {
  std::vector<FeedEvent> queue;
  std::array<Button, int(KeyCode::Count)> keys{};
  std::array<Button, 3> mouse{};
  Vector2 mousePosition;
  bool mouseSeen = false;  // a pointer event came since the start
  Vector2 scroll;
  std::string typed;
  std::vector<Touch> fingers;   // fed touches, in the order they began
  std::vector<Touch> reported;  // what Input reports this frame
  bool fromMouse = false;
  bool multiTouch = true;
};

State& S();

}  // namespace engine::input_detail
