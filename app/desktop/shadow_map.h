#pragma once
// The depth map of the directional light, seen from the light over the part of the camera's view
// within the shadow distance.
#include "engine/math/matrix4x4.h"

namespace engine {
class Camera;
}

namespace app::desktop {

class ShadowMap {
 public:
  static constexpr int kSize = 2048;

  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Fits the light's view around the camera's view up to `distance`, binds the map's frame
  // buffer and clears it; draw the shadow casters after this, then call End.
  void Begin(const engine::Camera& camera, engine::Vector3 lightDirection, float distance);
  void End();
  // World to the map's clip space.
  const engine::Matrix4x4& lightViewProjection() const { return viewProjection_; }
  unsigned depthTexture() const { return texture_; }

 private:
  void Create();
  unsigned framebuffer_ = 0, texture_ = 0;
  engine::Matrix4x4 viewProjection_;
};

}  // namespace app::desktop
