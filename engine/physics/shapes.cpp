/*
 * Answers three questions about placed shapes: their bounds, where a ray first hits them, and
 * whether two of them touch. RayHit picks a ray test by kind and applies the distance limit
 * itself. Overlap reorders its pair until one of three tests fits: a shape against a height field,
 * box against box, or a ball against a sphere, capsule or box. A capsule becomes a ball by picking
 * the point of its core nearest the other shape. Contact normals point from the second shape to
 * the first, so swapping a pair means negating the normal.
 */
#include "engine/physics/shapes.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine::shapes {
namespace {

constexpr float kTiny = 1e-6f;
constexpr float kInf = std::numeric_limits<float>::infinity();

// Dot products with the axes invert FromLocal only while the axes are unit length and at right
// angles to each other.
Vector3 ToLocal(const Shape& box, Vector3 p) {
  Vector3 d = p - box.center;
  return {Vector3::Dot(d, box.axes[0]), Vector3::Dot(d, box.axes[1]), Vector3::Dot(d, box.axes[2])};
}

Vector3 FromLocal(const Shape& box, Vector3 l) {
  return box.center + box.axes[0] * l.x + box.axes[1] * l.y + box.axes[2] * l.z;
}

bool InBox(const Shape& box, Vector3 p, float tolerance = 0.0f) {
  Vector3 l = ToLocal(box, p);
  for (int i = 0; i < 3; ++i)
    if (std::fabs(l[i]) > box.half[i] + tolerance) return false;
  return true;
}

Vector3 ClosestOnBox(const Shape& box, Vector3 p) {
  Vector3 l = ToLocal(box, p);
  // A point inside the box is left unchanged by the clamp, so callers see a distance of about zero
  // there.
  for (int i = 0; i < 3; ++i) l[i] = Mathf::Clamp(l[i], -box.half[i], box.half[i]);
  return FromLocal(box, l);
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  Vector3 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // A capsule whose ends coincide acts as a sphere; this also avoids dividing by zero.
  if (len2 < kTiny * kTiny) return a;
  return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

// The closest points of two segments (the classic clamped solution).
void ClosestOnSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
  float s = 0, t = 0;
  // Each segment may have shrunk to a point. If both have, s and t stay 0 and the start points are
  // the answer; if one has, only the other's parameter is solved.
  if (a > kTiny || e > kTiny) {
    if (a <= kTiny) {
      t = Mathf::Clamp01(f / e);
    } else {
      float c = Vector3::Dot(d1, r);
      if (e <= kTiny) {
        s = Mathf::Clamp01(-c / a);
      } else {
        float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
        // denom is zero for parallel segments, where many pairs are equally near, so s starts at 0
        // and t follows from it.
        s = denom != 0.0f ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
        t = (b * s + f) / e;
        // t was found on the endless line through the second segment. When it falls outside 0..1
        // it is pinned to that end, and s must be solved again for the pinned point.
        if (t < 0.0f) {
          t = 0.0f;
          s = Mathf::Clamp01(-c / a);
        } else if (t > 1.0f) {
          t = 1.0f;
          s = Mathf::Clamp01((b - c) / a);
        }
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// The point of segment a-b nearest to a box. The distance to a convex box is convex along the
// segment, so a golden-section search finds it.
Vector3 SegmentPointNearestBox(Vector3 a, Vector3 b, const Shape& box) {
  auto gap = [&](float t) {
    Vector3 p = a + (b - a) * t;
    return (p - ClosestOnBox(box, p)).sqrMagnitude();
  };
  const float ratio = 0.618034f;
  float lo = 0.0f, hi = 1.0f;
  // The two inner probes split the range by the golden ratio, so after each cut one of them lands
  // where the next step needs a probe and only one new gap is measured. Forty cuts shrink the
  // range to about 4e-9 of its length.
  float x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
  float g1 = gap(x1), g2 = gap(x2);
  for (int i = 0; i < 40; ++i) {
    if (g1 <= g2) {
      hi = x2;
      x2 = x1;
      g2 = g1;
      x1 = hi - ratio * (hi - lo);
      g1 = gap(x1);
    } else {
      lo = x1;
      x1 = x2;
      g1 = g2;
      x2 = lo + ratio * (hi - lo);
      g2 = gap(x2);
    }
  }
  float t = 0.5f * (lo + hi);
  float best = gap(t);
  // The search only approaches the ends, so both are tested exactly. The strict comparison keeps
  // the inner point on a tie.
  if (float g = gap(0.0f); g < best) {
    t = 0.0f;
    best = g;
  }
  if (gap(1.0f) < best) t = 1.0f;
  return a + (b - a) * t;
}

// A ball (a point with a radius) against a sphere, capsule or box.
bool BallVs(const Shape& x, Vector3 p, float r, Contact* out) {
  if (x.kind == Shape::Kind::Sphere || x.kind == Shape::Kind::Capsule) {
    Vector3 core = x.kind == Shape::Kind::Sphere ? x.center : ClosestOnSegment(x.a, x.b, p);
    Vector3 delta = p - core;
    float dist = delta.magnitude();
    // Equal distance counts as touching.
    if (dist > r + x.radius) return false;
    if (out) {
      // With the centre on the core there is no direction to normalise, so up stands in.
      out->normal = dist > kTiny ? delta / dist : Vector3::up();
      out->point = core + out->normal * x.radius;
    }
    return true;
  }
  // Overlap routes height fields elsewhere, so the remaining kind is a box.
  Vector3 q = ClosestOnBox(x, p);
  Vector3 delta = p - q;
  float dist = delta.magnitude();
  if (dist > r) return false;
  if (!out) return true;
  if (dist > kTiny) {
    out->point = q;
    out->normal = delta / dist;
    return true;
  }
  // The ball's centre is inside the box: push out through the nearest face.
  Vector3 l = ToLocal(x, p);
  int face = 0;
  float least = kInf;
  for (int i = 0; i < 3; ++i) {
    // gap is the way out through the nearer face of this axis. With half sizes 1 and a centre at
    // (0.9, 0, 0) the gaps are 0.1, 1 and 1, so the contact goes to the +x face at x = 1. Equal
    // gaps keep the earlier axis.
    float gap = x.half[i] - std::fabs(l[i]);
    if (gap < least) {
      least = gap;
      face = i;
    }
  }
  float sign = l[face] >= 0.0f ? 1.0f : -1.0f;
  l[face] = x.half[face] * sign;
  out->point = FromLocal(x, l);
  out->normal = x.axes[face] * sign;
  return true;
}

void Corners(const Shape& box, Vector3 (&out)[8]) {
  for (int k = 0; k < 8; ++k) {
    Vector3 l((k & 1) ? box.half.x : -box.half.x, (k & 2) ? box.half.y : -box.half.y,
              (k & 4) ? box.half.z : -box.half.z);
    out[k] = FromLocal(box, l);
  }
}

// Separating axes between two oriented boxes; the axis of least overlap gives the normal.
bool BoxVsBox(const Shape& a, const Shape& b, Contact* out) {
  // Three face axes from each box plus up to nine edge cross products.
  Vector3 axes[15];
  int n = 0;
  for (const Vector3& axis : a.axes) axes[n++] = axis;
  for (const Vector3& axis : b.axes) axes[n++] = axis;
  // Edges that are almost parallel have a cross product too short to give a direction, so it is
  // left out. The rest are normalised, because overlaps are comparable only along unit axes.
  for (const Vector3& u : a.axes)
    for (const Vector3& v : b.axes)
      if (Vector3 c = Vector3::Cross(u, v); c.sqrMagnitude() > 1e-6f) axes[n++] = c.normalized();
  Vector3 apart = a.center - b.center;
  float least = kInf;
  Vector3 normal = Vector3::up();
  for (int k = 0; k < n; ++k) {
    const Vector3& axis = axes[k];
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      // ra and rb are half the length of each box's shadow on the axis. Two aligned boxes of half
      // size 1 with centres 1.5 apart on x overlap there by 1 + 1 - 1.5 = 0.5. A negative overlap
      // on one axis proves them apart.
      ra += std::fabs(Vector3::Dot(a.axes[i], axis)) * a.half[i];
      rb += std::fabs(Vector3::Dot(b.axes[i], axis)) * b.half[i];
    }
    float along = Vector3::Dot(apart, axis);
    float overlap = ra + rb - std::fabs(along);
    if (overlap < 0.0f) return false;
    if (overlap < least - kTiny) {  // ties keep the earlier axis: faces before edges
      least = overlap;
      // apart runs from b to a, so matching its sign turns the normal toward the first box.
      normal = along >= 0.0f ? axis : -axis;
    }
  }
  if (!out) return true;
  // The contact point: the middle of the corners that lie in the other box.
  Vector3 sum;
  int count = 0;
  Vector3 corners[8];
  // Lets corners lying exactly on the other box's face count despite rounding, as when one box
  // rests on another.
  const float tolerance = 1e-4f;
  auto addCornersInside = [&](const Shape& box, const Shape& other) {
    Corners(box, corners);
    for (const Vector3& c : corners)
      if (InBox(other, c, tolerance)) {
        sum += c;
        ++count;
      }
  };
  addCornersInside(a, b);
  addCornersInside(b, a);
  if (count > 0) {
    out->point = sum / float(count);
  } else {  // edges crossing
    // No corner is inside the other box, so the point is halfway between a point of a near b's
    // centre and the point of b nearest to that.
    Vector3 onA = ClosestOnBox(a, b.center);
    out->point = (onA + ClosestOnBox(b, onA)) * 0.5f;
  }
  out->normal = normal;
  return true;
}

// A convex shape against a height field, solid below its surface.
bool VsHeight(const Shape& x, const Shape& h, Contact* out) {
  const HeightField& field = *h.field;
  // Nine is the box case, eight corners and the centre. Sphere and capsule probes are core points,
  // lowered by the radius below.
  Vector3 probes[9];
  int n = 0;
  float radius = 0;
  switch (x.kind) {
    case Shape::Kind::Sphere:
      probes[n++] = x.center;
      radius = x.radius;
      break;
    case Shape::Kind::Capsule:
      probes[n++] = x.a;
      probes[n++] = x.b;
      probes[n++] = (x.a + x.b) * 0.5f;
      radius = x.radius;
      break;
    case Shape::Kind::Box: {
      Vector3 corners[8];
      Corners(x, corners);
      for (const Vector3& c : corners) probes[n++] = c;
      probes[n++] = x.center;
      break;
    }
    default: return false;
  }
  bool touching = false;
  float deepest = -kInf;
  Vector3 size = field.size();
  for (int k = 0; k < n; ++k) {
    Vector3 l = probes[k] - h.center;
    // h.center is the field's low x and z corner, so local positions run from 0 to size. Probes
    // beyond the edge touch nothing.
    if (l.x < 0.0f || l.x > size.x || l.z < 0.0f || l.z > size.z) continue;
    float ground = field.HeightAt(l.x, l.z);
    // Over ground 2, a sphere at height 2.3 with radius 0.5 has its bottom at 1.8, giving depth
    // 0.2. Depth 0 still touches, and the deepest probe supplies the contact.
    float depth = ground - (l.y - radius);
    if (depth < 0.0f || depth <= deepest) continue;
    touching = true;
    deepest = depth;
    if (out) {
      out->point = {probes[k].x, h.center.y + ground, probes[k].z};
      out->normal = field.NormalAt(l.x, l.z);
    }
  }
  return touching;
}

bool RaySphere(Vector3 c, float r, const Ray& ray, float& t) {
  Vector3 oc = ray.origin - c;
  float cc = oc.sqrMagnitude() - r * r;
  if (cc < 0.0f) return false;  // starts inside
  float b = Vector3::Dot(oc, ray.direction);
  // The quadratic has no factor for the direction's squared length, so this holds for unit
  // directions.
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
  // The smaller root is the entry point; a sphere behind the origin gives a negative t.
  t = -b - std::sqrt(disc);
  return t >= 0.0f;
}

bool RayCapsule(const Shape& s, const Ray& ray, float& t, Vector3& normal) {
  Vector3 o = ray.origin, d = ray.direction;
  // Starting inside is ruled out for the whole capsule first, since the end spheres alone would
  // miss a start in the middle.
  if ((o - ClosestOnSegment(s.a, s.b, o)).sqrMagnitude() < s.radius * s.radius) return false;
  float best = kInf;
  float ts;
  if (RaySphere(s.a, s.radius, ray, ts) && ts < best) best = ts;
  if (RaySphere(s.b, s.radius, ray, ts) && ts < best) best = ts;
  Vector3 axis = s.b - s.a;
  float len = axis.magnitude();
  if (len > kTiny) {
    Vector3 u = axis / len, w = o - s.a;
    // Removing the parts along the axis leaves a flat ray against circle problem. A ray parallel
    // to the axis has qa near zero and can enter only through the end spheres.
    Vector3 dp = d - u * Vector3::Dot(d, u), wp = w - u * Vector3::Dot(w, u);
    float qa = dp.sqrMagnitude(), qb = 2.0f * Vector3::Dot(dp, wp), qc = wp.sqrMagnitude() - s.radius * s.radius;
    float disc = qb * qb - 4.0f * qa * qc;
    if (qa > kTiny && disc >= 0.0f) {
      float tc = (-qb - std::sqrt(disc)) / (2.0f * qa);
      // The cylinder found is endless, so a hit counts only between the two ends; beyond them the
      // spheres decide.
      float along = Vector3::Dot(w + d * tc, u);
      if (tc >= 0.0f && along >= 0.0f && along <= len && tc < best) best = tc;
    }
  }
  if (best == kInf) return false;
  t = best;
  Vector3 p = ray.GetPoint(t);
  normal = (p - ClosestOnSegment(s.a, s.b, p)).normalized();
  return true;
}

bool RayBox(const Shape& s, const Ray& ray, float& t, Vector3& normal) {
  Vector3 o = ToLocal(s, ray.origin);
  Vector3 d(Vector3::Dot(ray.direction, s.axes[0]), Vector3::Dot(ray.direction, s.axes[1]),
            Vector3::Dot(ray.direction, s.axes[2]));
  if (std::fabs(o.x) < s.half.x && std::fabs(o.y) < s.half.y && std::fabs(o.z) < s.half.z) return false;
  float tmin = -kInf, tmax = kInf;
  int face = 0;
  float faceSign = 1.0f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: the ray misses if it starts outside them, otherwise they set
    // no limit. Dividing would give unusable values.
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > s.half[i]) return false;
      continue;
    }
    float t1 = (-s.half[i] - o[i]) / d[i], t2 = (s.half[i] - o[i]) / d[i];
    float sign = -1.0f;  // entering through the low face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1.0f;
    }
    // The ray is inside the box only after entering all three pairs of faces, so the latest entry
    // is the hit and its face gives the normal. From x = -3 toward +x with half size 1, t1 = 2, t2
    // = 4 and the normal is the negative axis.
    if (t1 > tmin) {
      tmin = t1;
      face = i;
      faceSign = sign;
    }
    tmax = std::fmin(tmax, t2);
    if (tmin > tmax) return false;
  }
  // The entry lies behind the origin.
  if (tmin < 0.0f) return false;
  t = tmin;
  normal = s.axes[face] * faceSign;
  return true;
}

}  // namespace

Shape Shape::Sphere(Vector3 center, float radius) {
  Shape s;
  s.kind = Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

Shape Shape::Capsule(Vector3 a, Vector3 b, float radius) {
  Shape s;
  s.kind = Kind::Capsule;
  s.a = a;
  s.b = b;
  s.center = (a + b) * 0.5f;
  s.radius = radius;
  return s;
}

Shape Shape::Box(Vector3 center, const Vector3 (&axes)[3], Vector3 half) {
  Shape s;
  s.kind = Kind::Box;
  s.center = center;
  for (int i = 0; i < 3; ++i) s.axes[i] = axes[i];
  s.half = half;
  return s;
}

Shape Shape::Height(std::shared_ptr<const HeightField> field, Vector3 origin) {
  Shape s;
  // Without a field the shape stays None, which neither rays nor overlaps hit, so a Height shape
  // made here has a field to read.
  if (!field) return s;
  s.kind = Kind::Height;
  s.field = std::move(field);
  s.center = origin;
  return s;
}

Bounds BoundsOf(const Shape& s) {
  switch (s.kind) {
    // Bounds takes a full size here, while the box case below fills in half sizes.
    case Shape::Kind::Sphere: return Bounds(s.center, Vector3::one() * (2.0f * s.radius));
    case Shape::Kind::Capsule: {
      Vector3 r = Vector3::one() * s.radius;
      return Bounds::FromMinMax(Vector3::Min(s.a, s.b) - r, Vector3::Max(s.a, s.b) + r);
    }
    case Shape::Kind::Box: {
      // Sums how far each turned axis reaches along the world axes. A box of half size 1 turned 45
      // degrees about y reaches 0.707 + 0.707 = 1.414 along x.
      Vector3 e;
      for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i) e[k] += std::fabs(s.axes[i][k]) * s.half[i];
      Bounds b;
      b.center = s.center;
      b.extents = e;
      return b;
    }
    case Shape::Kind::Height: {
      Vector3 size = s.field->size();
      return Bounds::FromMinMax(s.center + Vector3(0, s.field->minHeight(), 0),
                                s.center + Vector3(size.x, s.field->maxHeight(), size.z));
    }
    default: return Bounds(s.center, Vector3::zero());
  }
}

bool RayHit(const Shape& s, const Ray& ray, float maxDistance, float& distance, Vector3& normal) {
  float t = 0;
  Vector3 n;
  bool hit = false;
  switch (s.kind) {
    case Shape::Kind::Sphere:
      hit = RaySphere(s.center, s.radius, ray, t);
      if (hit) n = (ray.GetPoint(t) - s.center).normalized();
      break;
    case Shape::Kind::Capsule: hit = RayCapsule(s, ray, t, n); break;
    case Shape::Kind::Box: hit = RayBox(s, ray, t, n); break;
    // Height fields do not turn, so moving the origin into the field's frame is enough and the
    // direction stays as it is.
    case Shape::Kind::Height: hit = s.field->Raycast(ray.origin - s.center, ray.direction, maxDistance, t, n); break;
    default: break;
  }
  // A hit exactly at maxDistance counts. The outputs are written only after this test, so a miss
  // leaves the caller's values alone.
  if (!hit || t > maxDistance) return false;
  distance = t;
  normal = n;
  return true;
}

bool Overlap(const Shape& first, const Shape& second, Contact* out) {
  using Kind = Shape::Kind;
  if (first.kind == Kind::None || second.kind == Kind::None) return false;
  // Two height fields are never tested against each other.
  if (second.kind == Kind::Height) return first.kind != Kind::Height && VsHeight(first, second, out);
  // The swapped call matches a direct case, so this recurses once at most.
  if (first.kind == Kind::Height || (first.kind == Kind::Box && second.kind != Kind::Box)) {
    bool touching = Overlap(second, first, out);
    if (touching && out) out->normal = -out->normal;
    return touching;
  }
  if (first.kind == Kind::Box) return BoxVsBox(first, second, out);
  // A sphere or capsule: the point of its core nearest to the other shape, as a ball.
  Vector3 core = first.center;
  if (first.kind == Kind::Capsule) {
    if (second.kind == Kind::Sphere) {
      core = ClosestOnSegment(first.a, first.b, second.center);
    } else if (second.kind == Kind::Capsule) {
      Vector3 other;
      ClosestOnSegments(first.a, first.b, second.a, second.b, core, other);
    } else {
      core = SegmentPointNearestBox(first.a, first.b, second);
    }
  }
  return BallVs(second, core, first.radius, out);
}

}  // namespace engine::shapes
