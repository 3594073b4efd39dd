#include "app/desktop/image_fill.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace app::desktop {

using engine::FillMethod;
using engine::Vector2;

namespace {

// Where a ray from `centre` at `degrees` leaves the unit square.
Vector2 EdgePoint(Vector2 centre, float degrees) {
  float a = degrees * engine::Mathf::Deg2Rad;
  Vector2 d{std::cos(a), std::sin(a)};
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - centre.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - centre.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
  Vector2 p = centre + d * t;
  return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

// The sweep between two angles (from < to, counter-clockwise) around `centre`: the centre, the
// edge points at both angles and every square corner passed on the way, so the fan is exact.
std::vector<Vector2> Sweep(Vector2 centre, float from, float to) {
  std::vector<float> angles{from};
  const Vector2 corners[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
  std::vector<float> cornerAngles;
  for (Vector2 c : corners) {
    Vector2 d = c - centre;
    if (d.sqrMagnitude() < 1e-8f) continue;
    float a = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
    // The same direction may appear once per turn within the sweep.
    for (float turn = -720; turn <= 720; turn += 360)
      if (a + turn > from && a + turn < to) cornerAngles.push_back(a + turn);
  }
  std::sort(cornerAngles.begin(), cornerAngles.end());
  angles.insert(angles.end(), cornerAngles.begin(), cornerAngles.end());
  angles.push_back(to);
  std::vector<Vector2> polygon{centre};
  for (float a : angles) polygon.push_back(EdgePoint(centre, a));
  return polygon;
}

}  // namespace

std::vector<Vector2> FilledPolygon(FillMethod method, int origin, bool clockwise, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return {};
  origin = std::max(0, origin);
  switch (method) {
    case FillMethod::Horizontal: {
      // Origin 0: from the left edge; 1: from the right.
      float x0 = origin % 2 == 0 ? 0 : 1 - amount, x1 = origin % 2 == 0 ? amount : 1;
      return {{x0, 0}, {x0, 1}, {x1, 1}, {x1, 0}};
    }
    case FillMethod::Vertical: {
      // Origin 0: from the bottom; 1: from the top.
      float y0 = origin % 2 == 0 ? 0 : 1 - amount, y1 = origin % 2 == 0 ? amount : 1;
      return {{0, y0}, {0, y1}, {1, y1}, {1, y0}};
    }
    default: break;
  }
  // Each origin gives a centre and the counter-clockwise range of directions the square spans
  // from it; a clockwise fill eats into that range from its far end.
  Vector2 centre;
  float start = 0, range = 0;
  const int o = origin % 4;
  if (method == FillMethod::Radial90) {
    // Corners: bottom-left, top-left, top-right, bottom-right.
    const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float starts[4] = {0, 270, 180, 90};
    centre = centres[o];
    start = starts[o];
    range = 90;
  } else if (method == FillMethod::Radial180) {
    // Edges: bottom, left, top, right.
    const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    const float starts[4] = {0, -90, 180, 90};
    centre = centres[o];
    start = starts[o];
    range = 180;
  } else {
    // Starting direction: bottom, right, top, left.
    const float starts[4] = {-90, 0, 90, 180};
    centre = {0.5f, 0.5f};
    start = starts[o];
    range = 360;
  }
  if (amount >= 1 && range == 360) return {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  float sweep = range * amount;
  return clockwise ? Sweep(centre, start + range - sweep, start + range) : Sweep(centre, start, start + sweep);
}

}  // namespace app::desktop
