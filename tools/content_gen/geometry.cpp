/*
 * Plane geometry on x and z: distances, containment, sampling of curved paths, and the rounding
 * used for written coordinates. The polyline distance builds on the segment distance, which builds
 * on Distance.
 */
#include "tools/content_gen/geometry.h"

#include <algorithm>
#include <cmath>

namespace content {

double Length(P2 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
double Distance(P2 a, P2 b) { return Length(a - b); }

double DistanceToSegment(P2 p, P2 a, P2 b) {
  P2 d = b - a;
  double len2 = d.x * d.x + d.z * d.z;
  // Projects p onto the line and clamps to the ends; a segment of zero length uses t = 0, so its
  // start point counts.
  double t = len2 > 0 ? std::clamp(((p.x - a.x) * d.x + (p.z - a.z) * d.z) / len2, 0.0, 1.0) : 0.0;
  return Distance(p, a + d * t);
}

double DistanceToPolyline(P2 p, const std::vector<P2>& line) {
  if (line.size() == 1) return Distance(p, line[0]);
  // An empty line returns this huge value, meaning nothing is near.
  double best = 1e300;
  for (size_t i = 0; i + 1 < line.size(); ++i) best = std::min(best, DistanceToSegment(p, line[i], line[i + 1]));
  return best;
}

bool InsidePolygon(P2 p, const std::vector<P2>& c) {
  bool inside = false;
  for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
    bool crosses = (c[i].z > p.z) != (c[j].z > p.z);
    // Counts edges crossed on one side of p; an odd count means inside. `crosses` guarantees
    // different z values, so the division is never by zero.
    if (crosses && p.x < (c[j].x - c[i].x) * (p.z - c[i].z) / (c[j].z - c[i].z) + c[i].x) inside = !inside;
  }
  return inside;
}

double DistanceToRect(P2 p, P2 min, P2 max) {
  double dx = std::max({min.x - p.x, 0.0, p.x - max.x});
  double dz = std::max({min.z - p.z, 0.0, p.z - max.z});
  return std::sqrt(dx * dx + dz * dz);
}

namespace {

P2 Bezier(P2 p1, P2 h1, P2 p2, P2 h2, double t) {
  double u = 1 - t;
  return p1 * (u * u * u) + h1 * (3 * u * u * t) + h2 * (3 * u * t * t) + p2 * (t * t * t);
}

}  // namespace

// A curved path needs one handle per waypoint. Three waypoints with 4 segments give 1 + 2 * 4 = 9
// points, waypoints included.
std::vector<P2> PathPolyline(const std::vector<P2>& w, const std::vector<P2>& handles, bool curved, int segments) {
  if (!curved || w.size() < 2) return w;
  std::vector<P2> out{w[0]};
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    P2 h1 = w[i] + handles[i];
    // Subtracting the handle that the next stretch adds keeps the direction continuous through the
    // waypoint.
    P2 h2 = w[i + 1] - handles[i + 1];
    for (int s = 1; s < segments; ++s) out.push_back(Bezier(w[i], h1, w[i + 1], h2, double(s) / segments));
    out.push_back(w[i + 1]);
  }
  return out;
}

double Round2(double v) {
  double r = std::round(v * 100.0) / 100.0;
  return r == 0 ? 0.0 : r;  // no "-0"
}

P2 Round2(P2 p) { return {Round2(p.x), Round2(p.z)}; }

}  // namespace content
