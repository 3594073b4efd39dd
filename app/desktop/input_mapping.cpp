/*
 * Translates SDL events into calls on the engine's static input feed. Handle remembers which
 * buttons and keys are down and the last pointer position, and passes on a press or release only
 * when it changes that state. ReleaseAll uses the same memory to end everything still held.
 */
#include "app/desktop/input_mapping.h"

#include <SDL.h>

#include "engine/input/input_feed.h"

namespace app::desktop {

using engine::KeyCode;

std::optional<KeyCode> InputMapping::KeyFor(int key) {
  // SDL's letter codes are consecutive, so SDLK_c becomes A + 2. This and the next two ranges rely
  // on the engine's enumerators being consecutive as well.
  if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_PLUS: return KeyCode::Plus;
    case SDLK_EQUALS: return KeyCode::Plus;  // the plus key without Shift on most layouts
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    default: return std::nullopt;
  }
}

void InputMapping::Handle(const SDL_Event& e, float pixelScale, int screenHeight) {
  auto toScreen = [&](int x, int y) {
    lastX_ = float(x) * pixelScale;
    // SDL's y grows downwards, the engine's upwards: with a height of 1080 and a scale of 2, y =
    // 100 becomes 1080 - 200 = 880.
    lastY_ = float(screenHeight) - float(y) * pixelScale;
  };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      toScreen(e.motion.x, e.motion.y);
      engine::InputFeed::PointerMove(lastX_, lastY_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL numbers the buttons left 1, middle 2, right 3; the engine left 0, right 1, middle 2.
      int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                   : e.button.button == SDL_BUTTON_RIGHT  ? 1
                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                          : -1;
      // Side buttons stop here, before -1 could index mouseHeld_.
      if (button < 0) break;
      toScreen(e.button.x, e.button.y);
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Drops a repeated press, and a release whose press was never recorded, such as one arriving
      // after ReleaseAll.
      if (down == mouseHeld_[button]) break;
      mouseHeld_[button] = down;
      if (down)
        engine::InputFeed::PointerDown(lastX_, lastY_, button);
      else
        engine::InputFeed::PointerUp(lastX_, lastY_, button);
      break;
    }
    case SDL_MOUSEWHEEL: {
      float dy = e.wheel.preciseY;
      // A flipped wheel reports opposite signs, so negating gives one direction for both settings.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      if (dy != 0) engine::InputFeed::Wheel(dy);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      std::optional<KeyCode> key = KeyFor(e.key.keysym.sym);
      if (!key) break;
      bool down = e.type == SDL_KEYDOWN;
      // State is kept per engine key, so Return and keypad Enter share a slot: while one is held
      // the other's press is dropped, and the first release of either ends the hold.
      bool& held = keysHeld_[int(*key)];
      if (down == held) break;
      held = down;
      if (down)
        engine::InputFeed::KeyDown(*key);
      else
        engine::InputFeed::KeyUp(*key);
      break;
    }
    case SDL_TEXTINPUT: engine::InputFeed::Text(e.text.text); break;
    default: break;
  }
}

void InputMapping::ReleaseAll() {
  for (int b = 0; b < 3; ++b)
    if (mouseHeld_[b]) {
      // Cleared so that a late real release is not sent twice. The pointer goes up where it was
      // last seen.
      mouseHeld_[b] = false;
      engine::InputFeed::PointerUp(lastX_, lastY_, b);
    }
  for (int k = 0; k < int(KeyCode::Count); ++k)
    if (keysHeld_[k]) {
      keysHeld_[k] = false;
      engine::InputFeed::KeyUp(KeyCode(k));
    }
}

}  // namespace app::desktop
