#pragma once
// The Dear ImGui context on the game's window: its SDL input, its OpenGL drawing and the fonts.
// Each frame: BeginFrame, draw into the lists (the game's UI, the panels), EndFrame.
#include "app/desktop/fonts.h"

union SDL_Event;

namespace app::desktop {

class Window;

class ImGuiLayer {
 public:
  ImGuiLayer() = default;
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  bool Init(Window& window);
  // Hands an event to ImGui; true when an ImGui window took it (the game should not see it).
  bool ProcessEvent(const SDL_Event& event);
  void BeginFrame();
  // Ends the frame (its windows take input from the next frame on) and, when `draw`, renders what
  // was drawn this frame onto the current frame buffer.
  void EndFrame(bool draw = true);
  const UiFonts& fonts() const { return fonts_; }

 private:
  UiFonts fonts_;
  bool started_ = false;
};

}  // namespace app::desktop
