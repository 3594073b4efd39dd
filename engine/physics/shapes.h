#pragma once
// Collider shapes placed in the world, and the geometry the queries and contacts need: ray
// tests, overlap tests with a contact point, and bounds. Internal to physics.
#include <memory>

#include "engine/math/ray.h"
#include "engine/physics/bounds.h"
#include "engine/physics/height_field.h"

namespace engine::shapes {

struct Shape {
  enum class Kind { None, Sphere, Capsule, Box, Height };
  Kind kind = Kind::None;
  Vector3 center;                                       // sphere and box centre
  Vector3 a, b;                                         // capsule: the ends of its core segment
  float radius = 0;                                     // sphere and capsule
  Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box: unit axes
  Vector3 half;                                         // box: half size along its axes
  std::shared_ptr<const HeightField> field;             // height field, with its origin in `center`

  static Shape Sphere(Vector3 center, float radius);
  static Shape Capsule(Vector3 a, Vector3 b, float radius);
  static Shape Box(Vector3 center, const Vector3 (&axes)[3], Vector3 half);
  static Shape Height(std::shared_ptr<const HeightField> field, Vector3 origin);
};

// Where two shapes touch: a point on (or, for deep overlaps, near) the second shape's surface and
// the normal there, pointing from the second shape toward the first.
struct Contact {
  Vector3 point;
  Vector3 normal = Vector3::up();
};

Bounds BoundsOf(const Shape& s);
// The first hit within maxDistance. A ray that starts inside a sphere, capsule or box does not
// hit it; a height field is hit only from above.
bool RayHit(const Shape& s, const Ray& ray, float maxDistance, float& distance, Vector3& normal);
// True when the shapes touch or overlap; `contact` (optional) tells where. A height field counts
// as solid below its surface and is tested at a shape's lowest probe points (a sphere's or
// capsule's ends, a box's corners and centre).
bool Overlap(const Shape& first, const Shape& second, Contact* contact = nullptr);

}  // namespace engine::shapes
