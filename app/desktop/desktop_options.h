#pragma once
// The options only the desktop game has, beside the shared ones of app/common/boot.h.
#include <optional>
#include <string>
#include <vector>

namespace app::desktop {

struct DesktopOptions {
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  // Renders the given number of frames (--frames) on the fixed --dt, writes the last one here as
  // a PNG and exits.
  std::string screenshotFile;
};

// Reads the options the shared parser handed back as unknown. Returns an error text.
std::optional<std::string> ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out);
std::string DesktopUsage();

}  // namespace app::desktop
