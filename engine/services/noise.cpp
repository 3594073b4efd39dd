#include "engine/services/noise.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

// A fixed shuffle of 0..255, repeated once so that corner look-ups need no wrap.
std::array<uint8_t, 512> MakePermutation() {
  std::array<uint8_t, 512> table{};
  for (int i = 0; i < 256; ++i) table[size_t(i)] = uint8_t(i);
  uint32_t state = 0x2545F491u;
  for (int i = 255; i > 0; --i) {
    state = state * 1664525u + 1013904223u;
    int j = int((uint64_t(state) * uint64_t(i + 1)) >> 32);
    std::swap(table[size_t(i)], table[size_t(j)]);
  }
  for (int i = 0; i < 256; ++i) table[size_t(256 + i)] = table[size_t(i)];
  return table;
}

const std::array<uint8_t, 512>& Permutation() {
  static const std::array<uint8_t, 512> table = MakePermutation();
  return table;
}

// 5t^3 - 15t^4 + 6t^5: flat at both ends, so the noise has no creases at cell borders.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Eight unit gradients, four along the axes and four diagonals.
float Gradient(int hash, float x, float y) {
  constexpr float d = 0.70710678f;
  switch (hash & 7) {
    case 0: return x;
    case 1: return -x;
    case 2: return y;
    case 3: return -y;
    case 4: return (x + y) * d;
    case 5: return (x - y) * d;
    case 6: return (-x + y) * d;
    default: return (-x - y) * d;
  }
}

// The lattice coordinate of a cell, wrapped to 0..255 without integer overflow for huge inputs.
int Cell(float floored) {
  float wrapped = std::fmod(floored, 256.0f);
  if (wrapped < 0) wrapped += 256.0f;
  return int(wrapped) & 255;
}

}  // namespace

float PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  float fx = std::floor(x), fy = std::floor(y);
  int ix = Cell(fx), iy = Cell(fy);
  x -= fx;
  y -= fy;
  const auto& p = Permutation();
  int aa = p[size_t(p[size_t(ix)] + iy)], ab = p[size_t(p[size_t(ix)] + iy + 1)];
  int ba = p[size_t(p[size_t(ix + 1)] + iy)], bb = p[size_t(p[size_t(ix + 1)] + iy + 1)];
  float u = Fade(x), v = Fade(y);
  float bottom = Lerp(Gradient(aa, x, y), Gradient(ba, x - 1, y), u);
  float top = Lerp(Gradient(ab, x, y - 1), Gradient(bb, x - 1, y - 1), u);
  // Unit gradients keep the raw value within +-sqrt(1/2); scale that to [0, 1].
  float n = Lerp(bottom, top, v) * 1.41421356f;
  return std::fmin(1.0f, std::fmax(0.0f, (n + 1.0f) * 0.5f));
}

}  // namespace engine
