#pragma once
// What the desktop screenshot tests share: the game run under a virtual X server at 1280 x 720,
// and the picture it wrote, read back for counting pixels.
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace desktop_shot {

// Skips the calling test (check IsSkipped() after it) unless the desktop game was built and
// xvfb-run is there; picks SDL's silent sound driver and, under the sanitizer, no leak report.
void RequireDesktopGame();
// The command line that runs the desktop game with `args` under xvfb-run, killed after
// `timeoutSeconds` (for a game driven through its standard input and output); the virtual screen
// is `screen` ("WxH") large, room enough for the window asked for.
std::vector<std::string> DesktopGameCommand(const std::vector<std::string>& args, int timeoutSeconds,
                                            const std::string& screen = "1280x720");
// Runs the desktop game with `args` under xvfb-run in `workDir`, killed after `timeoutSeconds`.
testing_support::ProcessResult RunDesktopGame(const std::vector<std::string>& args, const std::string& workDir,
                                              int timeoutSeconds = 120, const std::string& screen = "1280x720");
// With REDOUBT_KEEP_SCREENSHOTS set to a folder, copies the picture there under `name`.
void KeepCopy(const std::string& png, const std::string& name);

// A PNG read as rows of RGB, from the top.
struct Picture {
  int width = 0, height = 0;
  unsigned char* rgb = nullptr;
  Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture();
  // False when the file cannot be read as a picture.
  bool Load(const std::string& png);
  // Pixels in [x0, x1) x [y0, y1) for which `match(r, g, b)` holds.
  template <class Match>
  int Count(int x0, int y0, int x1, int y1, Match match) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char* p = rgb + (size_t(y) * size_t(width) + size_t(x)) * 3;
        n += match(int(p[0]), int(p[1]), int(p[2])) ? 1 : 0;
      }
    return n;
  }
};

}  // namespace desktop_shot
