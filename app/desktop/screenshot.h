#pragma once
// Writes what was drawn into the current frame buffer to a PNG file.
#include <optional>
#include <string>

namespace app::desktop {

// Reads `width` x `height` pixels of the back buffer; returns an error text.
std::optional<std::string> WriteScreenshot(const std::string& file, int width, int height);

}  // namespace app::desktop
