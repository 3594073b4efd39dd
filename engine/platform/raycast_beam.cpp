/*
 * Casts a ray along the object's forward each frame, fits the line to the distance reached and
 * tells the owner which rigid body was struck. Awake checks the settings once; Update casts with
 * the mask from RayMask, keeps the result for lastHit, adjusts the line through ShowReach and
 * notifies the owner last, since that call may destroy the beam.
 */
#include "engine/platform/raycast_beam.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/object/type_registry.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/services/log.h"

namespace engine {

void RaycastBeam::Fields(FieldList<RaycastBeam>& f) {
  REDOUBT_FIELD(f, length);
  REDOUBT_FIELD(f, ignoreLayers);
  REDOUBT_FIELD(f, owner);
}

REDOUBT_COMPONENT(RaycastBeam)

void RaycastBeam::Awake() {
  for (const std::string& layer : ignoreLayers)
    if (Layers::NameToLayer(layer) < 0)
      LogWarning("RaycastBeam on \"" + name() + "\": no layer \"" + layer + "\" to ignore; the ray sees it");
  // NaN fails the comparison and infinity fails isfinite, so both fall through to the default.
  if (length > 0 && std::isfinite(length)) return;
  LogError("RaycastBeam on \"" + name() + "\": a length of " + std::to_string(length) + " is refused; 12 kept");
  length = 12;
}

int RaycastBeam::RayMask() const {
  int mask = Physics::AllLayers;
  // Ignoring layer 3 clears the bit 1 << 3, which is 8. An unknown name gives a negative number,
  // which is no valid shift count, and is skipped.
  for (const std::string& layer : ignoreLayers)
    if (const int bit = Layers::NameToLayer(layer); bit >= 0) mask &= ~(1 << bit);
  return mask;
}

void RaycastBeam::Update() {
  const Transform* t = transform();
  hitSomething_ =
      Physics::Raycast(t->position(), t->forward(), lastHit_, length, RayMask(), QueryTriggerInteraction::Ignore);
  ShowReach(hitSomething_ ? lastHit_.distance : length);
  // A collider without a rigid body still shortens the line, but nobody is told.
  if (!hitSomething_ || !lastHit_.rigidbody) return;
  // The cast gives null for a null owner too, so one check covers both cases.
  auto* listener = dynamic_cast<BeamHitListener*>(owner.get());
  if (!listener) return;
  // The listener may destroy what was hit, or this beam; the object is read first.
  GameObject* body = lastHit_.rigidbody->gameObject();
  listener->OnBeamHit(*body);
}

void RaycastBeam::ShowReach(float reach) {
  LineRenderer* line = GetComponent<LineRenderer>();
  // The reach is set as a local position, which would be wrong for a world-space line; with fewer
  // than two points there is no separate end to move.
  if (!line || line->useWorldSpace || line->positionCount() < 2) return;
  line->SetPosition(line->positionCount() - 1, Vector3::forward() * reach);
}

}  // namespace engine
