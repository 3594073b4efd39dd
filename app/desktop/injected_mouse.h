#pragma once
// The script's mouse commands as the window system's own mouse: the pointer is warped to the
// window pixel (origin top-left), and the window system reports the motion as it does a player's;
// the left button's press and release go on SDL's event queue as SDL queues a real button's. The
// game's event handling then takes them, with the rest of the window's events, before its next
// frame.
#include "app/headless/script.h"

struct SDL_Window;

namespace app::desktop {

void InjectMouse(SDL_Window* window, InputDriver::Mouse event, int x, int y);

}  // namespace app::desktop
