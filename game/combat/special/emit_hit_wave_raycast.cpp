/*
 * Turns a pointer press into one particle by casting the same ray twice: the first cast decides
 * whether the press counts, the second where the particle goes.
 */
#include "game/combat/special/emit_hit_wave_raycast.h"

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/object/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"

namespace game {

void EmitHitWaveRaycast::Fields(engine::FieldList<EmitHitWaveRaycast>& f) { REDOUBT_FIELD(f, cps); }

void EmitHitWaveRaycast::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera || !cps) return;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  engine::RaycastHit first;
  // A ray that meets nothing ends here, so the second cast depends on the first having hit some
  // collider.
  if (!engine::Physics::Raycast(ray, first) || !first.collider) return;
  const engine::GameObject* touched = first.collider->gameObject();
  if (touched->CompareTag("Defense") || touched->CompareTag("Teleport")) return;
  engine::RaycastHit dome;
  // The mask limits this cast to the one layer, so objects on other layers in front of the dome
  // don't stop it.
  if (!engine::Physics::Raycast(ray, dome, 1000, engine::Layers::GetMask({"Shield Raycast"}),
                                engine::QueryTriggerInteraction::Collide))
    return;
  cps->transform()->SetPosition(dome.point);
  cps->Emit(1);
}

REDOUBT_COMPONENT(EmitHitWaveRaycast)

}  // namespace game
