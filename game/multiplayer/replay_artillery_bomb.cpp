/*
 * Moves a replayed bomb by hand at each physics step and ends it on the first hit that counts.
 * Collisions are judged by the name of the object met, triggers by the tower above the collider,
 * and both lead to Explode, which a flag lets through once.
 */
#include "game/multiplayer/replay_artillery_bomb.h"

#include <string_view>

#include "engine/math/quaternion.h"
#include "engine/object/fields.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/scene_loader.h"
#include "engine/time/time.h"
#include "game/combat/effects/camera_shake.h"
#include "game/multiplayer/replay_play.h"
#include "game/multiplayer/replay_tower_script.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kGravity = 9.81f;

// Ground and water must match exactly; buildings and troops match by prefix, so "Tower12" counts.
// Renaming those objects would let bombs pass through them.
bool Explodes(std::string_view name) {
  return name == "Terrain" || name == "Water" || name.starts_with("Tower") || name.starts_with("Warrior");
}

}  // namespace

REDOUBT_COMPONENT(ReplayArtilleryBomb)

void ReplayArtilleryBomb::Fields(engine::FieldList<ReplayArtilleryBomb>& f) {
  REDOUBT_FIELD(f, damage);
  REDOUBT_FIELD(f, velocity);
  REDOUBT_FIELD(f, explosionPS);
  REDOUBT_FIELD(f, replayPlay);
}

void ReplayArtilleryBomb::FixedUpdate() {
  const float dt = engine::Time::deltaTime();
  engine::Transform* t = transform();
  // The step uses the velocity from before this step's fall. Rising at 10 with dt 0.02, the bomb
  // climbs 0.2, then slows to 9.8038.
  t->SetPosition(t->position() + velocity * dt);
  // A zero velocity has no direction to turn to, so the last rotation stays.
  if (!(velocity == Vector3::zero())) t->SetRotation(engine::Quaternion::FromToRotation(Vector3::up(), velocity));
  velocity.y += -kGravity * dt;
}

void ReplayArtilleryBomb::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject && Explodes(collision.gameObject->name())) Explode();
}

void ReplayArtilleryBomb::OnTriggerEnter(engine::Collider& other) {
  // The search starts at the parent, and the nearest tower script decides: if it is not a TOWER9,
  // the bomb flies on.
  for (const engine::Transform* t = other.gameObject()->transform()->parent(); t; t = t->parent())
    if (const ReplayTowerScript* puppet = t->gameObject()->GetComponent<ReplayTowerScript>()) {
      if (puppet->towerType == TOWER_TYPES::TOWER9) Explode();
      return;
    }
}

// The live bomb's damage is among the recorded damage events: taking it again here would leave the
// puppets weaker than the battle's units were.
void ReplayArtilleryBomb::Explode() {
  // Several contacts can arrive before the object is gone; a second pass would remove another
  // bomb's marker.
  if (exploded) return;
  exploded = true;
  const Vector3 at = transform()->position();
  if (explosionPS)
    engine::SceneLoader::Instantiate(explosionPS.name, Vector3{at.x, 1, at.z}, engine::Quaternion::identity());
  if (CameraShake* shake = CameraShake::OnMainCamera()) shake->ShakeGround(1);
  if (replayPlay) replayPlay->RemoveOldestArtilleryMarker();
  engine::Destroy(gameObject());
}

}  // namespace game
