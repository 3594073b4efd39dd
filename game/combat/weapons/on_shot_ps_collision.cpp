/*
 * Shows a projectile's muzzle flash and hit effect and ends the projectile. Start places the flash
 * and sets the shot's time limit; ParticleCollision, called on contact, places the hit effect,
 * frees the Detached parts and destroys the shot. Both hand their effect to
 * DestroyAfterItsDuration, so it is removed on its own clock and not with the shot.
 */
#include "game/combat/weapons/on_shot_ps_collision.h"

#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_loader.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void OnShotPsCollision::Fields(engine::FieldList<OnShotPsCollision>& f) {
  REDOUBT_FIELD(f, hitOffset);
  REDOUBT_FIELD(f, useFirePointRotation);
  REDOUBT_FIELD(f, rotationOffset);
  REDOUBT_FIELD(f, hit);
  REDOUBT_FIELD(f, flash);
  REDOUBT_FIELD(f, Detached);
}

namespace {

// The effect goes when its particle system has played once: the system on the effect itself, else
// on its first child; an effect without one goes at once.
void DestroyAfterItsDuration(engine::GameObject* effect) {
  const engine::ParticleSystem* system = effect->GetComponent<engine::ParticleSystem>();
  // The child count is checked first because GetChild(0) needs a child to return.
  if (!system && effect->transform()->childCount() > 0)
    system = effect->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
  engine::Destroy(effect, system ? system->main.duration : 0.0f);
}

}  // namespace

void OnShotPsCollision::Start() {
  engine::Transform* shot = transform();
  if (flash)
    if (engine::GameObject* muzzle =
            engine::SceneLoader::Instantiate(flash.name, shot->position(), Quaternion::LookRotation(shot->forward())))
      DestroyAfterItsDuration(muzzle);
  engine::Destroy(gameObject(), 5);
}

void OnShotPsCollision::ParticleCollision(Vector3 point, Vector3 normal) {
  if (hit) {
    // The offset lifts the effect off the surface: a hit at (2, 0, 3) on flat ground with
    // hitOffset 0.1 puts it at (2, 0.1, 3).
    const Vector3 at = point + normal * hitOffset;
    if (engine::GameObject* effect =
            engine::SceneLoader::Instantiate(hit.name, at, Quaternion::FromToRotation(Vector3::up(), normal))) {
      // The first case that applies wins; with none, the effect keeps the rotation it was made
      // with.
      if (useFirePointRotation)
        effect->transform()->SetRotation(transform()->rotation() * Quaternion::Euler(0, 180, 0));
      else if (rotationOffset != Vector3::zero())
        effect->transform()->SetRotation(Quaternion::Euler(rotationOffset));
      else if (normal != Vector3::zero())
        effect->transform()->SetRotation(Quaternion::LookRotation(normal));
      DestroyAfterItsDuration(effect);
    }
  }
  // This has to come before Destroy, which would take the shot's children with it.
  for (const engine::Ref<engine::GameObject>& part : Detached)
    if (part) part->transform()->SetParent(nullptr, true);
  engine::Destroy(gameObject());
}

REDOUBT_COMPONENT(OnShotPsCollision)

}  // namespace game
