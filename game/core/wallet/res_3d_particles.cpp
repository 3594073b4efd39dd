/*
 * Gives the world pieces their tilt and turns a counter on the bar into a world point to fly to.
 */
#include "game/core/wallet/res_3d_particles.h"

#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/effect_random.h"
#include "game/core/wallet/flying_piece_fields.h"

namespace game {

namespace {

constexpr float kDepthBeforeCamera = 5;

}  // namespace

void Res3dParticles::Fields(engine::FieldList<Res3dParticles>& f) { AddFlyingPieceFields(f); }

engine::Vector3 Res3dParticles::Tilt() const {
  return {float(engine::EffectRandom::Range(-burstAngle, burstAngle)), 0,
          float(engine::EffectRandom::Range(-burstAngle, burstAngle))};
}

// Worked out anew for each flying frame, so the piece keeps heading for the counter while the
// camera moves.
bool Res3dParticles::Target(engine::Vector3& out) const {
  const engine::Camera* camera = engine::Camera::main();
  if (!uiTargetPos || !camera) return false;
  engine::Vector3 screenPoint = uiTargetPos->position();
  // The z of a screen point is its distance from the camera; a counter at z 0 thus gives a point 5
  // away instead of one at the camera itself.
  screenPoint.z += kDepthBeforeCamera;
  out = camera->ScreenToWorldPoint(screenPoint);
  return true;
}

REDOUBT_COMPONENT(Res3dParticles)

}  // namespace game
