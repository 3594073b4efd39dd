#pragma once
// A camera: what the player sees, and the conversions between screen, viewport and world that
// picking and labels rely on. Screen points are pixels with the origin at the bottom left;
// viewport points run 0..1 across the screen. In both, z is the distance in front of the camera
// along its view direction (the camera looks down its own +z).
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/object/component.h"
#include "engine/render/named_enum.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

constexpr EnumName<CameraClearFlags> kClearFlagNames[] = {{CameraClearFlags::Skybox, "Skybox"},
                                                          {CameraClearFlags::SolidColor, "SolidColor"},
                                                          {CameraClearFlags::Depth, "Depth"},
                                                          {CameraClearFlags::Nothing, "Nothing"}};
constexpr std::span<const EnumName<CameraClearFlags>> EnumNames(CameraClearFlags) { return kClearFlagNames; }
template <>
struct FieldCodec<CameraClearFlags> : NamedEnumCodec<CameraClearFlags> {};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, in degrees
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
  // Cameras draw in rising depth order; a later one draws over an earlier one.
  float depth = -1;
  int cullingMask = -1;  // bit per layer

  // The first enabled camera on an active object tagged "MainCamera"; nullptr when there is none.
  static Camera* main();
  // Enabled cameras on active objects, in drawing order (depth, then scene order).
  static std::vector<Camera*> allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Ray ScreenPointToRay(Vector3 screenPoint) const;
  Ray ViewportPointToRay(Vector3 viewportPoint) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
  Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
  Vector3 ScreenToViewportPoint(Vector3 screenPoint) const;
  Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;

  // For the renderer: view space looks down +z (left-handed, y up); the projection maps the depth
  // range near..far to -1..1.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;

  static void Fields(FieldList<Camera>& f);

 private:
  // Half the view's width and height at one unit of depth (perspective) or in world units
  // (orthographic).
  Vector2 HalfExtent() const;
  // A viewport point (z = depth) in the camera's own space, and back.
  Vector3 ViewportToLocal(Vector3 viewportPoint) const;
  Vector3 LocalToViewport(Vector3 local) const;
};

}  // namespace engine
