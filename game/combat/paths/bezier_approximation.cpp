#include "game/combat/paths/bezier_approximation.h"

#include "engine/math/mathf.h"

namespace game {

using engine::Vector3;

Vector3 BezierApproximation::GetPoint(Vector3 p1, Vector3 h1, Vector3 p2, Vector3 h2, float t) {
  const float u = 1 - t;
  return p1 * (u * u * u) + h1 * (3 * u * u * t) + h2 * (3 * u * t * t) + p2 * (t * t * t);
}

std::vector<Vector3> BezierApproximation::GetLines(int n, Vector3 p1, Vector3 h1, Vector3 p2, Vector3 h2) {
  if (n < 1) n = 1;
  const float step = 1.0f / float(n);
  std::vector<Vector3> points;
  points.reserve(size_t(n) + 1);
  points.push_back(p1);
  // The repeated addition, not i / n, decides which points are made: the last one before p2 is
  // the first t that reaches 1 − 0.5/n.
  float t = step;
  while (t < 1 - 0.5f * step) {
    points.push_back(GetPoint(p1, h1, p2, h2, engine::Mathf::Clamp01(t)));
    t += step;
  }
  points.push_back(p2);
  return points;
}

float BezierApproximation::GetLength(const std::vector<Vector3>& points) {
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += Vector3::Distance(points[i - 1], points[i]);
  return length;
}

float BezierApproximation::GetLength(int n, Vector3 p1, Vector3 h1, Vector3 p2, Vector3 h2) {
  return GetLength(GetLines(n, p1, h1, p2, h2));
}

}  // namespace game
