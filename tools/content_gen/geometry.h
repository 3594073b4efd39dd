#pragma once
// Plane geometry on the ground (x, z) for laying out a territory, and the curve rule the game's
// paths use, so that the generator keeps buildings off the very ground the troops will walk.
#include <vector>

namespace content {

struct P2 {
  double x = 0, z = 0;
};

inline P2 operator+(P2 a, P2 b) { return {a.x + b.x, a.z + b.z}; }
inline P2 operator-(P2 a, P2 b) { return {a.x - b.x, a.z - b.z}; }
inline P2 operator*(P2 a, double s) { return {a.x * s, a.z * s}; }

double Length(P2 v);
double Distance(P2 a, P2 b);
double DistanceToSegment(P2 p, P2 a, P2 b);
double DistanceToPolyline(P2 p, const std::vector<P2>& line);
// Even-odd rule with a ray along +x, as the Inventor and the heroes test a point against a block.
bool InsidePolygon(P2 p, const std::vector<P2>& corners);
// Distance from a point to an axis-aligned rectangle (0 inside).
double DistanceToRect(P2 p, P2 min, P2 max);

// A path's shape as the game draws and walks it: straight legs, or for a curved path cubic
// Bezier legs with `handles[i]` the first handle of waypoint i (an offset from it; the second
// handle is its mirror), each leg cut into `segments` pieces.
std::vector<P2> PathPolyline(const std::vector<P2>& waypoints, const std::vector<P2>& handles, bool curved,
                             int segments = 25);

// Rounds to the nearest hundredth, so positions print short and exact.
double Round2(double v);
P2 Round2(P2 p);

}  // namespace content
