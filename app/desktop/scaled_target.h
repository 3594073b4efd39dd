#pragma once
// The world drawn at the screen resolution the settings ask for, inside the player's window: the
// share of the display's size the request names (the "Half" setting: two thirds) is the share of
// the window's pixels the world is drawn with, then stretched over the whole window. The window
// itself never changes its size or goes full screen for a request. Without a request, or at the
// display's own size, the world is drawn straight into the window.
namespace app::desktop {

// The size to draw the world at for a window of `width` x `height`; the window's own size when
// nothing smaller is asked for.
void ScaledDrawSize(int width, int height, int& drawWidth, int& drawHeight);

class ScaledTarget {
 public:
  ScaledTarget() = default;
  ~ScaledTarget();
  ScaledTarget(const ScaledTarget&) = delete;
  ScaledTarget& operator=(const ScaledTarget&) = delete;

  // Binds an off-screen frame buffer of that size (made or resized as needed).
  void Begin(int width, int height);
  unsigned framebuffer() const { return framebuffer_; }
  // Stretches what was drawn over the window's frame buffer, `width` x `height`, and binds it.
  void EndInto(int width, int height);

 private:
  void Release();
  unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace app::desktop
