#include "app/desktop/injected_mouse.h"

#include <SDL.h>

namespace app::desktop {

void InjectMouse(SDL_Window* window, InputDriver::Mouse event, int x, int y) {
  if (event == InputDriver::Mouse::Move) {
    SDL_WarpMouseInWindow(window, x, y);
    // The motion the window system reports is queued now, before a press that follows it.
    SDL_PumpEvents();
    return;
  }
  SDL_Event e{};
  e.type = event == InputDriver::Mouse::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.timestamp = SDL_GetTicks();
  e.button.windowID = SDL_GetWindowID(window);
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = event == InputDriver::Mouse::Down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

}  // namespace app::desktop
