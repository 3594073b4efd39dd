#pragma once
// A strip through a list of points, its width and colour blended from start to end.
#include <vector>

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  float startWidth = 1, endWidth = 1;
  Color startColor = Color::white(), endColor = Color::white();
  // The points are world positions, or positions relative to this object when false.
  bool useWorldSpace = true;
  // Joins the last point back to the first.
  bool loop = false;

  int positionCount() const { return int(positions_.size()); }
  // Grows with points at the origin, or drops points from the end.
  void SetPositionCount(int count);
  // Out-of-range indices are reported and ignored.
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  // Replaces every point (and so the count).
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& positions() const { return positions_; }
  // The points in world space, for drawing.
  std::vector<Vector3> WorldPositions() const;
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }

  static void Fields(FieldList<LineRenderer>& f);

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
