#pragma once
// Turns the window's mouse, wheel, key and text events into the engine's input feed: the left
// button is the primary pointer (and so finger 0), the wheel is the pinch, Escape is the back key.
// Window positions become engine screen pixels (origin bottom-left).
#include <optional>

#include "engine/input/key_code.h"

union SDL_Event;

namespace app::desktop {

class InputMapping {
 public:
  // `pixelScale`: drawable pixels per window coordinate; `screenHeight`: in pixels.
  void Handle(const SDL_Event& event, float pixelScale, int screenHeight);
  // Releases whatever is held (the window lost focus, so the releases would never come).
  void ReleaseAll();

  static std::optional<engine::KeyCode> KeyFor(int sdlKeycode);

 private:
  bool mouseHeld_[3] = {false, false, false};
  float lastX_ = 0, lastY_ = 0;
  bool keysHeld_[int(engine::KeyCode::Count)] = {};
};

}  // namespace app::desktop
