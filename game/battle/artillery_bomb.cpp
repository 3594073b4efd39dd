/*
 * Flies a bomb along its arc and settles what it hits. Awake fixes the damage and the list of
 * buildings, the firing routine then supplies the velocity, and FixedUpdate moves the bomb step by
 * step. Ground contact damages everything in the radius, while a shield trigger passes the damage
 * to that one tower; both end in Explode. A replay's shield skips Explode and just removes the
 * bomb. The exploded_ flag is shared by both contact handlers, so one bomb goes off once.
 */
#include "game/battle/artillery_bomb.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/battle/artillery.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/effects/camera_shake.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/battle_reports.h"
#include "game/combat/units/replay_puppet_links.h"
#include "game/combat/units/tutorial_links.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/scene_names.h"

namespace game {

REDOUBT_COMPONENT(ArtilleryBomb)

using engine::Vector3;

void ArtilleryBomb::Fields(engine::FieldList<ArtilleryBomb>& f) {
  REDOUBT_FIELD(f, explosionPS);
  REDOUBT_FIELD(f, troopType);
  REDOUBT_FIELD(f, radiusOfAreaDamage);
  REDOUBT_FIELD(f, damage);
  REDOUBT_FIELD(f, damageTaken);
  REDOUBT_FIELD(f, velocity);
}

namespace {

bool InEnemyScene() { return engine::SceneManager::GetActiveSceneName() == scene_names::kEnemy; }

// Whether a replay's Shield Generator puppet stands on the object or above it.
bool IsShieldPuppet(const engine::GameObject* go) {
  // KindInParent's result is compared as an optional: an empty one never equals TOWER9, so an
  // object without a puppet gives false.
  return ReplayedTower::KindInParent(go) == std::optional(TOWER_TYPES::TOWER9);
}

}  // namespace

void ArtilleryBomb::Awake() {
  artillery = Artillery::InScene();
  instantiateWarrior = InstantiateWarrior::InScene();
  // Read once, so a level raised during the flight does not change this bomb. Without an artillery
  // the damage field keeps its own value.
  if (artillery) damage = artillery->Damage();
  // The list is taken at creation: a building added to the scene later is not hit by this bomb.
  towersInScene.clear();
  for (Tower* tower : engine::GameObject::FindObjectsOfType<Tower>()) towersInScene.push_back(tower);
}

void ArtilleryBomb::FixedUpdate() {
  const float dt = engine::Time::deltaTime();
  engine::Transform* t = transform();
  // The step uses the velocity from before this step's gravity. With dt = 0.02 and velocity.y = 10
  // the bomb rises 0.2, and only then does velocity.y drop to 9.8038.
  t->SetPosition(t->position() + velocity * dt);
  // A zero velocity has no direction to turn to, so the rotation stays as it was.
  if (!(velocity == Vector3::zero())) t->SetRotation(engine::Quaternion::FromToRotation(Vector3::up(), velocity));
  velocity.y += -kGravity * dt;
}

void ArtilleryBomb::OnCollisionEnter(const engine::Collision& collision) {
  if (exploded_ || !collision.gameObject || collision.gameObject->name() != "Terrain") return;
  // The blast is measured from the bomb's position, so it comes before Explode, which destroys the
  // object.
  DamageArea();
  if (InEnemyScene()) {
    // The lookup returns the lesson interface. The cast crosses to the Component behind it and
    // gives null when there is none.
    if (!tutorialController) tutorialController = dynamic_cast<engine::Component*>(TutorialLessons::InScene());
    // The first attack's lesson waits for the first bomb on the ground; a missing controller is
    // reported whatever the lesson's state.
    if (!tutorialController || PlayerData::GetInt(player_data_keys::kTutorial2Done, 0) != 1)
      battle_reports::ContinueTutorial(
          tutorialController, &TutorialLessons::ContinueAfterArtillery,
          "6vtkkdOkmB - Component of type TutorialController has not been found, tutorial will not work properly!");
  }
  Explode();
}

void ArtilleryBomb::OnTriggerEnter(engine::Collider& other) {
  if (exploded_ || damageTaken) return;
  // The search starts at the trigger's parent, so a trigger without a parent is ignored, even if
  // its own object carries a Tower.
  const engine::Transform* parent = other.gameObject()->transform()->parent();
  if (!parent) return;
  if (IsShieldPuppet(parent->gameObject())) {  // a replay's shield: only the bomb goes
    // Explode is not called on this path, so the flag is set here to block contacts that arrive
    // before the object is gone.
    exploded_ = true;
    engine::Destroy(gameObject());
    return;
  }
  Tower* shield = parent->gameObject()->GetComponentInParent<Tower>();
  if (!shield || shield->towerType != TOWER_TYPES::TOWER9) return;
  // Set before the damage is dealt, so another trigger entered during the calls below is ignored.
  damageTaken = true;
  shield->Damage(damage);
  Explode();
}

void ArtilleryBomb::DamageArea() {
  const Vector3 at = transform()->position();
  // Copies: a unit destroyed by the blast leaves the lists it is in.
  const std::vector<engine::Ref<Tower>> towers = towersInScene;
  for (const engine::Ref<Tower>& tower : towers) {
    if (!tower || tower->towerType == TOWER_TYPES::TOWER8) continue;
    // The distance runs to the tower's origin, not to its walls. With a radius of 5, a tower at
    // 5.0 takes the full damage and one at 5.1 takes none; nothing tapers off in between.
    if (Vector3::Distance(tower->transform()->position(), at) <= radiusOfAreaDamage) tower->Damage(damage);
  }
  if (!instantiateWarrior) return;
  const auto inPlay = instantiateWarrior->troopsInPlay;  // ordered by kind, ascending
  for (const auto& [kind, units] : inPlay)
    for (const engine::Ref<BaseOfUnit>& unit : units)
      if (unit && Vector3::Distance(unit->transform()->position(), at) <= radiusOfAreaDamage) unit->Damage(damage);
}

void ArtilleryBomb::Explode() {
  exploded_ = true;
  if (instantiateWarrior) instantiateWarrior->WarriorDestroyed(gameObject());
  if (artillery && !artillery->artilleryMarkerObjs.empty()) {
    // The marker may already be gone, but its entry is erased either way, so later bombs do not
    // find a stale one at the front.
    if (artillery->artilleryMarkerObjs.front()) engine::Destroy(artillery->artilleryMarkerObjs.front().get());
    artillery->artilleryMarkerObjs.erase(artillery->artilleryMarkerObjs.begin());
  }
  const Vector3 at = transform()->position();
  // The effect has a fixed height: a bomb ending at (12, 0.3, -4) shows its explosion at (12, 1,
  // -4).
  if (explosionPS)
    engine::SceneLoader::Instantiate(explosionPS.name, Vector3{at.x, 1, at.z}, engine::Quaternion::identity());
  if (CameraShake* shake = CameraShake::OnMainCamera()) shake->ShakeGround(1);
  engine::Destroy(gameObject());
}

}  // namespace game
