#pragma once
// The game's SDL window with its OpenGL 3.3 core context.
#include <optional>
#include <string>

struct SDL_Window;

namespace app::desktop {

struct WindowSettings {
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and its context; returns an error text.
  std::optional<std::string> Open(const WindowSettings& settings);
  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

  // The size in pixels of what OpenGL draws into (larger than the window on high-density screens).
  void DrawableSize(int& width, int& height) const;
  // Shrunk to the task bar: the drawable size says nothing then.
  bool Minimised() const;
  // Drawable pixels per window coordinate, for mouse positions.
  float PixelScale() const;
  // The display's own size, for the resolution setting.
  bool DisplaySize(int& width, int& height) const;
  void SetFullscreen(bool on);
  void Swap();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace app::desktop
