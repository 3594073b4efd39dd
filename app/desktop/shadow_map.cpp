#include "app/desktop/shadow_map.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/object/transform.h"
#include "engine/render/camera.h"

namespace app::desktop {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

ShadowMap::~ShadowMap() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
}

void ShadowMap::Create() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Hardware depth comparison: the shader's sampler2DShadow gets filtered lit / shadowed shares.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::Begin(const engine::Camera& camera, Vector3 lightDirection, float distance) {
  if (!framebuffer_) Create();

  // The corners of the camera's view between its near plane and the shadow distance.
  float nearDepth = camera.nearClipPlane;
  float farDepth = std::max(nearDepth + 0.1f, std::min(camera.farClipPlane, distance));
  Vector3 corners[8];
  int k = 0;
  for (float depth : {nearDepth, farDepth})
    for (float x : {0.0f, 1.0f})
      for (float y : {0.0f, 1.0f}) corners[k++] = camera.ViewportToWorldPoint({x, y, depth});

  // A light's view looking along its direction; an orthographic box around those corners, made
  // deeper towards the light so that casters outside the view still cast into it.
  Quaternion look = Quaternion::LookRotation(lightDirection,
                                             std::fabs(lightDirection.y) > 0.99f ? Vector3::forward() : Vector3::up());
  Matrix4x4 view = Matrix4x4::TRS(Vector3::zero(), look.Inverse(), Vector3::one());
  Vector3 lo(FLT_MAX, FLT_MAX, FLT_MAX), hi(-FLT_MAX, -FLT_MAX, -FLT_MAX);
  for (const Vector3& c : corners) {
    Vector3 p = view.MultiplyPoint3x4(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  // Snap the box to whole texels so shadow edges do not crawl as the camera moves.
  float texel = std::max(hi.x - lo.x, hi.y - lo.y) / float(kSize);
  if (texel > 0) {
    lo.x = std::floor(lo.x / texel) * texel;
    lo.y = std::floor(lo.y / texel) * texel;
    hi.x = std::ceil(hi.x / texel) * texel;
    hi.y = std::ceil(hi.y / texel) * texel;
  }
  float reach = std::max(50.0f, hi.z - lo.z);
  Matrix4x4 projection = Matrix4x4::Ortho(lo.x, hi.x, lo.y, hi.y, lo.z - reach, hi.z);
  viewProjection_ = projection * view;

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kSize, kSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
}

void ShadowMap::End() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace app::desktop
