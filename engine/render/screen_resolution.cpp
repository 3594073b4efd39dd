/*
 * Applies a requested screen size to Screen at once and remembers the request with a number, so a
 * reader of lastRequest can tell a new request from one it has handled, even at the same size.
 */
#include "engine/render/screen_resolution.h"

#include <string>

#include "engine/render/screen.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"

namespace engine {
namespace {

std::optional<ResolutionRequest>& Last() {
  static std::optional<ResolutionRequest> last;
  return last;
}

}  // namespace

void SetScreenResolution(int width, int height, bool fullScreen) {
  if (width < 1 || height < 1) {
    LogWarning("Ignored a screen resolution of " + std::to_string(width) + " x " + std::to_string(height));
    return;
  }
  // The first accepted request gets 1; a refused one returns above and leaves the last request
  // untouched.
  int serial = Last() ? Last()->serial + 1 : 1;
  Last() = ResolutionRequest{width, height, fullScreen, serial};
  Screen::SetSize(width, height);
  Screen::fullScreen = fullScreen;
}

std::optional<ResolutionRequest> ScreenResolution::lastRequest() { return Last(); }

void ScreenResolution::ResetForTests() {
  Last().reset();
  Screen::SetSize(1280, 720);
  Screen::SetNativeSize(1280, 720);
  Screen::fullScreen = false;
}
REDOUBT_REGISTER_TEST_RESET(ScreenResolution::ResetForTests);

}  // namespace engine
