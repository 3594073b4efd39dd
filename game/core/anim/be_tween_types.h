#pragma once
// What a tween animates, how it eases and how it loops. The numbers are fixed: scene data and
// callers may store them.
namespace game::UIAnimation {

enum class BETweenType {
  position = 0,
  rotation = 1,
  scale = 2,
  alpha = 3,
  color = 4,
  active = 5,
  anchoredPosition3D = 6,
  anchoredPosition = 7,
  size = 8,
};

enum class BETweenMethod {
  linear = 0,
  easeIn = 1,
  easeOut = 2,
  easeInOut = 3,
  easeOutIn = 4,
  easeInBack = 5,
  easeOutBack = 6,
};

// `mirror` runs as `pingpong`: out to the target and back to the start.
enum class BETweenLoop {
  normal = 0,
  pingpong = 1,
  mirror = 2,
};

}  // namespace game::UIAnimation
