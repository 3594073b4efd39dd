#pragma once
// RGBA colours with components in 0..1.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }

  static Color Lerp(const Color& a, const Color& b, float t);
  Color linear() const;  // gamma to linear
  Color gamma() const;   // linear to gamma
};

// Parses "#RGB", "#RRGGBB", "#RGBA" or "#RRGGBBAA" (and a few colour names). On failure
// returns false and leaves `out` unchanged.
bool TryParseHtmlString(std::string_view text, Color& out);
// "RRGGBB" in upper case.
std::string ToHtmlStringRGB(const Color& c);

}  // namespace engine
