/*
 * Maps between screen points and the local planes of UI objects, with or without a camera. A null
 * camera means world x and y already are screen pixels, so callers get the camera from the root
 * canvas first and pass it to both conversions.
 */
#include "engine/ui/canvas_view.h"

#include <algorithm>
#include <cmath>

#include "engine/math/ray.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace engine {

// Null also comes back for a world-space canvas when there is no main camera; IsSeen tells that
// case from screen space.
const Camera* ViewCamera(const Canvas* rootCanvas) {
  if (!rootCanvas || rootCanvas->isScreenSpace()) return nullptr;
  return Camera::main();
}

bool IsSeen(const Canvas* rootCanvas) { return rootCanvas && (rootCanvas->isScreenSpace() || Camera::main()); }

// The outputs may already be written when this returns false, so use them only on true.
bool ScreenPointToLocal(const Transform* t, Vector2 screenPoint, const Camera* camera, Vector2& localPoint,
                        float& distance) {
  Ray ray = camera ? camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0})
                   : Ray({screenPoint.x, screenPoint.y, 0}, Vector3::forward());
  Vector3 normal = t->forward();
  float facing = Vector3::Dot(ray.direction, normal);
  // Dividing by a value this near zero would throw the hit point far off.
  if (std::fabs(facing) < 1e-6f) return false;
  // A plane 10 units ahead, faced straight on, gives 10 / 1 = 10. Without a camera the result may
  // be negative and is still accepted.
  distance = Vector3::Dot(t->position() - ray.origin, normal) / facing;
  if (camera && distance < camera->nearClipPlane) return false;
  Vector3 local = t->InverseTransformPoint(ray.GetPoint(distance));
  localPoint = {local.x, local.y};
  return std::isfinite(localPoint.x) && std::isfinite(localPoint.y);
}

bool LocalRectToScreen(const Transform* t, const Rect& local, const Camera* camera, Rect& screenBox) {
  const Vector3 corners[4] = {{local.x, local.y, 0},
                              {local.x, local.y + local.height, 0},
                              {local.x + local.width, local.y + local.height, 0},
                              {local.x + local.width, local.y, 0}};
  // Starting from infinities, the first corner sets all four bounds. Every corner is needed
  // because a rotated rectangle can have any of them outermost: a 2 x 2 square turned 45 degrees
  // needs a box about 2.83 wide.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Vector3& corner : corners) {
    Vector3 p = t->TransformPoint(corner);
    if (camera) {
      p = camera->WorldToScreenPoint(p);
      if (p.z < camera->nearClipPlane) return false;
    }
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  screenBox = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

Rect Intersection(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that only share an edge, such as x 0 to 10 and 10 to 20, count as not overlapping.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
