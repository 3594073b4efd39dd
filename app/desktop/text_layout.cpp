/*
 * Splits the text at each '\n' into paragraphs, cuts each paragraph with ImGui's word wrapper
 * until it is used up, and measures each piece after its trailing spaces are dropped. The returned
 * lines are views into the caller's text, so that text must outlive them.
 */
#include "app/desktop/text_layout.h"

#include <imgui.h>

#include <algorithm>

#include "engine/services/utf8.h"

namespace app::desktop {
namespace {

float Width(ImFont* font, float size, std::string_view s) {
  return font->CalcTextSizeA(size, 1e9f, 0, s.data(), s.data() + s.size()).x;
}

std::string_view TrimEnd(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<TextLine> LayOutText(ImFont* font, float size, std::string_view text, float wrapWidth) {
  std::vector<TextLine> lines;
  const float scale = size / font->FontSize;
  size_t start = 0;
  // The `<=` lets empty text, or text ending in '\n', still give a last empty line: "a\n" becomes
  // "a" and "".
  while (start <= text.size()) {
    size_t newline = text.find('\n', start);
    std::string_view paragraph = text.substr(start, newline == std::string_view::npos ? text.npos : newline - start);
    const char* p = paragraph.data();
    const char* end = p + paragraph.size();
    if (wrapWidth <= 0 || p == end) {
      std::string_view line = TrimEnd(paragraph);
      lines.push_back({line, Width(font, size, line)});
    } else {
      while (p < end) {
        const char* cut = font->CalcWordWrapPositionA(scale, p, end, wrapWidth);
        if (cut <= p) {
          // A single letter wider than the label: give it a line of its own, whole.
          cut = p + std::max<size_t>(1, engine::Utf8::SequenceLength(std::string_view(p, size_t(end - p))));
        }
        std::string_view line = TrimEnd(std::string_view(p, size_t(cut - p)));
        lines.push_back({line, Width(font, size, line)});
        // Spaces at a break belong to neither line, so the next one starts at its first visible
        // letter.
        p = cut;
        while (p < end && *p == ' ') ++p;
      }
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return lines;
}

}  // namespace app::desktop
