/*
 * Ties Dear ImGui to the window through its SDL and OpenGL 3 backends. Init creates the context
 * and must succeed before events or frames are handled. ProcessEvent feeds input in, and
 * BeginFrame and EndFrame bracket the drawing of one frame.
 */
#include "app/desktop/imgui_layer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui/backends/imgui_impl_opengl3.h>
#include <imgui/backends/imgui_impl_sdl.h>

#include "app/desktop/window.h"

namespace app::desktop {

ImGuiLayer::~ImGuiLayer() {
  if (!started_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool ImGuiLayer::Init(Window& window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Window positions are not worth a file in the player's working folder.
  io.IniFilename = nullptr;
  ImGui::StyleColorsDark();
  fonts_.Load();
  if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext())) return false;
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) return false;
  started_ = true;
  return true;
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
  // ImGui sees the event whatever the result, so its own state stays current even when the game
  // takes the event too.
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;
  }
}

void ImGuiLayer::BeginFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void ImGuiLayer::EndFrame(bool draw) {
  // Render also closes the frame opened by NewFrame, so it runs even when nothing is to be shown.
  ImGui::Render();
  if (draw) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace app::desktop
