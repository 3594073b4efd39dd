/*
 * Blends colours, converts them between gamma and linear space, and reads and writes them as
 * HTML-style text. Alpha takes part in blending and parsing, but the space conversions pass it
 * through and the text output drops it.
 */
#include "engine/math/color.h"

#include <cmath>
#include <cstdio>

#include "engine/math/mathf.h"

namespace engine {

// `t` is clamped, so 1.5 acts as 1 and the blend never overshoots.
Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The sRGB curve: a straight line near black, a power curve above it. Both thresholds mark the
// same point, as 0.04045 / 12.92 is about 0.0031308.
static float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
static float ToGamma(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f; }

Color Color::linear() const { return {ToLinear(r), ToLinear(g), ToLinear(b), a}; }
Color Color::gamma() const { return {ToGamma(r), ToGamma(g), ToGamma(b), a}; }

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool TryParseHtmlString(std::string_view text, Color& out) {
  struct Named {
    const char* name;
    Color color;
  };
  static const Named names[] = {{"red", Color::red()},     {"green", Color::green()}, {"blue", Color::blue()},
                                {"white", Color::white()}, {"black", Color::black()}, {"yellow", Color::yellow()},
                                {"grey", Color::gray()},   {"gray", Color::gray()},   {"clear", Color::clear()}};
  if (text.empty()) return false;
  if (text[0] != '#') {
    // Names must match exactly, so "Red" is refused.
    for (auto& n : names)
      if (text == n.name) {
        out = n.color;
        return true;
      }
    return false;
  }
  std::string_view hex = text.substr(1);
  for (char c : hex)
    if (HexDigit(c) < 0) return false;
  // Alpha stays 1 when the text gives only three channels.
  float v[4] = {1, 1, 1, 1};
  if (hex.size() == 3 || hex.size() == 4) {
    // A single digit counts as doubled: 8 gives 8 * 17 = 136, the same as "88".
    for (size_t i = 0; i < hex.size(); ++i) v[i] = float(HexDigit(hex[i]) * 17) / 255.0f;
  } else if (hex.size() == 6 || hex.size() == 8) {
    for (size_t i = 0; i < hex.size() / 2; ++i)
      v[i] = float(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.0f;
  } else {
    return false;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

std::string ToHtmlStringRGB(const Color& c) {
  // Clamping keeps each channel to two digits, and rounding goes to the nearest: 0.5 gives 127.5,
  // then 128, written "80".
  auto byte = [](float f) { return int(std::lround(Mathf::Clamp01(f) * 255.0f)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

}  // namespace engine
