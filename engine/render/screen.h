#pragma once
// The size of the game's screen (the window, or the headless runner's virtual screen).
namespace engine {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static void SetSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }
  // The display's own size, for the resolution setting; the desktop window reports the monitor.
  // Without one (the headless runner, tests) it is the screen's own start size, so asking for the
  // display's size changes nothing there.
  static int nativeWidth() { return nativeWidth_; }
  static int nativeHeight() { return nativeHeight_; }
  static void SetNativeSize(int w, int h) {
    nativeWidth_ = w;
    nativeHeight_ = h;
  }
  static bool fullScreen;
  static float dpi() { return 96.0f; }

 private:
  static inline int width_ = 1280, height_ = 720;
  static inline int nativeWidth_ = 1280, nativeHeight_ = 720;
};

inline bool Screen::fullScreen = false;

}  // namespace engine
