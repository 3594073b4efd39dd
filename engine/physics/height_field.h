#pragma once
// A square grid of heights over a rectangle of ground, in the field's own frame: sample (i, j)
// stands at x = i * size.x / (resolution - 1), z = j * size.z / (resolution - 1). Heights between
// samples are bilinear, written as a + (b - a) * t so that equal samples give exactly their value:
// a flat area reads back the very same float everywhere.
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class HeightField {
 public:
  HeightField() = default;
  // `heights` in world units, row by row along z: index j * resolution + i. A list of the wrong
  // length leaves the field flat at 0.
  HeightField(int resolution, Vector3 size, std::vector<float> heights);

  int resolution() const { return resolution_; }
  Vector3 size() const { return size_; }
  float minHeight() const { return minHeight_; }
  float maxHeight() const { return maxHeight_; }
  float Sample(int i, int j) const { return heights_[size_t(j) * size_t(resolution_) + size_t(i)]; }

  // The height at a point of the field's frame; points off the field take the nearest edge.
  float HeightAt(float x, float z) const;
  // The upward surface normal there.
  Vector3 NormalAt(float x, float z) const;
  // The first place where a ray coming from above meets the surface, in the field's frame.
  // `direction` is of unit length. A ray that starts under the surface only hits where it comes
  // down onto the surface again from above.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance, Vector3& normal) const;

 private:
  struct Cell {
    int i, j;
    float u, v;  // position inside the cell, 0..1
  };
  Cell CellAt(float x, float z) const;
  float Bilinear(int i, int j, float u, float v) const;
  bool RaycastCell(int i, int j, Vector3 o, Vector3 d, float t0, float t1, float& hit) const;

  int resolution_ = 2;
  Vector3 size_ = {1, 1, 1};
  std::vector<float> heights_ = std::vector<float>(4, 0.0f);
  float minHeight_ = 0, maxHeight_ = 0;
};

}  // namespace engine
