/*
 * Converts points by passing them through the camera's own space: world and local differ by the
 * transform's position and rotation, local and viewport by HalfExtent and depth, viewport and
 * screen by the window's pixel size. The public conversions chain these steps, so a change to one
 * carries through to picking rays and labels alike. The transform's scale plays no part in them.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/object/found_once.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/render/named_enum_codec.h"
#include "engine/render/screen.h"

namespace engine {

template struct NamedEnumCodec<CameraClearFlags>;

void Camera::Fields(FieldList<Camera>& f) {
  REDOUBT_FIELD(f, fieldOfView);
  REDOUBT_FIELD(f, orthographic);
  REDOUBT_FIELD(f, orthographicSize);
  REDOUBT_FIELD(f, nearClipPlane);
  REDOUBT_FIELD(f, farClipPlane);
  REDOUBT_FIELD(f, clearFlags);
  REDOUBT_FIELD(f, backgroundColor);
  REDOUBT_FIELD(f, depth);
  REDOUBT_FIELD(f, cullingMask);
}

REDOUBT_COMPONENT(Camera)

Camera* Camera::main() {
  static FoundOnce<Camera> found;
  return found.Get([]() -> Camera* {
    for (GameObject* go : GameObject::FindGameObjectsWithTag("MainCamera"))
      for (Camera* c : go->GetComponents<Camera>())
        if (c->enabled()) return c;
    return nullptr;
  });
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : GameObject::FindObjectsOfType<Camera>())
    if (c->enabled()) out.push_back(c);
  // The sort is stable, so cameras of equal depth keep the order in which they were found.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return float(Screen::width()) / float(Screen::height()); }

// With a field of view of 60 the half height is tan(30°), about 0.577, and on a 16:9 screen the
// half width about 1.026.
Vector2 Camera::HalfExtent() const {
  float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  return {halfHeight * aspect(), halfHeight};
}

// Viewport 0..1 becomes -1..1 across the view. In perspective the view widens with depth, so with
// the numbers above the point (1, 0.5, 10) lies about 10.26 to the right and 0 up.
Vector3 Camera::ViewportToLocal(Vector3 v) const {
  Vector2 half = HalfExtent();
  float scale = orthographic ? 1.0f : v.z;
  return {(2 * v.x - 1) * half.x * scale, (2 * v.y - 1) * half.y * scale, v.z};
}

Vector3 Camera::LocalToViewport(Vector3 local) const {
  Vector2 half = HalfExtent();
  // A point in the camera's plane has no screen position; keep the result finite.
  float scale = orthographic ? 1.0f : (std::fabs(local.z) > 1e-20f ? local.z : 1e-20f);
  return {local.x / (half.x * scale) * 0.5f + 0.5f, local.y / (half.y * scale) * 0.5f + 0.5f, local.z};
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
  // The ray starts on the near plane and runs away from the camera through the point.
  Vector3 onNear = ViewportToLocal({v.x, v.y, nearClipPlane});
  // A perspective ray leaves the camera's origin, so the point on the near plane is also its
  // direction; orthographic rays all run parallel to the view. The given z is not used.
  Vector3 direction = orthographic ? Vector3::forward() : onNear;
  Quaternion rotation = transform()->rotation();
  return Ray(transform()->position() + rotation * onNear, rotation * direction);
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 local = transform()->rotation().Inverse() * (world - transform()->position());
  return LocalToViewport(local);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  return transform()->position() + transform()->rotation() * ViewportToLocal(v);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  return {s.x / float(pixelWidth()), s.y / float(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  Quaternion inverse = transform()->rotation().Inverse();
  // Undoing "rotate, then move by p" means rotating back and moving by the rotated-back -p, so the
  // position is turned by the inverse as well.
  return Matrix4x4::TRS(inverse * -transform()->position(), inverse, Vector3::one());
}

Matrix4x4 Camera::projectionMatrix() const {
  if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
  Vector2 half = HalfExtent();
  return Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
}

}  // namespace engine
