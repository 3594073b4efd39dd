#pragma once
// DejaVu Sans rasterised at a few sizes into Dear ImGui's font atlas, with the Latin Extended-A
// letters (Czech) and the general punctuation block (dashes, the ellipsis). Labels pick the
// nearest size and draw at their exact size.
#include <string>
#include <vector>

struct ImFont;

namespace app::desktop {

class UiFonts {
 public:
  static constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // Adds the sizes to the current ImGui context's atlas; the first becomes the windows' font.
  // Without the file ImGui's built-in font (ASCII only) stands in, with a warning.
  void Load(const std::string& path = kDejaVuSans);
  // The smallest size at least `pixels` high (scaling down looks better than up), else the largest.
  ImFont* Nearest(float pixels) const;

 private:
  struct Sized {
    float pixels;
    ImFont* font;
  };
  std::vector<Sized> fonts_;  // rising sizes
};

}  // namespace app::desktop
