#include "app/desktop/desktop_game.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/desktop/audio_mixer.h"
#include "app/desktop/imgui_layer.h"
#include "app/desktop/injected_mouse.h"
#include "app/desktop/input_mapping.h"
#include "app/desktop/panels.h"
#include "app/desktop/scene_renderer.h"
#include "app/desktop/screenshot.h"
#include "app/desktop/textures.h"
#include "app/desktop/tutorial_arrows.h"
#include "app/desktop/ui_painter.h"
#include "app/desktop/window.h"
#include "app/headless/dump.h"
#include "app/headless/script.h"
#include "engine/frame/runtime.h"
#include "engine/input/input_feed.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/application.h"
#include "engine/services/http.h"
#include "engine/services/log.h"

namespace app::desktop {
namespace {

// The longest step a slow frame may take, so a stall (a drag of the window, a breakpoint) does
// not throw the game's timers forward in one jump.
constexpr float kMaxFrameSeconds = 0.1f;
// Without vsync, frames are spaced at least this far apart.
constexpr double kMinFrameSeconds = 1.0 / 144.0;

}  // namespace

// Declared in the order they must be made; destroyed in reverse, the window (and with it the
// OpenGL context) last.
struct DesktopGame::Parts {
  Window window;
  ImGuiLayer imgui;
  std::unique_ptr<Textures> textures;
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<UiPainter> ui;
  AudioMixer audio;
  InputMapping input;
  uint64_t lastCounter = 0;
};

DesktopGame::DesktopGame(BootOptions boot, DesktopOptions desktop)
    : boot_(std::move(boot)), desktop_(std::move(desktop)) {}

DesktopGame::~DesktopGame() {
  if (drawHook_) engine::Runtime::RemoveHook(drawHook_);
  parts_.reset();
  SDL_Quit();
}

std::optional<std::string> DesktopGame::Start() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::string("cannot start SDL: ") + SDL_GetError();
  parts_ = std::make_unique<Parts>();
  WindowSettings ws{desktop_.windowWidth, desktop_.windowHeight, desktop_.fullscreen, true, !screenshotMode()};
  if (auto error = parts_->window.Open(ws)) return error;
  if (!parts_->imgui.Init(parts_->window)) return "cannot set up Dear ImGui on the window";

  // The engine sees the window's size before the first scene wakes up.
  FollowWindowSize();
  int dw = 0, dh = 0;
  if (parts_->window.DisplaySize(dw, dh)) engine::Screen::SetNativeSize(dw, dh);
  windowFullscreen_ = desktop_.fullscreen;
  engine::Screen::fullScreen = windowFullscreen_;
  // Pages open in the browser, except in a screenshot run, which should touch nothing else.
  engine::Application::SetOpenUrlEnabled(!screenshotMode());

  if (auto error = Boot(boot_)) return error;

  parts_->textures = std::make_unique<Textures>(engine::SceneLoader::assetsRoot());
  parts_->scene = std::make_unique<SceneRenderer>(*parts_->textures);
  if (auto error = parts_->scene->Init()) return error;
  parts_->ui = std::make_unique<UiPainter>(*parts_->textures, parts_->imgui.fonts());
  parts_->audio.Open();
  drawHook_ = engine::Runtime::AddHook(engine::FramePhase::Draw, [this] { DrawFrame(); });
  return std::nullopt;
}

void DesktopGame::FollowWindowSize() {
  // A minimised window keeps the layout of its last size, so the panels are as they were when it
  // comes back; a window shrunk to a pixel is laid out for that pixel (the scaler copes).
  engine::Screen::fullScreen = windowFullscreen_;
  if (parts_->window.Minimised()) return;
  int w = 0, h = 0;
  parts_->window.DrawableSize(w, h);
  if (w != engine::Screen::width() || h != engine::Screen::height()) engine::Screen::SetSize(w, h);
}

void DesktopGame::HandleEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      closed_ = true;
      continue;
    }
    // A screenshot run ignores focus changes, so a window manager cannot pause it part-way.
    if (e.type == SDL_WINDOWEVENT && !screenshotMode()) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine::Runtime::SetFocus(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        parts_->input.ReleaseAll();
        engine::Runtime::SetFocus(false);
      }
    }
    // Alt+Enter switches between a window and the full screen.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) && !e.key.repeat) {
      windowFullscreen_ = !windowFullscreen_;
      engine::Screen::fullScreen = windowFullscreen_;
      parts_->window.SetFullscreen(windowFullscreen_);
      continue;
    }
    bool taken = parts_->imgui.ProcessEvent(e);
    // A release always reaches the game if the game saw the press.
    if (!taken || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_KEYUP)
      parts_->input.Handle(e, parts_->window.PixelScale(), engine::Screen::height());
  }
}

void DesktopGame::DrawFrame() {
  // A script's frames are never shown, so they only run the UI's own frame, whose panels take
  // clicks; the scene and the canvases are drawn from the first frame after the script.
  const bool draw = !scriptRunning_;
  // The frame laid the canvases out in the step before this one.
  int w = engine::Screen::width(), h = engine::Screen::height();
  if (draw) parts_->scene->Draw(w, h);
  parts_->imgui.BeginFrame();
  if (draw) {
    parts_->ui->Paint(ImGui::GetBackgroundDrawList(), 1.0f / parts_->window.PixelScale());
    PaintTutorialArrows(ImGui::GetBackgroundDrawList(), 1.0f / parts_->window.PixelScale());
  }
  DrawPanels();
  glViewport(0, 0, w, h);
  parts_->imgui.EndFrame(draw);
}

float DesktopGame::NextFrameTime() {
  if (screenshotMode()) return boot_.dt;
  const double frequency = double(SDL_GetPerformanceFrequency());
  uint64_t now = SDL_GetPerformanceCounter();
  if (parts_->lastCounter == 0) {
    parts_->lastCounter = now;
    return boot_.dt;
  }
  double seconds = double(now - parts_->lastCounter) / frequency;
  if (SDL_GL_GetSwapInterval() == 0 && seconds < kMinFrameSeconds) {
    SDL_Delay(Uint32((kMinFrameSeconds - seconds) * 1000));
    now = SDL_GetPerformanceCounter();
    seconds = double(now - parts_->lastCounter) / frequency;
  }
  parts_->lastCounter = now;
  return float(std::clamp(seconds, 0.0, double(kMaxFrameSeconds)));
}

int DesktopGame::Run() {
  int rc = 0;
  bool quit = false;
  if (!boot_.scriptFile.empty()) {
    // A script drives its own frames first (not drawn, not shown); the window then goes on.
    Script script(boot_.dt);
    // Clicks, taps, drags and holds reach the game as the mouse does, as one finger, and clicks as
    // the headless runner's do, so a script can open menus for a screenshot.
    UseEngineInput(script);
    // Taps reach the touch camera as the mouse's one finger would, so a script can pick a building.
    Driver().tap = [](float x, float y) { engine::InputFeed::Tap(x, y); };
    // The mouse commands are the window's own mouse events, taken with the others before each of
    // the script's frames, as the window's loop below takes a player's.
    Driver().mouse = [this](InputDriver::Mouse event, float x, float y) {
      InjectMouse(parts_->window.sdlWindow(), event, int(std::lround(x)), int(std::lround(y)));
    };
    script.SetBeforeFrame([this] {
      HandleEvents();
      FollowWindowSize();
    });
    scriptRunning_ = true;
    rc = script.RunFile(boot_.scriptFile);
    scriptRunning_ = false;
    quit = rc != 0 || script.quitRequested();
  }
  int frames = boot_.frames;
  if (screenshotMode() && frames <= 0) frames = 1;
  for (int frame = 0; !quit && (frames <= 0 || frame < frames); ++frame) {
    HandleEvents();
    if (closed_) break;
    FollowWindowSize();
    engine::Runtime::Frame(NextFrameTime());
    parts_->audio.Sync();
    quit = engine::Application::quitRequested();
    // The frame a screenshot is taken of stays in the back buffer, unshown.
    bool last = quit || (frames > 0 && frame + 1 == frames);
    if (!(last && screenshotMode())) parts_->window.Swap();
  }
  if (screenshotMode() && rc == 0 && !closed_) {
    if (auto error = WriteScreenshot(desktop_.screenshotFile, engine::Screen::width(), engine::Screen::height())) {
      std::fprintf(stderr, "redoubt: %s\n", error->c_str());
      rc = 1;
    }
  }
  engine::Runtime::Quit();
  if (!boot_.dumpFile.empty() && !WriteDump(boot_.dumpFile)) {
    std::fprintf(stderr, "redoubt: cannot write %s\n", boot_.dumpFile.c_str());
    rc = rc ? rc : 1;
  }
  engine::Http::Shutdown();
  return rc;
}

}  // namespace app::desktop
