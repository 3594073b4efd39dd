#include "tools/content_gen/map_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "tools/content_gen/picture.h"

namespace content {
namespace {

constexpr int kSize = 64;
constexpr int kSamples = 4;  // per pixel and axis

// One filled shape in picture units and its colour; later layers paint over earlier.
struct Layer {
  Rgba colour;
  std::function<bool(double, double)> covers;
};

struct Box {
  double x0, y0, x1, y1;
  bool Holds(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  Box Grown(double by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

std::string Png(const std::vector<Layer>& layers) {
  return SupersampledPng(kSize, kSamples, [&](double x, double y) {
    Rgba c{0, 0, 0, 0};
    for (const Layer& layer : layers)
      if (layer.covers(x, y)) c = layer.colour;
    return c;
  });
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

std::string MapFlagPng() {
  // A pole on a small mound with a green banner waving to the right: the territory is the player's.
  auto pole = [](double x, double y) { return x >= 0.22 && x <= 0.29 && y >= 0.08 && y <= 0.86; };
  auto knob = [](double x, double y) { return std::hypot(x - 0.255, y - 0.08) <= 0.06; };
  auto mound = [](double x, double y) { return y <= 0.94 && std::hypot((x - 0.255) / 0.22, (y - 0.94) / 0.1) <= 1; };
  // The banner's edges follow one sine wave, so it reads as cloth in the wind.
  auto banner = [](double inset) {
    return [inset](double x, double y) {
      const double wave = 0.04 * std::sin((x - 0.29) * 9.0);
      return x >= 0.29 - inset && x <= 0.88 - inset && y >= 0.14 + wave + inset && y <= 0.52 + wave - inset;
    };
  };
  const Rgba dark = Hex(0x1E2A38);
  return Png({
      {dark, [&](double x, double y) { return banner(-0.035)(x, y) || mound(x, y); }},
      {dark,
       [&](double x, double y) {
         return Box{0.185, 0.05, 0.325, 0.89}.Holds(x, y) || knob(x, y);
       }},
      {Hex(0x2F9E6E), banner(0)},
      {Hex(0x6DD4A2),
       [&](double x, double y) { return banner(0)(x, y) && y < 0.30 + 0.04 * std::sin((x - 0.29) * 9.0); }},
      {Hex(0xD8D2C4), [&](double x, double y) { return pole(x, y) || std::hypot(x - 0.255, y - 0.08) <= 0.035; }},
      {Hex(0x8A6A48), [&](double x, double y) { return mound(x, y) && !pole(x, y); }},
  });
}

std::string MapHomePng() {
  // A house with a red roof, a chimney, a door and a window: the player's home territory.
  auto roof = [](double inset) {
    return [inset](double x, double y) {
      const double half = (y - 0.10) * 0.95;  // the roof widens downward from its ridge
      return y >= 0.10 + inset && y <= 0.50 - inset && std::fabs(x - 0.5) <= half - inset;
    };
  };
  const Box walls{0.18, 0.46, 0.82, 0.92}, chimney{0.64, 0.14, 0.74, 0.36}, door{0.42, 0.64, 0.58, 0.92},
      window{0.25, 0.56, 0.37, 0.70}, window2{0.63, 0.56, 0.75, 0.70};
  const Rgba dark = Hex(0x1E2A38);
  return Png({
      {dark,
       [&](double x, double y) {
         return roof(-0.04)(x, y) || walls.Grown(0.035).Holds(x, y) || chimney.Grown(0.035).Holds(x, y);
       }},
      {Hex(0x9E9282), [&](double x, double y) { return chimney.Holds(x, y); }},
      {Hex(0xF3E9D2), [&](double x, double y) { return walls.Holds(x, y); }},
      {Hex(0xEC1854), roof(0)},
      {dark,
       [&](double x, double y) {
         return door.Holds(x, y) || window.Grown(0.02).Holds(x, y) || window2.Grown(0.02).Holds(x, y);
       }},
      {Hex(0x68B3FF), [&](double x, double y) { return window.Holds(x, y) || window2.Holds(x, y); }},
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

std::string ButtonClosePng() {
  // A red rounded square with a white cross, the close button of every panel.
  auto rounded = [](double x, double y) {
    const double dx = std::max(std::fabs(x - 0.5) - 0.34, 0.0), dy = std::max(std::fabs(y - 0.5) - 0.34, 0.0);
    return std::hypot(dx, dy) <= 0.14;
  };
  auto cross = [](double x, double y) {
    const double u = x - 0.5, v = y - 0.5;
    const bool inside = std::fabs(u) <= 0.24 && std::fabs(v) <= 0.24;
    return inside && (std::fabs(u - v) <= 0.08 || std::fabs(u + v) <= 0.08);
  };
  return Png({{Hex(0xEC1854), rounded}, {Hex(0xFFFFFF), cross}});
}

}  // namespace content
