/*
 * Picks a colour from a name alone: the first table word found in the lowercased name wins, and
 * otherwise a hash of the name chooses a hue for Muted. Nothing is stored, so equal names give
 * equal colours.
 */
#include "app/desktop/placeholder_color.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace app::desktop {
namespace {

struct NamedColor {
  const char* word;
  engine::Color color;
};

// Order decides when several words match: "red_green" gives green. Words match inside others too,
// so "hundred" gives red.
constexpr NamedColor kWords[] = {
    {"green", {0.22f, 0.58f, 0.36f}},  {"red", {0.72f, 0.22f, 0.24f}},   {"blue", {0.20f, 0.40f, 0.68f}},
    {"yellow", {0.80f, 0.64f, 0.16f}}, {"gold", {0.80f, 0.64f, 0.16f}},  {"orange", {0.86f, 0.46f, 0.16f}},
    {"purple", {0.46f, 0.30f, 0.62f}}, {"grey", {0.40f, 0.42f, 0.45f}},  {"gray", {0.40f, 0.42f, 0.45f}},
    {"white", {0.86f, 0.87f, 0.88f}},  {"black", {0.07f, 0.08f, 0.10f}},
};

// Hue 0..1 at a fixed low saturation and value: dark enough for white text.
engine::Color Muted(float hue) {
  // Channels stay between 0.34 * 0.65 = 0.221 and 0.34. Hue 0.5 gives sector 3 with f = 0, hence
  // {0.221, 0.34, 0.34}.
  const float s = 0.35f, v = 0.34f;
  float h = hue * 6;
  int sector = int(h) % 6;
  float f = h - std::floor(h);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

}  // namespace

engine::Color PlaceholderColor(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const NamedColor& w : kWords)
    if (lower.find(w.word) != std::string::npos) return w.color;
  uint32_t h = 2166136261u;
  for (char c : lower) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // The remainder is at most 359, which keeps the hue below 1.
  return Muted(float(h % 360u) / 360.0f);
}

}  // namespace app::desktop
