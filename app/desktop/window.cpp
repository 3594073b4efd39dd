/*
 * Opens an SDL window, gives it an OpenGL 3.3 core context and reports its size and state. Open
 * comes first, since the size, fullscreen and swap calls hand window_ straight to SDL. It leaves
 * the new context current on the calling thread, which is where drawing and Swap belong.
 */
#include "app/desktop/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace app::desktop {

// Open can fail with the window made but no context, so each handle is checked. The context goes
// before the window it was made for.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

std::optional<std::string> Window::Open(const WindowSettings& s) {
  // SDL reads these attributes while it creates the window and the context, so they are set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Redoubt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
  if (!window_) return std::string("cannot open a window: ") + SDL_GetError();
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return std::string("cannot get an OpenGL 3.3 core context: ") + SDL_GetError();
  SDL_GL_MakeCurrent(window_, context_);
  // epoxy gives the version as ten times the major number plus the minor, so 3.3 is 33. It asks
  // the current context, hence the call after SDL_GL_MakeCurrent.
  if (epoxy_gl_version() < 33) return "OpenGL 3.3 or later is needed";
  // Without vsync (a driver that refuses it) the loop still runs, paced by the frame clock alone.
  SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);
  return std::nullopt;
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

bool Window::Minimised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

float Window::PixelScale() const {
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // A window 1280 wide over 2560 drawable pixels gives 2.
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  // A minimised window may report no pixels at all: the scale then stays 1, never 0.
  return w > 0 && dw > 0 ? float(dw) / float(w) : 1.0f;
}

bool Window::DisplaySize(int& width, int& height) const {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) != 0) return false;
  width = mode.w;
  height = mode.h;
  return true;
}

void Window::SetFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace app::desktop
