#pragma once
// Cubic Bezier curves as polylines, for the curved legs of a path.
#include <vector>

#include "engine/math/vector.h"

namespace game {

class BezierApproximation {
 public:
  // (1−t)³·p1 + 3(1−t)²t·h1 + 3(1−t)t²·h2 + t³·p2.
  static engine::Vector3 GetPoint(engine::Vector3 p1, engine::Vector3 h1, engine::Vector3 p2, engine::Vector3 h2,
                                  float t);
  // n + 1 points, n segments: p1, the curve at t = 1/n, 2/n, ... (t grows by repeated addition of
  // 1/n, clamped to 0..1) while t < 1 − 0.5/n, then p2. n below 1 counts as 1.
  static std::vector<engine::Vector3> GetLines(int n, engine::Vector3 p1, engine::Vector3 h1, engine::Vector3 p2,
                                               engine::Vector3 h2);
  // The sum of the distances between consecutive points.
  static float GetLength(const std::vector<engine::Vector3>& points);
  static float GetLength(int n, engine::Vector3 p1, engine::Vector3 h1, engine::Vector3 p2, engine::Vector3 h2);
};

}  // namespace game
