/*
 * Runs two per-frame loops over one shared target: Update turns the turret, moves the barrel and
 * decides when the aim is good, while the Shoot routine picks targets and launches bombs. They
 * meet in warrior, canShoot and timer: Aim sets canShoot, and Fire clears it together with the
 * timer, so each shot needs a fresh aim and a full wait. Trigger events only fill the candidate
 * table that both loops read. Awake repairs the settings before Start decides whether the firing
 * routine runs at all.
 */
#include "game/combat/weapons/howitzer.h"

#include <cmath>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/time/time.h"
#include "game/combat/towers/tower.h"
#include "game/combat/weapons/ballistic_vel.h"
#include "game/combat/weapons/shot_script.h"
#include "game/core/audio/music_player.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

void Howitzer::Fields(engine::FieldList<Howitzer>& f) {
  REDOUBT_FIELD(f, tower);
  REDOUBT_FIELD(f, isDefense);
  REDOUBT_FIELD(f, liftSpeed);
  REDOUBT_FIELD(f, rotateSpeed);
  REDOUBT_FIELD(f, liftAngle);
  REDOUBT_FIELD(f, howitzerRadiusForDamage);
  REDOUBT_FIELD(f, replayLog);
  REDOUBT_FIELD(f, angle);
  REDOUBT_FIELD(f, projectile);
  REDOUBT_FIELD(f, timeBetweenShots);
  REDOUBT_FIELD(f, warrior);
  REDOUBT_FIELD(f, timer);
  REDOUBT_FIELD(f, canShoot);
  REDOUBT_FIELD(f, triggerCount);
  REDOUBT_FIELD(f, sleepMode);
}

// ---- the launch velocity ----

std::optional<Vector3> Howitzer::BallisticVel(Vector3 target, float elevation) const {
  // Fire uses the same fallback to the Howitzer's own transform, so the arc is computed from the
  // point where the bomb appears.
  const engine::Transform* muzzle = tower && tower->shotSpawn ? tower->shotSpawn.get() : transform();
  // Aimed half a unit above the target's foot.
  return game::BallisticVel(muzzle->position(), target + Vector3{0, 0.5f, 0}, elevation,
                            engine::Physics::gravity.magnitude());
}

// ---- the candidate table ----

int Howitzer::BandOf(const GameObject* unit) const {
  // Decoys stay at count 1 in the table, so their band is measured instead. With radii 10, 7 and
  // 3, a decoy at distance 5 lies inside two rings and gets band 2, the firing band.
  const int rings = warriors.RingsOf(unit);
  if (rings < 0 || !CandidateTable::IsDecoy(unit)) return rings;
  const float distance = Vector3::Distance(transform()->position(), unit->transform()->position());
  int band = 0;
  for (float radius : ranges) band += radius > distance;
  return band;
}

void Howitzer::OnTriggerEnter(engine::Collider& other) {
  if (isDefense && warriors.Enter(other.gameObject(), triggerCount) == CandidateTable::Entry::Ignored) triggerCount = 0;
}

void Howitzer::OnTriggerExit(engine::Collider& other) {
  if (isDefense) warriors.Exit(other.gameObject(), triggerCount);
}

// Every change of target made here goes through this method, including a change to none, so that
// the recording stays complete.
void Howitzer::SetTarget(GameObject* unit) {
  warrior = unit;
  if (replayLog) replayLog->newTargetAssinged(gameObject(), unit);
}

// ---- life cycle ----

void Howitzer::RefuseBadData() {
  const std::string who = gameObject()->name();
  // Written as a negated range so that NaN is refused too. At 0° or 90° BallisticVel yields
  // nothing, and the Howitzer would aim without ever firing.
  if (!(liftAngle > 0 && liftAngle < 90)) {
    engine::LogException(engine::GameError("Vb2kLr7QsW - " + who + " has a liftAngle of " + std::to_string(liftAngle) +
                                           "; the Howitzer keeps 60."));
    liftAngle = 60;
  }
  // With a wait of 0 the timer test in FiringStep would always pass, leaving only the aim to space
  // the shots.
  if (!(timeBetweenShots > 0)) {
    engine::LogException(
        engine::GameError("Gt8mWc3ZpH - " + who + " has no time for timeBetweenShots; the Howitzer keeps 1 s."));
    timeBetweenShots = 1;
  }
  if (!(howitzerRadiusForDamage > 0) || !std::isfinite(howitzerRadiusForDamage)) {
    engine::LogException(engine::GameError("Rk5tYn1DfJ - " + who + " has a howitzerRadiusForDamage of " +
                                           std::to_string(howitzerRadiusForDamage) +
                                           "; the Howitzer does not defend."));
    // Awake runs before Start, so the firing routine is then not started.
    isDefense = false;
  }
}

void Howitzer::Awake() { RefuseBadData(); }

void Howitzer::Start() {
  ranges.clear();
  for (const engine::SphereCollider* ring : GetComponentsInChildren<engine::SphereCollider>(true))
    ranges.push_back(ring->radius);
  if (StopsDefendingWhileUpgrading(tower.get())) isDefense = false;
  // FiringStep does not test isDefense, so the flag must be settled before the routine starts.
  if (isDefense) StartCoroutine(Shoot());
}

void Howitzer::OnDestroy() {
  if (replayLog) replayLog->ObjectDestroyed(gameObject());
  if (isDefense) LetListedTroopsChooseAgain(warriors);
}

// ---- aiming ----

void Howitzer::Update() {
  // Aim and MoveBarrel use tower without a test and rely on this one.
  if (!tower || tower->isTowerFreezed) return;
  const float dt = engine::Time::deltaTime();
  // Time also runs while there is no target, so a rested Howitzer can fire as soon as it has
  // aimed.
  timer += dt;
  if (!warrior) {
    sleepMode = true;
    MoveBarrel(dt, false);
    return;
  }
  sleepMode = false;
  const int rings = warriors.RingsOf(warrior.get());
  // With nobody at count 2 the loop does nothing and the present target stays.
  if (rings >= 0 && rings != 2 && !CandidateTable::IsDecoy(warrior.get()))
    for (GameObject* unit : warriors.AtCount(2)) SetTarget(unit);
  if (warriors.Lists(warrior.get())) Aim(dt);
}

void Howitzer::Aim(float dt) {
  const int band = BandOf(warrior.get());
  const Vector3 toTarget = warrior->transform()->position() - transform()->position();
  // A zero offset has no direction to turn to; the barrel still rises below.
  if (toTarget.sqrMagnitude() > 0) {
    _direction = toTarget.normalized();
    _direction.y = transform()->position().y;
    engine::Transform* body = tower->movingBody.get();
    engine::Transform* base = body ? body->parent() : nullptr;
    if (base && _direction != Vector3::zero()) {
      _lookRotation = Quaternion::LookRotation(_direction);
      // The step is a share of the remaining angle: at 0.02 s and rotateSpeed 5 it is a tenth, so
      // an error of 20° shrinks to 18°. The turn slows as it nears the target.
      base->SetRotation(Quaternion::Slerp(base->rotation(), _lookRotation, dt * rotateSpeed));
      const float error = Quaternion::Angle(base->rotation(), _lookRotation);
      // canShoot holds once set: neither a growing error nor a move to band 1 clears it, only band
      // 3 or a shot.
      if (error < 2 && band == 2)
        canShoot = true;
      else if (band == 3)
        canShoot = false;
    }
  }
  MoveBarrel(dt, true);
}

void Howitzer::MoveBarrel(float dt, bool raise) {
  engine::Transform* body = tower->movingBody.get();
  // At liftSpeed 50 and 0.02 s each step is 1°, so a rise to 60° takes about 1.2 s. The last step
  // can pass either limit by less than one step; once there, the pitch is left untouched.
  if (raise && angle > -liftAngle)
    angle -= dt * liftSpeed;
  else if (!raise && angle < 0)
    angle += dt * liftSpeed;
  else
    return;
  if (body) body->SetLocalEulerAngles({angle, 0, 0});
}

// ---- firing ----

engine::Routine Howitzer::Shoot() {
  for (;;) {
    FiringStep();
    co_await engine::WaitForNextFrame();
  }
}

void Howitzer::FiringStep() {
  if (!tower || tower->isTowerFreezed) return;
  // Purging first means that a table that passes the empty test has living units, so the random
  // index below has something to draw from.
  warriors.Purge();
  if (warriors.empty()) {
    if (warrior) SetTarget(nullptr);
    return;
  }
  // If sodaCan counts a decoy that is gone, this is true even for a listed troop; the count is
  // then reset and the target drawn anew from all units.
  const bool decoyWanted = warriors.sodaCan != 0 && !CandidateTable::IsDecoy(warrior.get());
  if (!warrior || !warriors.Lists(warrior.get()) || decoyWanted) {
    if (warriors.sodaCan > 0) {
      const std::vector<GameObject*> decoys = warriors.Decoys();
      if (!decoys.empty()) {
        SetTarget(decoys[size_t(engine::Random::Range(0, int(decoys.size())))]);
        return;
      }
      warriors.sodaCan = 0;
    }
    const std::vector<GameObject*> units = warriors.Units();
    SetTarget(units[size_t(engine::Random::Range(0, int(units.size())))]);
    return;
  }
  // Reached only when the target was kept, so choosing and firing fall in different frames. A
  // factor of 0.5 turns a wait of 1 s into 0.5 s.
  if (canShoot && timer >= timeBetweenShots * tower->ShotIntervalFactor()) Fire();
}

// Relies on FiringStep having checked both the tower and the target.
void Howitzer::Fire() {
  const std::optional<Vector3> velocity = BallisticVel(warrior->transform()->position(), liftAngle);
  if (!velocity) return;  // no arc reaches it this frame: keep aiming, keep the timer
  const engine::Transform* muzzle = tower->shotSpawn ? tower->shotSpawn.get() : transform();
  if (projectile)
    if (GameObject* bomb =
            engine::SceneLoader::Instantiate(projectile.name, muzzle->position(), transform()->rotation())) {
      if (ShotScript* shot = bomb->GetComponent<ShotScript>()) {
        shot->damage = tower->ShotDamage();
        shot->isHowitzerBomb = true;
        shot->howitzerRadiusForDamage = howitzerRadiusForDamage;
      }
      if (engine::Rigidbody* body = bomb->GetComponent<engine::Rigidbody>()) body->velocity = *velocity;
    }
  // From here on the shot counts as made, even when no projectile is set or no bomb could be
  // created.
  if (replayLog) replayLog->newAttack(gameObject(), warrior.get());
  MusicPlayer::PlayHowitzerShotThrowSound();
  canShoot = false;
  timer = 0;
}

REDOUBT_COMPONENT(Howitzer)

}  // namespace game
