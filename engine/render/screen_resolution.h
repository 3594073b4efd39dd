#pragma once
// Asking for another screen size (the "Half" / "Original" resolution setting). The request takes
// effect on `Screen` at once, so the next scene lays out for it; the desktop window reads the last
// request to resize itself.
#include <optional>

namespace engine {

struct ResolutionRequest {
  int width = 0, height = 0;
  bool fullScreen = false;
  int serial = 0;  // grows with every accepted request
};

// Sizes below 1 pixel are reported and ignored.
void SetScreenResolution(int width, int height, bool fullScreen);

class ScreenResolution {
 public:
  static std::optional<ResolutionRequest> lastRequest();
  // Forgets the requests and puts the screen and the display back to 1280 x 720, windowed.
  static void ResetForTests();
};

}  // namespace engine
