#pragma once
// What the player does with the pointer, fingers and keys, as of the current frame. Screen
// positions are pixels with the origin at the bottom-left corner and y pointing up.
//
// The desktop app or the headless runner feeds events through InputFeed between frames; in the
// frame's Input phase they become current here (see Update). With no fingers fed, the mouse's
// left button stands in as finger 0, as on a phone played with one finger.
#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

class Input {
 public:
  // Mouse buttons 0 (left), 1 (right) and 2 (middle): pressed this frame, held, released this frame.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  // A pointer has reported itself (moved, pressed or released) since the start; before that
  // mousePosition() is no place on the screen.
  static bool mousePresent();
  // The wheel's movement this frame (y; positive away from the player).
  static Vector2 mouseScrollDelta();

  static int touchCount();
  // The touch at `index` (0 .. touchCount - 1); out of range gives an ended touch and logs an error.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  // True when the one touch reported is the mouse standing in for a finger.
  static bool touchesFromMouse();
  // The left mouse button is held or a finger is on the screen.
  static bool pointerHeld();
  // When false only the first finger is reported.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // The characters typed this frame, UTF-8; Backspace adds "\b" and Return adds "\n".
  static const std::string& inputString();
  // A key or mouse button went down this frame / is held.
  static bool anyKeyDown();
  static bool anyKey();

  // The frame's input step: last frame's presses and releases end, queued events become current.
  // The frame calls it; the UI's event system reads the result right after.
  static void Update();

  // Clears all state and the queue of fed events.
  static void ResetForTests();
};

}  // namespace engine
