#include "app/desktop/fonts.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>

#include "engine/services/log.h"

namespace app::desktop {
namespace {

// Basic Latin through Latin Extended-A, and General Punctuation. ImGui keeps the pointer.
const ImWchar kGlyphRanges[] = {0x0020, 0x017F, 0x2000, 0x206F, 0};
// The windows' size first, then the label sizes.
constexpr float kSizes[] = {15, 12, 18, 24, 32, 44, 60, 80};

}  // namespace

void UiFonts::Load(const std::string& path) {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  fonts_.clear();
  if (!std::filesystem::is_regular_file(path)) {
    engine::LogWarning("No font at " + path + " (fonts-dejavu-core); labels use ImGui's own font");
    fonts_.push_back({13, atlas->AddFontDefault()});
    return;
  }
  for (float size : kSizes) {
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    if (ImFont* font = atlas->AddFontFromFileTTF(path.c_str(), size, &config, kGlyphRanges))
      fonts_.push_back({size, font});
  }
  if (fonts_.empty()) fonts_.push_back({13, atlas->AddFontDefault()});
  // The atlas is built later (with the first frame), so sort by the sizes asked for.
  std::sort(fonts_.begin(), fonts_.end(), [](const Sized& a, const Sized& b) { return a.pixels < b.pixels; });
}

ImFont* UiFonts::Nearest(float pixels) const {
  if (fonts_.empty()) return ImGui::GetFont();
  for (const Sized& f : fonts_)
    if (f.pixels >= pixels) return f.font;
  return fonts_.back().font;
}

}  // namespace app::desktop
