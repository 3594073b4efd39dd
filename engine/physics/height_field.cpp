/*
 * Answers height, normal and ray questions on a square grid of samples, treating each cell as a
 * bilinear patch. A point becomes a cell plus a position inside it, and height and normal come
 * from that cell's four corners. A ray is clipped to the field's box, then walked cell by cell
 * until a patch reports a downward crossing.
 */
#include "engine/physics/height_field.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

HeightField::HeightField(int resolution, Vector3 size, std::vector<float> heights) : size_(size) {
  // On a mismatch the default 2 by 2 grid of zeros stays, so heights_ is never empty when
  // minmax_element's results are read below.
  if (resolution >= 2 && heights.size() == size_t(resolution) * size_t(resolution)) {
    resolution_ = resolution;
    heights_ = std::move(heights);
  }
  auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
  minHeight_ = *lo;
  maxHeight_ = *hi;
}

HeightField::Cell HeightField::CellAt(float x, float z) const {
  int last = resolution_ - 2;
  float gx = Mathf::Clamp(x, 0.0f, size_.x) / size_.x * float(resolution_ - 1);
  float gz = Mathf::Clamp(z, 0.0f, size_.z) / size_.z * float(resolution_ - 1);
  // The cap keeps i + 1 and j + 1 inside the grid on the far edge. With resolution 5 and size.x 8,
  // x = 8 gives gx = 4, which becomes i = 3 with u = 1.
  int i = std::min(int(std::floor(gx)), last), j = std::min(int(std::floor(gz)), last);
  return {i, j, gx - float(i), gz - float(j)};
}

float HeightField::Bilinear(int i, int j, float u, float v) const {
  float a = Sample(i, j), b = Sample(i + 1, j), c = Sample(i, j + 1), d = Sample(i + 1, j + 1);
  float front = a + (b - a) * u;
  float back = c + (d - c) * u;
  return front + (back - front) * v;
}

float HeightField::HeightAt(float x, float z) const {
  Cell c = CellAt(x, z);
  return Bilinear(c.i, c.j, c.u, c.v);
}

Vector3 HeightField::NormalAt(float x, float z) const {
  Cell c = CellAt(x, z);
  float a = Sample(c.i, c.j), b = Sample(c.i + 1, c.j), cc = Sample(c.i, c.j + 1), d = Sample(c.i + 1, c.j + 1);
  float cellX = size_.x / float(resolution_ - 1), cellZ = size_.z / float(resolution_ - 1);
  // The patch is a + (b - a) * u + (cc - a) * v + twist * u * v, so its slope along u changes with
  // v, and the other way round.
  float twist = a - b - cc + d;
  float slopeX = ((b - a) + twist * c.v) / cellX;
  float slopeZ = ((cc - a) + twist * c.u) / cellZ;
  return Vector3(-slopeX, 1.0f, -slopeZ).normalized();
}

// Inside one cell the surface height along the ray is a quadratic in t, so the gap between ray and
// surface has at most one turning point; each monotonic piece is searched by bisection.
bool HeightField::RaycastCell(int i, int j, Vector3 o, Vector3 d, float t0, float t1, float& hit) const {
  float cellX = size_.x / float(resolution_ - 1), cellZ = size_.z / float(resolution_ - 1);
  float x0 = float(i) * cellX, z0 = float(j) * cellZ;
  auto gap = [&](float t) {
    float u = (o.x + d.x * t - x0) / cellX, v = (o.z + d.z * t - z0) / cellZ;
    return o.y + d.y * t - Bilinear(i, j, u, v);
  };
  float a = Sample(i, j), b = Sample(i + 1, j), c = Sample(i, j + 1), dd = Sample(i + 1, j + 1);
  float twist = a - b - c + dd;
  float du = d.x / cellX, dv = d.z / cellZ;
  float u0 = (o.x - x0) / cellX, v0 = (o.z - z0) / cellZ;
  // Putting u = u0 + du * t and v = v0 + dv * t into the patch makes quad and lin the gap's
  // factors of t squared and t. A planar cell, or a ray along one grid axis, gives quad 0 and a
  // single piece.
  float quad = -twist * du * dv;
  float lin = d.y - ((b - a) * du + (c - a) * dv + twist * (u0 * dv + v0 * du));
  float pieces[3] = {t0, t1, t1};
  int n = 2;
  if (quad != 0.0f) {
    float turn = -lin / (2.0f * quad);
    if (turn > t0 && turn < t1) {
      pieces[1] = turn;
      n = 3;
    }
  }
  for (int k = 0; k + 1 < n; ++k) {
    float lo = pieces[k], hi = pieces[k + 1];
    float gLo = gap(lo), gHi = gap(hi);
    if (gLo < 0.0f || gHi > 0.0f) continue;  // no downward crossing in this piece
    for (int step = 0; step < 40 && hi - lo > 1e-6f * std::max(1.0f, hi); ++step) {
      float mid = 0.5f * (lo + hi);
      // The gap stays at least 0 at lo and at most 0 at hi, so the crossing remains between them.
      if (gap(mid) >= 0.0f)
        lo = mid;
      else
        hi = mid;
    }
    hit = gLo == 0.0f ? lo : hi;
    return true;
  }
  return false;
}

bool HeightField::Raycast(Vector3 o, Vector3 d, float maxDistance, float& distance, Vector3& normal) const {
  // Clip the ray to the field's box first. The box is a little taller than the surface, so that a
  // ray onto a flat field starts its walk just above it, whatever the rounding.
  float t0 = 0.0f, t1 = maxDistance;
  float margin = 1e-3f * std::max({1.0f, std::fabs(minHeight_), std::fabs(maxHeight_)});
  const float lo[3] = {0.0f, minHeight_ - margin, 0.0f}, hi[3] = {size_.x, maxHeight_ + margin, size_.z};
  for (int k = 0; k < 3; ++k) {
    if (d[k] == 0.0f) {
      if (o[k] < lo[k] || o[k] > hi[k]) return false;
      continue;
    }
    float a = (lo[k] - o[k]) / d[k], b = (hi[k] - o[k]) / d[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    // A unit direction has a nonzero axis, so an infinite maxDistance becomes finite here.
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  // Walk the cells under the ray in order.
  float cellX = size_.x / float(resolution_ - 1), cellZ = size_.z / float(resolution_ - 1);
  Cell start = CellAt(o.x + d.x * t0, o.z + d.z * t0);
  int i = start.i, j = start.j, last = resolution_ - 2;
  int stepI = d.x > 0 ? 1 : -1, stepJ = d.z > 0 ? 1 : -1;
  const float inf = std::numeric_limits<float>::infinity();
  float t = t0;
  while (i >= 0 && i <= last && j >= 0 && j <= last) {
    // The distance to the next grid line in x: with cells 2 wide, o.x = 1 and d.x = 0.5, cell 0
    // ends at (2 - 1) / 0.5 = 2.
    float nextX = d.x == 0.0f ? inf : (float(d.x > 0 ? i + 1 : i) * cellX - o.x) / d.x;
    float nextZ = d.z == 0.0f ? inf : (float(d.z > 0 ? j + 1 : j) * cellZ - o.z) / d.z;
    float end = std::min({nextX, nextZ, t1});
    float hit;
    if (end >= t && RaycastCell(i, j, o, d, t, end, hit)) {
      distance = hit;
      Vector3 p = o + d * hit;
      normal = NormalAt(p.x, p.z);
      return true;
    }
    if (end >= t1) break;
    t = end;
    // Equal distances mean the ray passes through a corner, so both indices move and the walk
    // continues in the diagonal cell.
    if (nextX <= nextZ) i += stepI;
    if (nextZ <= nextX) j += stepJ;
  }
  return false;
}

}  // namespace engine
