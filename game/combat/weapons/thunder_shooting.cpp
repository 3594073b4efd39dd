/*
 * Aims a tower at one unit and strikes it, and those around it, with lightning. Trigger contacts
 * keep the `warriors` table, Update turns the tower's movingBody to the target and sets canShoot,
 * and the Shoot coroutine chooses targets and calls Fire. They meet in warrior, canShoot and
 * timer: Fire clears the last two, so each strike needs a new aim and a new wait. Damage is dealt
 * in ThunderAround, the target included.
 */
#include "game/combat/weapons/thunder_shooting.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/platform/lightning_bolt.h"
#include "engine/platform/surface_lightning.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/unit_tags.h"
#include "game/combat/weapons/turret_turn.h"
#include "game/core/audio/music_player.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

void ThunderShooting::Fields(engine::FieldList<ThunderShooting>& f) {
  REDOUBT_FIELD(f, tower);
  REDOUBT_FIELD(f, replayLog);
  REDOUBT_FIELD(f, isDefense);
  REDOUBT_FIELD(f, thunderRangeToDealDamage);
  REDOUBT_FIELD(f, timeBetweenShots);
  REDOUBT_FIELD(f, thunderMeshTime);
  REDOUBT_FIELD(f, lightningCount);
  REDOUBT_FIELD(f, boltEffect);
  REDOUBT_FIELD(f, chainBoltEffect);
  REDOUBT_FIELD(f, lightningMesh);
  REDOUBT_FIELD(f, aimSpeed);
  REDOUBT_FIELD(f, precision);
  REDOUBT_FIELD(f, timer);
  REDOUBT_FIELD(f, canShoot);
  REDOUBT_FIELD(f, warrior);
  REDOUBT_FIELD(f, triggerCount);
  REDOUBT_FIELD(f, initialize);
  REDOUBT_FIELD(f, lookingUp);
  REDOUBT_FIELD(f, targetingWarr);
}

void ThunderShooting::Methods(engine::MethodList<ThunderShooting>& m) {
  REDOUBT_METHOD(m, AssignRandomWarr);
  REDOUBT_METHOD(m, FindInstantWarr);
}

// ---- the candidate table ----

void ThunderShooting::OnTriggerEnter(engine::Collider& other) {
  // Once Start has cleared isDefense, contacts no longer reach the table.
  if (!isDefense) return;
  GameObject* unit = other.gameObject();
  if (ChoosesAgainOnEntry(warriors.Enter(unit, triggerCount), unit, warrior.get())) AssignRandomWarr();
}

void ThunderShooting::OnTriggerExit(engine::Collider& other) {
  // The target is not changed here even if it has just left; Shoot replaces it once the table no
  // longer lists it.
  if (isDefense) warriors.Exit(other.gameObject(), triggerCount);
}

// Target changes go through here, clearing to null included, so that the recorder hears of each.
void ThunderShooting::SetTarget(GameObject* unit) {
  warrior = unit;
  if (replayLog) replayLog->newTargetAssinged(gameObject(), unit);
}

void ThunderShooting::AssignRandomWarr() {
  // When nothing can be picked, the present target stays.
  if (GameObject* chosen = warriors.PickRandom()) SetTarget(chosen);
}

void ThunderShooting::FindInstantWarr() {
  instantiateWarrior = AttackTroops::InScene();
  // Stays false while nothing is found, so Update looks again on its next frame.
  initialize = bool(instantiateWarrior);
}

// ---- life cycle ----

void ThunderShooting::Awake() {
  // NaN fails the first test and infinity the second. This only reports the value; ThunderAround
  // repeats the test, so the tower still fires its bolt but deals no damage.
  if (thunderRangeToDealDamage > 0 && std::isfinite(thunderRangeToDealDamage)) return;
  engine::LogException(engine::GameError("Tz6pFh2MxB - " + gameObject()->name() +
                                         " has a thunderRangeToDealDamage of " +
                                         std::to_string(thunderRangeToDealDamage) + "; its strikes hurt nobody."));
}

void ThunderShooting::Start() {
  // This has to precede the next line, because a tower that stops defending must not start the
  // firing loop.
  if (StopsDefendingWhileUpgrading(tower.get())) isDefense = false;
  if (isDefense) StartCoroutine(Shoot());
}

void ThunderShooting::OnDestroy() {
  if (replayLog) replayLog->ObjectDestroyed(gameObject());
  if (isDefense) LetListedTroopsChooseAgain(warriors);
}

// ---- aiming ----

void ThunderShooting::Update() {
  // Leaving before the timer is advanced means a frozen tower does not reload.
  if (!tower || tower->isTowerFreezed) return;
  if (!initialize) FindInstantWarr();
  const float dt = engine::Time::deltaTime();
  engine::Transform* body = tower->movingBody.get();
  if (warrior) {
    // Time counts only while there is a target, and changing to another target does not reset it.
    timer += dt;
    const int rings = warriors.RingsOf(warrior.get());
    // An unlisted target is left alone here until Shoot replaces it.
    if (rings >= 0 && body) {
      if (rings == 1) {
        const Vector3 toTarget = warrior->transform()->position() - body->position();
        // Leaves the whole Update, so canShoot keeps its value and no turn to rest is made this
        // frame.
        if (toTarget.sqrMagnitude() <= 0) return;  // a target at the muzzle gives no direction
        _direction = toTarget.normalized();
        _lookRotation = Quaternion::LookRotation(_direction);
        turret_turn::TowardTarget(*this, *body, _lookRotation, dt * aimSpeed, replayLog.get(), targetingWarr,
                                  lookingUp);
      } else if (const CandidateTable::Candidate* first = warriors.First(); first && first->rings == 1) {
        // A target not at count 1 gives way to the first listed unit if that one is. The new
        // target is aimed at from the next frame on.
        SetTarget(first->unit.get());
      }
      // canShoot holds once set: with a precision of 0.25, an error of 0.2 at count 1 sets it, and
      // a later drift to 1 degree does not clear it. Only count 2 or a strike does.
      const float error = Quaternion::Angle(body->rotation(), _lookRotation);
      if (error < precision && rings == 1)
        canShoot = true;
      else if (rings == 2)
        canShoot = false;
    }
  }
  TurnToRestWhenIdle(dt);
}

void ThunderShooting::TurnToRestWhenIdle(float dt) {
  // Any unit at count 1 keeps the turret from going to rest, even when it is not the target.
  if (!warriors.AtCount(1).empty()) return;
  if (engine::Transform* body = tower->movingBody.get())
    turret_turn::ToRest(*this, *body, dt * aimSpeed, replayLog.get(), targetingWarr, lookingUp);
}

// ---- firing ----

engine::Routine ThunderShooting::Shoot() {
  // Each pass waits at least one frame at the bottom; without that wait the loop would never give
  // control back.
  for (;;) {
    if (tower && !tower->isTowerFreezed) {
      // Destroyed units have to go first, or the tests below could take a table of dead entries
      // for a filled one.
      warriors.Purge();
      if (warriors.empty()) {
        // The check keeps an empty table from reporting a cleared target to the recorder on each
        // pass.
        if (warrior) SetTarget(nullptr);
      } else if (!warrior || !warriors.Lists(warrior.get())) {
        // The table can change during this second, so the pick is made after it, from whoever is
        // listed by then.
        co_await engine::WaitForSeconds(1);
        AssignRandomWarr();
      } else if (canShoot && tower && timer > timeBetweenShots * tower->ShotIntervalFactor() - 1) {
        // With timeBetweenShots 3 and an interval factor of 1, this is reached once the timer
        // passes 2 s, provided the turret has aimed.
        Fire();
      }
    }
    co_await engine::WaitForNextFrame();
  }
}

void ThunderShooting::Fire() {
  const engine::Transform* muzzle = tower->shotSpawn ? tower->shotSpawn.get() : transform();
  GameObject* target = warrior.get();
  Bolt(boltEffect, muzzle->position(), target);
  MusicPlayer::PlayThunderShotSound();
  ThunderAround(target);
  if (replayLog) replayLog->newAttack(gameObject(), target);
  canShoot = false;
  timer = 0;
}

namespace {

// Where a bolt meets a unit: the middle of its collider, else its position.
Vector3 StrikePoint(const GameObject* unit) {
  // A unit's position may lie at its feet, so the collider's centre is preferred as the point to
  // hit.
  if (const engine::Collider* body = unit->GetComponentInChildren<engine::Collider>()) return body->bounds().center;
  return unit->transform()->position();
}

}  // namespace

void ThunderShooting::Bolt(const engine::TemplateRef& effect, Vector3 from, GameObject* to) {
  if (!effect || !to) return;
  if (GameObject* bolt = engine::SceneLoader::Instantiate(effect.name))
    if (auto* lightning = bolt->GetComponent<engine::LightningBolt>()) lightning->Trigger(from, StrikePoint(to));
}

void ThunderShooting::CoverWithLightning(BaseOfUnit* unit) {
  // The search includes inactive children. A unit that still has a cover gets no second one, so
  // repeated strikes do not stack them.
  if (!lightningMesh || unit->GetComponentInChildren<engine::SurfaceLightning>(true)) return;
  // Parented to the unit, so the cover moves along with it.
  GameObject* cover = engine::SceneLoader::Instantiate(lightningMesh.name, unit->transform());
  if (!cover) return;
  cover->transform()->SetLocalPosition(Vector3::zero());
  if (auto* surface = cover->GetComponent<engine::SurfaceLightning>())
    surface->Strike(unit->GetComponentInChildren<engine::MeshFilter>(),
                    unit->GetComponentInChildren<engine::Collider>(), thunderMeshTime);
}

// Works in two passes: strike measures each unit, shows the effects and notes the amount, and
// damage is dealt only at the end. Killing one unit therefore cannot change the distances or lists
// the others are judged by.
void ThunderShooting::ThunderAround(GameObject* centre) {
  const float radius = thunderRangeToDealDamage;
  if (!centre || !tower || !(radius > 0) || !std::isfinite(radius)) return;
  const Vector3 at = centre->transform()->position();
  const Vector3 boltStart = StrikePoint(centre);
  std::vector<std::pair<engine::Ref<BaseOfUnit>, int>> noted;
  // The target itself has d = 0 and takes the full amount. With radius 4, level damage 20 and no
  // energy boost, a unit at distance 1 takes 0.75 × 20 = 15; one at exactly 4 is not struck.
  const auto strike = [&](BaseOfUnit* unit) {
    const float d = Vector3::Distance(at, unit->transform()->position());
    if (!(d < radius)) return;
    if (unit->gameObject() != centre) Bolt(chainBoltEffect, boltStart, unit->gameObject());
    CoverWithLightning(unit);
    // In this order, in single precision, with no 0.001: 0.5 × 10 × 1.25 = 6.25 gives 6.
    noted.emplace_back(
        unit, engine::Mathf::RoundToInt((1 - d / radius) * float(tower->DamageAtLevel()) * (tower->EnergyBoost() + 1)));
  };
  if (instantiateWarrior) {
    // A separate list is filled first, so the effects made by strike cannot disturb the walk over
    // the units in play.
    std::vector<BaseOfUnit*> attackers;
    for (BaseOfUnit* unit : instantiateWarrior->AllUnitsInPlay())
      if (!unit->destroyed) attackers.push_back(unit);
    for (BaseOfUnit* unit : attackers) strike(unit);
  }
  // Decoys are found by their tag, so they are struck even when instantiateWarrior is empty.
  for (GameObject* go : GameObject::FindGameObjectsWithTag(unit_tags::kSodaCan))
    if (BaseOfUnit* decoy = go->GetComponent<BaseOfUnit>(); decoy && !decoy->destroyed) strike(decoy);
  // The handles are checked again because damage to one unit may have destroyed another noted
  // here.
  for (auto& [unit, amount] : noted)
    if (unit && !unit->destroyed) unit->Damage(amount);
}

REDOUBT_COMPONENT(ThunderShooting)

}  // namespace game
