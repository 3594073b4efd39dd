#pragma once
// Breaks a label's text into lines that fit its width (at spaces where it can, inside a word that
// is too long on its own), keeping the line breaks the text has.
#include <string_view>
#include <vector>

struct ImFont;

namespace app::desktop {

struct TextLine {
  std::string_view text;
  float width = 0;  // in pixels at the size laid out
};

// `wrapWidth` <= 0 wraps nothing.
std::vector<TextLine> LayOutText(ImFont* font, float size, std::string_view text, float wrapWidth);

}  // namespace app::desktop
