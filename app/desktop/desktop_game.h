#pragma once
// The desktop game: the window, the engine's frames paced by the real clock (or a fixed step for
// screenshots), the scene and UI drawn in the frame's Draw phase, input fed in and sound played.
#include <memory>
#include <optional>
#include <string>

#include "app/common/boot.h"
#include "app/desktop/desktop_options.h"

namespace app::desktop {

class DesktopGame {
 public:
  DesktopGame(BootOptions boot, DesktopOptions desktop);
  ~DesktopGame();
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  // Opens the window, sets up drawing and sound, boots the engine. Returns an error text.
  std::optional<std::string> Start();
  // Runs until the window closes, the game quits or the frames asked for are done; then sends the
  // quit calls. Returns the exit code.
  int Run();

 private:
  struct Parts;
  void HandleEvents();
  void FollowWindowSize();
  void DrawFrame();
  float NextFrameTime();

  BootOptions boot_;
  DesktopOptions desktop_;
  std::unique_ptr<Parts> parts_;
  int drawHook_ = 0;
  bool closed_ = false;
  bool scriptRunning_ = false;
  // Whether the window is full screen: only Alt+Enter changes it, never a resolution request.
  bool windowFullscreen_ = false;
  bool screenshotMode() const { return !desktop_.screenshotFile.empty(); }
};

}  // namespace app::desktop
