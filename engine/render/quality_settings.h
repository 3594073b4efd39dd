#pragma once
// Global drawing quality, as the settings panel changes it; the desktop renderer reads it.
#include <string>
#include <vector>

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };

class QualitySettings {
 public:
  static inline ShadowQuality shadows = ShadowQuality::All;
  // How far from the camera shadows are drawn, in world units.
  static inline float shadowDistance = 40;
  // Textures are drawn at full size (0) or halved this many times (1 is half).
  static inline int masterTextureLimit = 0;

  // The named quality levels, lowest first; choosing one applies its shadow and texture presets.
  static const std::vector<std::string>& names();
  static int GetQualityLevel() { return level_; }
  // Out-of-range levels are clamped to the nearest level.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);

  static void ResetForTests();

 private:
  static int level_;
};

}  // namespace engine
