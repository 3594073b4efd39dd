/*
 * Flies a projectile and settles what its contacts do. Start fixes the heading and lifetime, and
 * FixedUpdate moves the shot or, for a bomb, only turns it. Trigger and collision contacts both go
 * to Hit, which sends triggers to the dome rule in HitShield and solid objects to ApplyHitRow; a
 * row that applies ends the shot through EndWithHitEffect. damageTaken limits direct damage to one
 * unit, while bombs deal theirs through Splash.
 */
#include "game/combat/weapons/shot_script.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/time/time.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/battle_reports.h"
#include "game/combat/units/replay_puppet_links.h"
#include "game/combat/units/unit_tags.h"
#include "game/combat/weapons/on_shot_ps_collision.h"
#include "game/core/audio/music_player.h"
#include "game/core/stores/scene_names.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void ShotScript::Fields(engine::FieldList<ShotScript>& f) {
  REDOUBT_FIELD(f, onShotPsCollision);
  REDOUBT_FIELD(f, destroyShotInterval);
  REDOUBT_FIELD(f, shotSpeed);
  REDOUBT_FIELD(f, isHeroShot);
  REDOUBT_FIELD(f, sideAngle);
  REDOUBT_FIELD(f, upAngle);
}

void ShotScript::GetRandomAngle() {
  randomUpAngle = engine::Random::Range(0.0f, upAngle);
  randomSideAngle = engine::Random::Range(-sideAngle, sideAngle);
}

void ShotScript::Start() {
  // The lifetime is set before anything else, so a shot that touches nothing still goes.
  engine::Destroy(gameObject(), destroyShotInterval);
  transform()->SetRotation(rotation);
  // An ordinary shot keeps this direction for its whole flight; a target that moves later does not
  // bend it.
  targetDirection = rotation * Vector3::forward();
  lastPosition = target ? target->transform()->position() : Vector3::zero();
  // The angles are drawn once and kept, so a hero shot follows one smooth curve instead of
  // jittering at each step.
  if (isHeroShot) GetRandomAngle();
}

void ShotScript::FixedUpdate() {
  // Clearing the handle here makes a switched-off target take the same path below as a destroyed
  // one.
  if (target && !target->activeInHierarchy()) target = nullptr;  // put away by the tower pool
  if (target)
    lastPosition = target->transform()->position();
  else if (!isHowitzerBomb)
    engine::Destroy(gameObject());
  engine::Transform* t = transform();
  if (isHowitzerBomb) {
    // The turn is applied on top of the present rotation, from the current up axis to the
    // velocity. A zero velocity has no direction, so the bomb then keeps its rotation.
    if (const engine::Rigidbody* body = GetComponent<engine::Rigidbody>(); body && body->velocity != Vector3::zero())
      t->SetRotation(Quaternion::FromToRotation(t->up(), body->velocity.normalized()) * t->rotation());
    return;
  }
  // A zero position stands for no target position, which is also what Start stores when there is
  // no target.
  if (lastPosition == Vector3::zero()) {
    engine::LogWarning("Shot target position is not set! Set Shot Target Position where the shot is instantiated.");
    return;
  }
  // The target in the shot's own axes: z is how far ahead it lies, x how far to the side.
  const Vector3 p = t->InverseTransformPoint(lastPosition);
  // framesToWait grows by one on each step stuck to the target. After 11 such steps without a hit,
  // the next one destroys the shot if the target has not moved; if it has, the shot follows it
  // again.
  if (Vector3::Distance(t->position(), lastPosition) <= 0 && framesToWait > 10) {
    engine::Destroy(gameObject());
    return;
  }
  const float step = engine::Time::fixedDeltaTime() * shotSpeed;
  // At z = -0.1 and x = 0.5 the target has just been passed and the shot snaps to it; at x = 5 it
  // flies on. stopTheShot then keeps it attached even if the target comes to lie ahead again.
  if ((p.z >= 0 || std::fabs(p.x) > 4) && !stopTheShot) {
    if (isHeroShot) {
      const Vector3 toTarget = lastPosition - t->position();
      // Lifts the direction to the target by randomUpAngle, then swings it about the vertical by
      // randomSideAngle. It is worked out anew from the current position each step, so the path
      // curves in. For a target on the level, angles of 20 and 25 degrees close the distance at
      // about 0.94 × 0.91 = 85% of shotSpeed.
      const Vector3 bent = Quaternion::AngleAxis(randomSideAngle, Vector3::up()) *
                           (Quaternion::AngleAxis(randomUpAngle, Vector3::Cross(toTarget, Vector3::up())) * toTarget);
      const Vector3 d = bent.normalized();
      t->SetPosition(t->position() + d * step);
      if (d != Vector3::zero()) t->SetRotation(Quaternion::LookRotation(d));
    } else {
      t->SetPosition(t->position() + targetDirection * step);
    }
  } else {
    ++framesToWait;
    stopTheShot = true;
    t->SetPosition(lastPosition);
  }
}

void ShotScript::OnTriggerEnter(engine::Collider& other) { Hit(other); }

void ShotScript::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider) Hit(*collision.collider);
}

namespace {

// The replay puppets come with the replays; a shot only asks whether an object is one.
bool IsReplayTroop(const engine::GameObject* go) { return ReplayedTroop::Is(go); }

// The kind of a replay tower puppet on the object or above it; nothing when there is none.
std::optional<TOWER_TYPES> ReplayTowerType(const engine::GameObject* go) { return ReplayedTower::KindInParent(go); }

}  // namespace

void ShotScript::Hit(engine::Collider& other) {
  // Several contacts can arrive before the destroyed shot is gone. Bombs do not set damageTaken,
  // so this check is what keeps a second contact from splashing again.
  if (isDestroying() || gameObject()->isDestroying()) return;
  if (other.isTrigger) {
    // A dome hit ends the shot directly, without the effect of onShotPsCollision.
    if (HitShield(other)) engine::Destroy(gameObject());
    return;
  }
  if (ApplyHitRow(other.gameObject())) EndWithHitEffect(other);
}

bool ShotScript::HitShield(engine::Collider& dome) {
  if (!warriorShooting || damageTaken) return false;
  engine::GameObject* trigger = dome.gameObject();
  // Puppets are asked about first, since they end the shot without damage or ripple.
  if (const std::optional<TOWER_TYPES> puppet = ReplayTowerType(trigger)) return *puppet == TOWER_TYPES::TOWER9;
  Tower* shield = trigger->GetComponentInParent<Tower>();
  if (!shield || shield->towerType != TOWER_TYPES::TOWER9) return false;  // range rings and the like
  // The ripple's particle system is looked for from the trigger's grandparent down; without one
  // the damage is still dealt.
  const engine::Transform* parent = trigger->transform()->parent();
  if (const engine::Transform* grandparent = parent ? parent->parent() : nullptr)
    if (auto* ripple = grandparent->gameObject()->GetComponentInChildren<engine::ParticleSystem>()) {
      ripple->transform()->SetPosition(transform()->position());
      ripple->Emit(1);
    }
  damageTaken = true;
  DamageUnit(shield);
  return true;
}

// The order of the rows matters: the puppet rows come before those that deal damage, so a puppet
// shows the hit and loses nothing. Returning false leaves the shot flying.
bool ShotScript::ApplyHitRow(engine::GameObject* hit) {
  const bool fromTower = !warriorShooting;
  const bool building = hit->CompareTag(unit_tags::kDefense) || hit->CompareTag(unit_tags::kTeleport);
  if (hit->CompareTag(unit_tags::kWarrior) && fromTower && IsReplayTroop(hit)) {
    if (isHowitzerBomb) Splash();
  } else if (hit->CompareTag(unit_tags::kWarrior) && fromTower && !damageTaken) {
    if (isHowitzerBomb) {
      Splash();
    } else {
      damageTaken = true;
      DamageUnit(hit->GetComponent<BaseOfUnit>());
    }
  } else if (building && warriorShooting && ReplayTowerType(hit)) {
    if (*ReplayTowerType(hit) == TOWER_TYPES::TOWER8) return false;  // no shot hurts a Mine
  } else if (building && warriorShooting && !damageTaken) {
    const Tower* tower = hit->GetComponent<Tower>();
    if (tower && tower->towerType == TOWER_TYPES::TOWER8) return false;
    // Set before the unit is looked up, so a tagged object without a BaseOfUnit still uses up the
    // shot.
    damageTaken = true;
    DamageUnit(hit->GetComponent<BaseOfUnit>());
  } else if (hit->name() == "Terrain" && isHowitzerBomb) {
    Splash();
  } else if ((hit->CompareTag(unit_tags::kHero) || hit->CompareTag(unit_tags::kSodaCan)) && fromTower &&
             engine::SceneManager::GetActiveSceneName() == scene_names::kReplay) {
    // A replayed hero or decoy loses what the recorded damage events say, so the hit only shows.
  } else if ((hit->CompareTag(unit_tags::kHero) || hit->CompareTag(unit_tags::kSodaCan)) && fromTower && !damageTaken) {
    damageTaken = true;
    DamageUnit(hit->GetComponent<BaseOfUnit>());
  } else {
    // A shot that has already dealt its damage also ends up here when it touches another live
    // unit.
    return false;
  }
  return true;
}

void ShotScript::Splash() {
  CalculateRadiusDamageHowitzer(transform()->position());
  MusicPlayer::PlayHowitzerShotExplosionSound();
}

void ShotScript::DamageUnit(BaseOfUnit* hit) {
  if (!hit) return;
  unit = hit;
  hit->Damage(damage);
}

// A trigger contact carries no contact point: the hit shows at the shot, facing back out of what
// it hit.
void ShotScript::EndWithHitEffect(engine::Collider& other) {
  OnShotPsCollision* effects = onShotPsCollision.get();
  if (!effects) {
    engine::Destroy(gameObject());
    return;
  }
  const Vector3 point = transform()->position();
  // Points from the middle of the object's bounds to the shot: a shot at (0, 1, -2) and a centre
  // at (0, 1, 0) give (0, 0, -1). A shot exactly at the centre has no such direction and uses up.
  Vector3 normal = point - other.bounds().center;
  normal = normal == Vector3::zero() ? Vector3::up() : normal.normalized();
  effects->ParticleCollision(point, normal);
}

void ShotScript::CalculateRadiusDamageHowitzer(Vector3 explosionPoint) {
  const float radius = howitzerRadiusForDamage;
  // Written as a negation so that NaN is refused along with zero and negative radii.
  if (!(radius > 0)) {
    engine::LogException(engine::GameError("Pn6wQe2VxK - A bomb with no splash radius exploded; it damages nobody."));
    return;
  }
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(unit_tags::kWarrior)) {
    // Distance is taken to the troop's position, not to its collider. With damage 40 and radius 4,
    // a troop at distance 1 takes 0.75 × 40 = 30, and one at exactly 4 gets a Damage call with 0.
    const float d = Vector3::Distance(go->transform()->position(), explosionPoint);
    if (d > radius) continue;
    if (BaseOfUnit* troop = go->GetComponent<BaseOfUnit>())
      troop->Damage(engine::Mathf::RoundToInt((1 - d / radius) * float(damage)));
  }
}

REDOUBT_COMPONENT(ShotScript)

}  // namespace game
