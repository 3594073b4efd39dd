/*
 * Plays a recorded building: it turns towards its warrior, fires visual shots and shows its
 * health. Update picks one motion by towerType each frame, while Shoot and Damage act at once,
 * apart from TOWER6, where Shoot only sets flags that AimLaser works off over later frames. Shoot
 * takes no health from its target; Damage lowers this building's own. The laser steps share
 * looking, shoot, lookAt and enemyPos, and the mine's reveal waits for OnTriggerEnter.
 */
#include "game/multiplayer/replay_tower_script.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/object/fields.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/lightning_bolt.h"
#include "engine/platform/surface_lightning.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_loader.h"
#include "engine/time/time.h"
#include "game/combat/units/unit_tags.h"
#include "game/combat/weapons/ballistic_vel.h"
#include "game/combat/weapons/shot_script.h"
#include "game/core/audio/music_player.h"
#include "game/multiplayer/replay_play.h"

namespace game {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

REDOUBT_COMPONENT(ReplayTowerScript)

void ReplayTowerScript::Fields(engine::FieldList<ReplayTowerScript>& f) {
  REDOUBT_FIELD(f, towerType);
  REDOUBT_FIELD(f, level);
  REDOUBT_FIELD(f, damage);
  REDOUBT_FIELD(f, maxHealth);
  REDOUBT_FIELD(f, health);
  REDOUBT_FIELD(f, healthBar);
  REDOUBT_FIELD(f, projectile);
  REDOUBT_FIELD(f, shotSpawn);
  REDOUBT_FIELD(f, movingBody);
  REDOUBT_FIELD(f, aimSpeed);
  REDOUBT_FIELD(f, liftSpeed);
  REDOUBT_FIELD(f, rotateSpeed);
  REDOUBT_FIELD(f, liftAngle);
  REDOUBT_FIELD(f, boltEffect);
  REDOUBT_FIELD(f, chainBoltEffect);
  REDOUBT_FIELD(f, lightningMesh);
  REDOUBT_FIELD(f, thunderRangeToDealDamage);
  REDOUBT_FIELD(f, thunderMeshTime);
  REDOUBT_FIELD(f, smallColliderRadius);
  REDOUBT_FIELD(f, laserBeam);
  REDOUBT_FIELD(f, shoot);
  REDOUBT_FIELD(f, looking);
  REDOUBT_FIELD(f, angle);
  REDOUBT_FIELD(f, warrior);
  REDOUBT_FIELD(f, lookingUp);
  REDOUBT_FIELD(f, defenseExplosion);
  REDOUBT_FIELD(f, defenseExplosionHeight);
  REDOUBT_FIELD(f, twBase);
  REDOUBT_FIELD(f, timeToReveal);
  REDOUBT_FIELD(f, timeToRevealUpWard);
  REDOUBT_FIELD(f, isTowerFreezed);
  REDOUBT_FIELD(f, replayPlay);
}

namespace {

engine::Transform* Muzzle(ReplayTowerScript& tower) {
  return tower.shotSpawn ? tower.shotSpawn.get() : tower.transform();
}

// Where a bolt meets a unit: the middle of its collider, else its position.
Vector3 StrikePoint(const GameObject* unit) {
  if (const engine::Collider* body = unit->GetComponentInChildren<engine::Collider>()) return body->bounds().center;
  return unit->transform()->position();
}

void Bolt(const engine::TemplateRef& effect, Vector3 from, GameObject* to) {
  if (!effect || !to) return;
  if (GameObject* bolt = engine::SceneLoader::Instantiate(effect.name))
    if (auto* lightning = bolt->GetComponent<engine::LightningBolt>()) lightning->Trigger(from, StrikePoint(to));
}

}  // namespace

void ReplayTowerScript::Update() {
  // Freezing stops turning, aiming, the mine's reveal and the bar refresh here; Damage still
  // updates the bar because it calls ShowHealth itself.
  if (isTowerFreezed) return;
  const float dt = engine::Time::deltaTime();
  switch (towerType) {
    case TOWER_TYPES::TOWER1:
    case TOWER_TYPES::TOWER2:
    case TOWER_TYPES::TOWER3:
    case TOWER_TYPES::TOWER5: TurnTurret(dt); break;
    case TOWER_TYPES::TOWER4: TurnHowitzer(dt); break;
    case TOWER_TYPES::TOWER6: AimLaser(dt); break;
    case TOWER_TYPES::TOWER8: RevealMine(dt); break;
    default: break;
  }
  ShowHealth();
}

void ReplayTowerScript::TurnTurret(float dt) {
  if (!movingBody) return;
  engine::Transform* body = movingBody.get();
  // The idle pose keeps the present heading and levels the other two axes; a roll of 360 degrees
  // is the same rotation as 0.
  Quaternion wanted = Quaternion::Euler(0, body->localEulerAngles().y, 360);
  if (warrior && !lookingUp) {
    const Vector3 d = warrior->transform()->position() - body->position();
    if (d.normalized() == Vector3::zero()) return;
    // The step is a share of the remaining turn: with aimSpeed 5 and dt 0.02 it closes a tenth of
    // the gap, so the turret slows as it lines up.
    body->SetRotation(Quaternion::Slerp(body->rotation(), Quaternion::LookRotation(d), aimSpeed * dt));
    return;
  }
  body->SetLocalRotation(Quaternion::Slerp(body->localRotation(), wanted, aimSpeed * dt));
}

void ReplayTowerScript::TurnHowitzer(float dt) {
  if (!movingBody) return;
  engine::Transform* barrel = movingBody.get();
  if (warrior) {
    Vector3 d = (warrior->transform()->position() - transform()->position()).normalized();
    d.y = transform()->position().y;
    // Heading and lift are on separate transforms: the barrel's parent turns towards the warrior,
    // and the barrel itself only takes angle on x.
    if (engine::Transform* turn = barrel->parent(); turn && d.normalized() != Vector3::zero())
      turn->SetRotation(Quaternion::Slerp(turn->rotation(), Quaternion::LookRotation(d), rotateSpeed * dt));
    // The limit is tested before the step, so angle can pass it by less than one step: with
    // liftAngle 45 and steps of 4 it goes from -44 to -48 and stops. Without a warrior it climbs
    // back to 0 the same way.
    if (angle > -liftAngle) angle -= liftSpeed * dt;
  } else if (angle < 0) {
    angle += liftSpeed * dt;
  }
  const Vector3 e = barrel->localEulerAngles();
  barrel->SetLocalEulerAngles(Vector3(angle, e.y, e.z));
}

void ReplayTowerScript::AimLaser(float dt) {
  engine::Transform* muzzle = Muzzle(*this);
  if (laserBeam && laserBeam->transform()->parent() != muzzle) laserBeam->transform()->SetParent(muzzle, false);
  if (laserBeam) laserBeam->transform()->SetPosition(muzzle->position());
  const Vector3 at = transform()->position();
  // Aim is taken once and then held, even if the warrior moves. For a tower at the origin, a
  // warrior at (3, 0, 4) and smallColliderRadius 2, d is (0.6, 0, 0.8), lookAt (1.2, 0, 1.6) and
  // enemyPos (4.2, 0, 5.6), 2 units beyond the warrior.
  if (warrior && !looking && !shoot) {
    const Vector3 target = warrior->transform()->position();
    const Vector3 d = Vector3(target.x - at.x, target.y, target.z - at.z).normalized();
    lookAt = Vector3(at.x + smallColliderRadius * d.x, smallColliderRadius * d.y, at.z + smallColliderRadius * d.z);
    enemyPos = target + d * 2.0f;
    looking = true;
  }
  engine::Transform* body = movingBody ? movingBody.get() : nullptr;
  if (looking && body) {
    const Vector3 d = lookAt - body->position();
    if (d.normalized() != Vector3::zero())
      body->SetRotation(Quaternion::Slerp(body->rotation(), Quaternion::LookRotation(d), aimSpeed * dt));
  }
  // The sweep drags lookAt to enemyPos at aimSpeed units per second, over 5 units in the example
  // above. Within 0.3 of the end the beam goes off, and with shoot cleared the next frame can take
  // a new aim.
  if (shoot && !looking) {
    if (laserBeam) laserBeam->SetActive(true);
    lookAt = Vector3::MoveTowards(lookAt, enemyPos, aimSpeed * dt);
    if (body) body->LookAt(lookAt);
    if (Vector3::Distance(lookAt, enemyPos) <= 0.3f) {
      shoot = false;
      if (laserBeam) laserBeam->SetActive(false);
    }
  }
}

void ReplayTowerScript::RevealMine(float dt) {
  if (!detonationCountDownStart) return;
  engine::Renderer* shown = nullptr;
  for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
    if (r->gameObject()->name().find("Lightning") == std::string::npos) shown = r;
  // The test keeps a timeToReveal of 0 out of the division. With timeToReveal 2 and 0.5 elapsed
  // the alpha is 0.25, and the cap below holds it at 1 at the end.
  if (shown && timeToReveal > 0) {
    engine::Material* m = shown->material();
    engine::Color c = m->color();
    c.a = timeToRevealUpWard / timeToReveal;
    m->SetColor(c);
  }
  timeToRevealUpWard = std::min(timeToRevealUpWard + dt, timeToReveal);
}

void ReplayTowerScript::OnTriggerEnter(engine::Collider& other) {
  if (towerType == TOWER_TYPES::TOWER8 && other.gameObject()->CompareTag(unit_tags::kWarrior))
    detonationCountDownStart = true;
}

// The target must not be null for TOWER4 and TOWER5, which read its position.
void ReplayTowerScript::Shoot(GameObject* target) {
  engine::Transform* muzzle = Muzzle(*this);
  switch (towerType) {
    case TOWER_TYPES::TOWER1:
    case TOWER_TYPES::TOWER2:
    case TOWER_TYPES::TOWER3:
      // No damage: the recorded damage events carry it.
      if (projectile)
        if (GameObject* shot =
                engine::SceneLoader::Instantiate(projectile.name, muzzle->position(), muzzle->rotation()))
          if (ShotScript* script = shot->GetComponent<ShotScript>()) {
            script->target = target;
            script->rotation = muzzle->rotation();
          }
      if (towerType == TOWER_TYPES::TOWER1) MusicPlayer::PlaySniperShotSound();
      if (towerType == TOWER_TYPES::TOWER2) MusicPlayer::PlayCannonShotSound();
      if (towerType == TOWER_TYPES::TOWER3) MusicPlayer::PlayMachineGunShotSound();
      break;
    case TOWER_TYPES::TOWER4: {
      if (!projectile) break;
      // liftAngle serves as the launch angle too, matching the limit the barrel lifts to. When no
      // velocity comes back the bomb is still created, but its velocity is left alone.
      const std::optional<Vector3> v = BallisticVel(muzzle->position(), target->transform()->position(), liftAngle,
                                                    engine::Physics::gravity.magnitude());
      if (GameObject* bomb =
              engine::SceneLoader::Instantiate(projectile.name, muzzle->position(), transform()->rotation())) {
        if (ShotScript* script = bomb->GetComponent<ShotScript>()) script->isHowitzerBomb = true;
        if (engine::Rigidbody* body = bomb->GetComponent<engine::Rigidbody>(); body && v) body->velocity = *v;
      }
      MusicPlayer::PlayHowitzerShotThrowSound();
      break;
    }
    case TOWER_TYPES::TOWER5: {
      Bolt(boltEffect, muzzle->position(), target);
      MusicPlayer::PlayThunderShotSound();
      if (!replayPlay || !(thunderRangeToDealDamage > 0)) break;
      const Vector3 centre = target->transform()->position();
      for (const auto& [name, unit] : replayPlay->troopsInPlay) {
        // The struck unit, if listed, is at distance 0 and so passes this test too; a unit at
        // exactly the range is left out.
        if (!unit || Vector3::Distance(unit->transform()->position(), centre) >= thunderRangeToDealDamage) continue;
        Bolt(chainBoltEffect, StrikePoint(target), unit.get());
        if (!lightningMesh || unit->GetComponentInChildren<engine::SurfaceLightning>(true)) continue;
        if (GameObject* cover = engine::SceneLoader::Instantiate(lightningMesh.name, unit->transform())) {
          cover->transform()->SetLocalPosition(Vector3::zero());
          if (auto* surface = cover->GetComponent<engine::SurfaceLightning>())
            surface->Strike(unit->GetComponentInChildren<engine::MeshFilter>(),
                            unit->GetComponentInChildren<engine::Collider>(), thunderMeshTime);
        }
      }
      break;
    }
    case TOWER_TYPES::TOWER6:
      // AimLaser sweeps only with shoot set and looking clear, so changing just one of the flags
      // during aiming would not start the beam.
      shoot = true;
      looking = false;
      break;
    default: break;
  }
}

void ReplayTowerScript::Damage(float amount) {
  health -= amount;
  ShowHealth();
}

void ReplayTowerScript::ShowHealth() {
  // The clamp comes before the bar test, so it also holds for a building without a bar: 5 less 8
  // ends at 0.
  if (health < 0) health = 0;
  if (!healthBar) return;
  GameObject* bar = healthBar->gameObject();
  // The bar appears below full health and goes away at exactly full, and SetActive runs just when
  // the state differs. Health 150 of 200 gives the bar 0.75.
  if (health < float(maxHealth) && !bar->activeSelf())
    bar->SetActive(true);
  else if (health == float(maxHealth) && bar->activeSelf())
    bar->SetActive(false);
  healthBar->SetValue(maxHealth > 0 ? health / float(maxHealth) : 0.0f);
}

}  // namespace game
