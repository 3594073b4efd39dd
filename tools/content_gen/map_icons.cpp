#include "tools/content_gen/map_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <stb/stb_image_write.h>

namespace content {
namespace {

constexpr int kSize = 64;
constexpr int kSamples = 4;  // per pixel and axis

struct Rgba {
  double r, g, b, a;
};

// One filled shape in picture units (0..1, y down) and its colour; later layers paint over earlier.
struct Layer {
  Rgba colour;
  std::function<bool(double, double)> covers;
};

struct Box {
  double x0, y0, x1, y1;
  bool Holds(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  Box Grown(double by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

Rgba Hex(unsigned rgb) {
  return {double(rgb >> 16) / 255, double((rgb >> 8) & 0xFF) / 255, double(rgb & 0xFF) / 255, 1};
}

std::string Png(const std::vector<Layer>& layers) {
  std::vector<unsigned char> pixels(size_t(kSize) * kSize * 4);
  for (int py = 0; py < kSize; ++py)
    for (int px = 0; px < kSize; ++px) {
      double r = 0, g = 0, b = 0, a = 0;  // premultiplied sums over the samples
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = (px + (sx + 0.5) / kSamples) / kSize, y = (py + (sy + 0.5) / kSamples) / kSize;
          Rgba c{0, 0, 0, 0};
          for (const Layer& layer : layers)
            if (layer.covers(x, y)) c = layer.colour;
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      unsigned char* p = &pixels[(size_t(py) * kSize + size_t(px)) * 4];
      auto byte = [](double v) { return (unsigned char)std::lround(std::clamp(v, 0.0, 1.0) * 255); };
      p[0] = byte(a > 0 ? r / a : 0);
      p[1] = byte(a > 0 ? g / a : 0);
      p[2] = byte(a > 0 ? b / a : 0);
      p[3] = byte(a / (kSamples * kSamples));
    }
  std::string out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
      },
      &out, kSize, kSize, 4, pixels.data(), kSize * 4);
  return out;
}

bool InAny(const std::vector<Box>& boxes, double x, double y, double grow = 0) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Grown(grow).Holds(x, y); });
}

}  // namespace

std::string MapCastlePng() {
  // Two towers and a keep joined by a wall, each crowned with merlons, a gate and a pennant.
  std::vector<Box> stone = {
      {0.16, 0.50, 0.84, 0.92}, {0.06, 0.32, 0.32, 0.92}, {0.68, 0.32, 0.94, 0.92}, {0.38, 0.22, 0.62, 0.92}};
  for (double x : {0.06, 0.16, 0.26, 0.68, 0.78, 0.88}) stone.push_back({x, 0.24, x + 0.06, 0.32});
  for (double x : {0.38, 0.47, 0.56}) stone.push_back({x, 0.14, x + 0.06, 0.22});
  for (double x : {0.32, 0.62}) stone.push_back({x + 0.02, 0.44, x + 0.045, 0.50});
  const std::vector<Box> windows = {{0.15, 0.44, 0.22, 0.56}, {0.78, 0.44, 0.85, 0.56}, {0.47, 0.32, 0.53, 0.44}};
  const double outline = 0.035;
  auto gate = [](double x, double y) {
    const double dx = (x - 0.5) / 0.085;
    return y <= 0.92 && std::fabs(dx) <= 1 && (y >= 0.74 || std::hypot(dx, (y - 0.74) / 0.085) <= 1);
  };
  // A pole and a triangular flag pointing right; `inset` shrinks the flag to its red fill.
  auto pennant = [](double x, double y, double inset) {
    if (inset == 0 && x >= 0.49 && x <= 0.52 && y >= 0.02 && y <= 0.15) return true;
    const double along = (x - 0.52) / 0.15;
    return along >= 0 && along <= 1 && std::fabs(y - 0.06) <= 0.045 * (1 - along) - inset;
  };
  return Png({
      {Hex(0x2E241C), [&](double x, double y) { return InAny(stone, x, y, outline) || pennant(x, y, 0); }},
      {Hex(0x9E9282), [&](double x, double y) { return InAny(stone, x, y); }},
      // A lighter face on the left of each block, so the stone reads as lit from the left.
      {Hex(0xB9AE9F),
       [&](double x, double y) {
         return std::any_of(stone.begin(), stone.end(),
                            [&](const Box& b) { return b.Holds(x, y) && x < b.x0 + 0.35 * (b.x1 - b.x0); });
       }},
      {Hex(0x2E241C), [&](double x, double y) { return InAny(windows, x, y) || gate(x, y); }},
      {Hex(0xEC1854), [&](double x, double y) { return pennant(x, y, 0.012); }},
  });
}

std::string MapExclamationPng() {
  // A red disc with a white rim and a white "!" in it.
  auto disc = [](double r) { return [r](double x, double y) { return std::hypot(x - 0.5, y - 0.5) <= r; }; };
  auto mark = [](double x, double y) {
    const bool bar = y >= 0.17 && y <= 0.62 && std::fabs(x - 0.5) <= 0.075 - 0.03 * (y - 0.17) / 0.45;
    return bar || std::hypot(x - 0.5, y - 0.76) <= 0.075;
  };
  return Png({{Hex(0xFFFFFF), disc(0.49)}, {Hex(0xEC1854), disc(0.42)}, {Hex(0xFFFFFF), mark}});
}

}  // namespace content
