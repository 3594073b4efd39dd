#pragma once
// Events from the window or the script, queued until the next frame's Input phase. Positions
// are screen pixels with the origin at the bottom-left corner (the app flips the window's y).
//
// A press and a release of the same button, key or finger queued before one frame are spread
// over two frames (the release waits), so the game sees both; later events wait behind it.
#include <cstddef>
#include <string_view>

#include "engine/input/key_code.h"

namespace engine {

class InputFeed {
 public:
  static void PointerMove(float x, float y);
  static void PointerDown(float x, float y, int button = 0);
  static void PointerUp(float x, float y, int button = 0);
  // A press and release at one point: seen over two frames.
  static void Tap(float x, float y);
  static void Wheel(float dy);

  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  // A press and release of the key: seen over two frames.
  static void Key(KeyCode key);
  // Typed characters, UTF-8.
  static void Text(std::string_view utf8);

  static void TouchBegin(int fingerId, float x, float y);
  static void TouchMove(int fingerId, float x, float y);
  static void TouchEnd(int fingerId, float x, float y);
  static void TouchCancel(int fingerId);

  // Events still waiting for a frame.
  static size_t pending();
};

}  // namespace engine
