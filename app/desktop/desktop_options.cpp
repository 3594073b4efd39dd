/*
 * Reads the arguments the shared parser did not recognise into DesktopOptions, stopping with an
 * error text at the first one that is unknown or malformed.
 */
#include "app/desktop/desktop_options.h"

#include <cstdio>

namespace app::desktop {

std::string DesktopUsage() {
  return "  --window WxH       the window's size (default 1280x720)\n"
         "  --fullscreen       fill the desktop\n"
         "  --screenshot FILE  render --frames N frames (default 1) on the fixed --dt, write the last as PNG\n";
}

std::optional<std::string> ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool hasValue = i + 1 < args.size();
    if (a == "--fullscreen") {
      out.fullscreen = true;
    } else if (a == "--window") {
      if (!hasValue) return "--window needs a size, e.g. 1280x720";
      const std::string& v = args[++i];
      int w = 0, h = 0;
      char tail = 0;
      // The extra %c catches trailing text: "1280x720" converts two items and passes, "1280x720p"
      // converts three and "1280" one, so both are refused. Each side must be from 64 to 16384.
      if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384)
        return "--window needs a size such as 1280x720, not \"" + v + "\"";
      out.windowWidth = w;
      out.windowHeight = h;
    } else if (a == "--screenshot") {
      if (!hasValue) return "--screenshot needs a file";
      out.screenshotFile = args[++i];
    } else {
      // No parser follows this one, so a leftover argument is an error.
      return "unknown option " + a;
    }
  }
  return std::nullopt;
}

}  // namespace app::desktop
