/*
 * Supplies what sets this flying piece apart: its field list, a random start tilt and the present
 * position of the counter it heads for.
 */
#include "game/core/wallet/ui_particles.h"

#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/render/effect_random.h"
#include "game/core/wallet/flying_piece_fields.h"

namespace game {

void UIParticles::Fields(engine::FieldList<UIParticles>& f) { AddFlyingPieceFields(f); }

engine::Vector3 UIParticles::Tilt() const {
  return {float(engine::EffectRandom::Range(-burstAngle, burstAngle)),
          float(engine::EffectRandom::Range(-burstAngle, burstAngle)), float(engine::EffectRandom::Range(0, 360))};
}

// Without a target set, returns false and leaves out untouched.
bool UIParticles::Target(engine::Vector3& out) const {
  if (!uiTargetPos) return false;
  out = uiTargetPos->position();
  return true;
}

REDOUBT_COMPONENT(UIParticles)

}  // namespace game
