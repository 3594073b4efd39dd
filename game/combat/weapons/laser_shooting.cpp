/*
 * Drives a laser that sweeps along a line on the ground through its target, in a repeating cycle.
 * SetUpNextSweep picks a target and fixes the line, Turn brings the turret to its near end, Sweep
 * moves the aimed point lookAt to the far end enemyPos with the beam on, and a wait follows. The
 * flags looking, shooting and waiting hold the place in that cycle. Damage runs apart from it:
 * HitToDealDamage keeps a separate clock for each unit touched.
 */
#include "game/combat/weapons/laser_shooting.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/unit_tags.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

void LaserShooting::Fields(engine::FieldList<LaserShooting>& f) {
  REDOUBT_FIELD(f, replayLog);
  REDOUBT_FIELD(f, laserBeam);
  REDOUBT_FIELD(f, tower);
  REDOUBT_FIELD(f, isDefense);
  REDOUBT_FIELD(f, timeBetweenShots);
  REDOUBT_FIELD(f, multipleTargets);
  REDOUBT_FIELD(f, changeTargetInterval);
  REDOUBT_FIELD(f, lightningCount);
  REDOUBT_FIELD(f, smallColliderRadius);
  REDOUBT_FIELD(f, intervalToDealDamage);
  REDOUBT_FIELD(f, aimSpeed);
  REDOUBT_FIELD(f, precision);
  REDOUBT_FIELD(f, warrior);
  REDOUBT_FIELD(f, enemyPos);
  REDOUBT_FIELD(f, lookAt);
  REDOUBT_FIELD(f, shooting);
  REDOUBT_FIELD(f, changeTargetTimer);
  REDOUBT_FIELD(f, timer);
  REDOUBT_FIELD(f, triggerCount);
  REDOUBT_FIELD(f, waiting);
  REDOUBT_FIELD(f, looking);
  REDOUBT_FIELD(f, timing);
  REDOUBT_FIELD(f, firstCastOfSpell);
  REDOUBT_FIELD(f, sleepMode);
}

void LaserShooting::Methods(engine::MethodList<LaserShooting>& m) { REDOUBT_METHOD(m, AssignRandomWarr); }

// ---- the candidate table ----

void LaserShooting::OnTriggerEnter(engine::Collider& other) {
  if (!isDefense) return;
  GameObject* unit = other.gameObject();
  // Enter must run whatever the outcome, as it updates the table. With no target yet nothing is
  // chosen here; SetUpNextSweep makes the first choice.
  if (ChoosesAgainOnEntry(warriors.Enter(unit, triggerCount), unit, warrior.get())) AssignRandomWarr();
}

void LaserShooting::OnTriggerExit(engine::Collider& other) {
  if (isDefense) warriors.Exit(other.gameObject(), triggerCount);
}

void LaserShooting::SetTarget(GameObject* unit) {
  warrior = unit;
  if (replayLog) replayLog->newTargetAssinged(gameObject(), unit);
}

// When PickRandom finds nobody, for example with all troops at count 2, the present target is
// kept.
void LaserShooting::AssignRandomWarr() {
  if (GameObject* chosen = warriors.PickRandom()) SetTarget(chosen);
}

// ---- life cycle ----

void LaserShooting::Start() {
  if (StopsDefendingWhileUpgrading(tower.get())) isDefense = false;
  // An owner already set on the beam is left as it is.
  if (GameObject* beam = laserBeam.get())
    if (auto* ray = beam->GetComponent<engine::RaycastBeam>(); ray && !ray->owner) ray->owner = this;
  FollowMuzzle();
}

// The beam stays a child of the building, not of the model's muzzle: the tower pool replaces the
// whole model when the level calls for another one, and the beam must outlive that.
void LaserShooting::FollowMuzzle() {
  GameObject* beam = laserBeam.get();
  const engine::Transform* muzzle = tower ? tower->shotSpawn.get() : nullptr;
  if (beam && muzzle) beam->transform()->SetPositionAndRotation(muzzle->position(), muzzle->rotation());
}

void LaserShooting::OnDestroy() {
  if (replayLog) replayLog->ObjectDestroyed(gameObject());
  if (isDefense) LetListedTroopsChooseAgain(warriors);
}

// ---- every frame ----

void LaserShooting::Update() {
  if (!tower || tower->isTowerFreezed) return;
  const float dt = engine::Time::deltaTime();
  if (isDefense) {
    // Sweep prepares the next line in the frame the wait begins, so the turret can turn while
    // waiting. If it settles early, shooting is set but the beam stays off until the wait ends.
    if (waiting) {
      timing += dt;
      if (timing >= timeBetweenShots * tower->ShotIntervalFactor()) waiting = false;
      if (looking) Turn(dt);
    } else if (looking) {
      Turn(dt);
    } else {
      Sweep(dt);
    }
  }
  if (!warrior) {
    sleepMode = true;
    return;
  }
  sleepMode = false;
  if (multipleTargets) changeTargetTimer += dt;
  timer += dt;
  // Only the first living entry is considered as a replacement. A sweep under way isn't diverted,
  // since SetTarget leaves lookAt and enemyPos alone.
  if (const int rings = warriors.RingsOf(warrior.get()); rings >= 0 && rings != 1)
    if (const CandidateTable::Candidate* first = warriors.First(); first && first->rings == 1)
      SetTarget(first->unit.get());
}

void LaserShooting::Turn(float dt) {
  engine::Transform* body = tower->movingBody.get();
  if (!body) return;
  const Vector3 toPoint = lookAt - body->position();
  if (toPoint.sqrMagnitude() <= 0) return;
  const Quaternion before = body->rotation();
  body->SetRotation(Quaternion::Slerp(before, Quaternion::LookRotation(toPoint), aimSpeed * dt));
  // Settling is judged by how far this frame turned, not by the angle left. With aimSpeed * dt at
  // 0.1 and precision 1, the turn ends once less than about 10° remain.
  if (Quaternion::Angle(before, body->rotation()) >= precision) return;
  looking = false;  // settled
  shooting = true;
  // Makes Sweep record one attack per sweep instead of one per frame.
  firstCastOfSpell = true;
}

void LaserShooting::Sweep(float dt) {
  if (shooting) {
    if (firstCastOfSpell) {
      if (replayLog) replayLog->newAttack(gameObject(), warrior.get());
      firstCastOfSpell = false;
    }
    // Here aimSpeed is a speed in units per second, while Turn uses it as a slerp factor. The end
    // point is fixed, so the beam does not follow a target that walks away.
    lookAt = Vector3::MoveTowards(lookAt, enemyPos, aimSpeed * dt);
    if (engine::Transform* body = tower->movingBody.get(); body && lookAt != body->position()) body->LookAt(lookAt);
    // The beam is placed after the turret has turned, so that it starts from the muzzle's new
    // position.
    FollowMuzzle();
    ShowBeam(true);
    if (Vector3::Distance(lookAt, enemyPos) > 0.3f) return;
    shooting = false;
    ShowBeam(false);
    waiting = true;
    timing = 0;
  }
  // Reached right after a finished sweep, and on each idle frame until a line is ready.
  SetUpNextSweep();
}

void LaserShooting::SetUpNextSweep() {
  warriors.Purge();
  if (warriors.empty()) {
    if (warrior) SetTarget(nullptr);
    return;
  }
  if (multipleTargets && changeTargetTimer > changeTargetInterval) {
    AssignRandomWarr();
    changeTargetTimer = 0;
  }
  // A target chosen in the else branch gets its line only at the next call.
  if (warrior && warriors.Lists(warrior.get())) {
    if (PrepareSweep()) looking = true;
  } else {
    AssignRandomWarr();
  }
}

// With the tower at the origin, a target at (6, 0, 8) and a radius of 3, the length is 10 and n is
// (0.6, 0, 0.8). The sweep then runs from (1.8, 0, 2.4) to (7.2, 0, 9.6), 2 units past the target.
// On false, looking stays off and a later frame tries again.
bool LaserShooting::PrepareSweep() {
  const Vector3 T = warrior->transform()->position(), P = transform()->position();
  const Vector3 toward{T.x - P.x, T.y, T.z - P.z};
  const float length = toward.magnitude();
  if (!(length > 1e-5f) || !std::isfinite(length)) return false;  // on the tower: no way to sweep
  const Vector3 n = toward / length;
  const float r = smallColliderRadius;
  lookAt = {P.x + r * n.x, r * n.y, P.z + r * n.z};
  enemyPos = T + n * 2;
  return true;
}

void LaserShooting::ShowBeam(bool shown) {
  // Called on every frame of a sweep, so the beam is switched only when its state differs.
  if (GameObject* beam = laserBeam.get(); beam && beam->activeSelf() != shown) beam->SetActive(shown);
}

// ---- damage ----

void LaserShooting::HitToDealDamage(GameObject* obj) {
  if (!obj || !tower || !(obj->CompareTag(unit_tags::kWarrior) || obj->CompareTag(unit_tags::kSodaCan))) return;
  const float now = engine::Time::realtimeSinceStartup();
  // Destroyed units are dropped before the search, because erasing would invalidate the iterator
  // it returns.
  std::erase_if(lastDamage, [](const auto& entry) { return !entry.first; });
  const auto it =
      std::find_if(lastDamage.begin(), lastDamage.end(), [&](const auto& entry) { return entry.first == obj; });
  if (it == lastDamage.end()) {
    lastDamage.emplace_back(obj, now);  // a first touch only starts the unit's clock
    return;
  }
  // With an interval of 0.5 s, a first touch at 10.0 starts the clock, one at 10.3 does nothing
  // and one at 10.6 hurts; the next can hurt from 11.1. The clock is real time, not game time.
  if (now - it->second < intervalToDealDamage) return;
  BaseOfUnit* unit = obj->GetComponent<BaseOfUnit>();
  // A decoy may carry its unit component on a child object.
  if (!unit && CandidateTable::IsDecoy(obj)) unit = obj->GetComponentInChildren<BaseOfUnit>();
  // The clock restarts before Damage, so the entry is not touched again after a call that may
  // destroy the unit.
  it->second = now;
  if (unit) unit->Damage(tower->ShotDamage());
}

REDOUBT_COMPONENT(LaserShooting)

}  // namespace game
