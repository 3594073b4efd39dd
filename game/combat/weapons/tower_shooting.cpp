/*
 * Trigger events keep a table of units with their ring counts, Update aims at one of them, and the
 * coroutine launched by Start fires at it. Aiming and firing meet in warrior, canShoot and timer:
 * Update advances timer and opens canShoot, FiringStep reads both, and Fire resets them.
 * FiringStep also drops destroyed units, so the table does not depend on an exit event for them.
 * Target changes here pass through SetTarget, which informs the recorder.
 */
#include "game/combat/weapons/tower_shooting.h"

#include <algorithm>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/time/time.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/unit_tags.h"
#include "game/combat/units/warrior.h"
#include "game/combat/weapons/shot_script.h"
#include "game/combat/weapons/turret_turn.h"
#include "game/core/audio/music_player.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/stores/scene_names.h"

namespace game {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

void TowerShooting::Fields(engine::FieldList<TowerShooting>& f) {
  REDOUBT_FIELD(f, tower);
  REDOUBT_FIELD(f, replayLog);
  REDOUBT_FIELD(f, isDefense);
  REDOUBT_FIELD(f, multipleTargets);
  REDOUBT_FIELD(f, changeTargetInterval);
  REDOUBT_FIELD(f, projectile);
  REDOUBT_FIELD(f, timeBetweenShots);
  REDOUBT_FIELD(f, aimSpeed);
  REDOUBT_FIELD(f, precision);
  REDOUBT_FIELD(f, timer);
  REDOUBT_FIELD(f, changeTargetTimer);
  REDOUBT_FIELD(f, canShoot);
  REDOUBT_FIELD(f, warrior);
  REDOUBT_FIELD(f, triggerCount);
  REDOUBT_FIELD(f, targetingWarr);
  REDOUBT_FIELD(f, lookingUp);
  REDOUBT_FIELD(f, sodaCan);
}

void TowerShooting::Methods(engine::MethodList<TowerShooting>& m) { REDOUBT_METHOD(m, AssignRandomWarr); }

namespace {

bool IsDecoy(const GameObject* unit) { return unit->CompareTag(unit_tags::kSodaCan); }

}  // namespace

// ---- the candidate table ----

TowerShooting::Candidate* TowerShooting::Find(const GameObject* unit) {
  for (Candidate& c : warriors)
    if (c.unit == unit) return &c;
  return nullptr;
}

int TowerShooting::RingsOf(const GameObject* unit) const {
  // A null unit must give -1 rather than match an entry whose own unit is gone.
  for (const Candidate& c : warriors)
    if (unit && c.unit == unit) return c.rings;
  return -1;
}

void TowerShooting::OnTriggerEnter(engine::Collider& other) {
  if (!isDefense) return;
  GameObject* unit = other.gameObject();
  if (IsDecoy(unit)) {
    if (Find(unit)) return;  // a decoy counts once, whichever ring it enters
    warriors.push_back({unit, 1});
    ++sodaCan;
    // A decoy takes over from a troop at once, but a decoy already targeted is kept. With no
    // target, the pick is left to FiringStep.
    if (warrior && !IsDecoy(warrior.get())) AssignRandomWarr();
    return;
  }
  const bool hero = unit->CompareTag(unit_tags::kHero);
  if (!unit->CompareTag(unit_tags::kWarrior) && !hero) return;
  if (hero && engine::SceneManager::GetActiveSceneName() == scene_names::kMain) return;
  if (Candidate* c = Find(unit)) {
    triggerCount = ++c->rings;
    // Its count is now above 1, so the pick cannot return it. If nothing else qualifies, the
    // target stays and Update holds fire at count 2.
    if (warrior == unit) AssignRandomWarr();  // it moved into an inner ring
  } else {
    warriors.push_back({unit, 1});
    triggerCount = 1;
  }
}

void TowerShooting::OnTriggerExit(engine::Collider& other) {
  if (!isDefense) return;
  GameObject* unit = other.gameObject();
  const auto it = std::find_if(warriors.begin(), warriors.end(), [&](const Candidate& c) { return c.unit == unit; });
  if (it == warriors.end()) return;
  if (IsDecoy(unit)) {
    warriors.erase(it);
    --sodaCan;
  } else if (it->rings <= 1) {
    warriors.erase(it);
    triggerCount = 0;
  } else {
    triggerCount = --it->rings;
  }
}

// Null is recorded too, when the table empties, and so is a repeat, when the random pick returns
// the present target.
void TowerShooting::SetTarget(GameObject* unit) {
  warrior = unit;
  if (replayLog) replayLog->newTargetAssinged(gameObject(), unit);
}

void TowerShooting::AssignRandomWarr() {
  if (sodaCan > 0) {
    std::vector<GameObject*> decoys;
    for (const Candidate& c : warriors)
      if (GameObject* unit = c.unit.get(); unit && IsDecoy(unit)) decoys.push_back(unit);
    if (!decoys.empty()) {
      SetTarget(decoys[size_t(engine::Random::Range(0, int(decoys.size())))]);
      return;
    }
    // FiringStep purges destroyed decoys without lowering sodaCan, so the count can be too high.
    // Finding no live decoy corrects it, and the pick goes on to the troops.
    sodaCan = 0;
  }
  std::vector<GameObject*> inRange;
  for (const Candidate& c : warriors)
    if (GameObject* unit = c.unit.get(); unit && c.rings == 1) inRange.push_back(unit);
  if (!inRange.empty()) SetTarget(inRange[size_t(engine::Random::Range(0, int(inRange.size())))]);
}

// ---- life cycle ----

void TowerShooting::RefuseBadData() {
  const auto refuse = [&](const char* id, const char* field, float& value) {
    // NaN fails this comparison, so it is replaced just like zero or a negative value.
    if (value > 0) return;
    engine::LogException(engine::GameError(std::string(id) + " - " + gameObject()->name() + " has no time for " +
                                           field + "; the weapon keeps 1 s."));
    value = 1;
  };
  refuse("q7RuXbW2cN", "timeBetweenShots", timeBetweenShots);
  refuse("Jd4sKv9LmT", "changeTargetInterval", changeTargetInterval);
  for (engine::SphereCollider* ring : GetComponentsInChildren<engine::SphereCollider>(true)) {
    if (!ring->isTrigger || ring->radius > 0) continue;
    engine::LogException(engine::GameError("Hx3nPq8ZwE - A range ring of " + gameObject()->name() +
                                           " has no radius; it is switched off."));
    ring->SetEnabled(false);
  }
}

void TowerShooting::Awake() { RefuseBadData(); }

void TowerShooting::Start() {
  const std::string scene = engine::SceneManager::GetActiveSceneName();
  if (tower && tower->upgrading && (scene == scene_names::kMain || scene == scene_names::kMultiplayerEnemy))
    isDefense = false;
  if (isDefense) StartCoroutine(Shoot());
}

void TowerShooting::OnDestroy() {
  if (replayLog) replayLog->ObjectDestroyed(gameObject());
  if (!isDefense) return;
  // Troops that aimed at or walked to this tower choose again.
  const std::vector<Candidate> listed = warriors;
  // The loop walks a copy, so a change to warriors during the calls below cannot invalidate it.
  for (const Candidate& c : listed) {
    GameObject* unit = c.unit.get();
    if (!unit || IsDecoy(unit) || unit->isDestroying()) continue;
    Warrior* troop = unit->GetComponent<Warrior>();
    if (!troop || !troop->isActiveAndEnabled() || troop->destroyed) continue;
    troop->isOnTarget = false;
    troop->CheckTargets();
    troop->UpdateState();
  }
}

// ---- aiming ----

void TowerShooting::Update() {
  if (!tower || tower->isTowerFreezed) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform* body = tower->movingBody.get();
  if (warrior) {
    if (multipleTargets) changeTargetTimer += dt;
    // SetTarget leaves the timer alone, so time gathered on one target counts toward the first
    // shot at the next.
    timer += dt;
    const int rings = RingsOf(warrior.get());
    if (rings >= 0 && body) {
      if (rings == 1) {
        const Vector3 toTarget = warrior->transform()->position() - body->position();
        // Leaving here keeps the last _lookRotation and canShoot. No turn to rest is missed, since
        // this unit is itself at count 1.
        if (toTarget.sqrMagnitude() <= 0) return;  // a target at the muzzle gives no direction
        _direction = toTarget.normalized();
        _lookRotation = Quaternion::LookRotation(_direction);
        // The step is a fraction of the angle still left, so the turn slows as it closes in: at
        // 0.02 s a frame and aimSpeed 5 it is 0.1, taking an error of 40 degrees to 36, then 32.4.
        turret_turn::TowardTarget(*this, *body, _lookRotation, dt * aimSpeed, replayLog.get(), targetingWarr,
                                  lookingUp);
      } else {
        for (const Candidate& c : warriors)
          if (c.unit) {
            if (c.rings == 1) SetTarget(c.unit.get());
            break;
          }
      }
      const float error = Quaternion::Angle(body->rotation(), _lookRotation);
      // rings was read before any switch above, so a frame that leaves a count-2 target clears
      // canShoot, and the new target must be aimed at before a shot.
      if (error < precision && rings == 1)
        canShoot = true;
      else if (rings == 2)
        canShoot = false;
    }
  }
  TurnToRestWhenIdle(dt);
}

void TowerShooting::TurnToRestWhenIdle(float dt) {
  // Any live count-1 unit blocks the turn to rest, not just the target. The caller must have
  // checked tower, which is dereferenced below.
  for (const Candidate& c : warriors)
    if (c.unit && c.rings == 1) return;
  if (engine::Transform* body = tower->movingBody.get())
    turret_turn::ToRest(*this, *body, dt * aimSpeed, replayLog.get(), targetingWarr, lookingUp);
}

// ---- firing ----

engine::Routine TowerShooting::Shoot() {
  for (;;) {
    FiringStep();
    co_await engine::WaitForNextFrame();
  }
}

void TowerShooting::FiringStep() {
  if (!tower || tower->isTowerFreezed) return;
  // Purging comes first so that the empty test and the picks below see only live units.
  std::erase_if(warriors, [](const Candidate& c) { return !c.unit; });
  if (warriors.empty()) {
    if (warrior) SetTarget(nullptr);
    return;
  }
  if (multipleTargets && changeTargetTimer > changeTargetInterval) {
    AssignRandomWarr();
    changeTargetTimer = 0;
  }
  // Replacing a target and firing are exclusive, so a frame that fills a missing target never
  // shoots. An interval of 2 s with a factor of 0.5 needs timer above 1 s.
  if (!warrior || RingsOf(warrior.get()) < 0)
    AssignRandomWarr();
  else if (canShoot && timer > timeBetweenShots * tower->ShotIntervalFactor())
    Fire();
}

void TowerShooting::Fire() {
  engine::Transform* muzzle = tower->shotSpawn ? tower->shotSpawn.get() : transform();
  // A missing projectile, a failed instantiation or an absent script only skips its part. The
  // sound, the record and the reset below still happen, so the weapon waits a full interval before
  // trying again.
  if (projectile)
    if (GameObject* shot = engine::SceneLoader::Instantiate(projectile.name, muzzle->position(), muzzle->rotation()))
      if (ShotScript* script = shot->GetComponent<ShotScript>()) {
        script->damage = tower->ShotDamage();
        script->target = warrior;
        script->rotation = muzzle->rotation();
      }
  switch (tower->towerType) {
    case TOWER_TYPES::TOWER1: MusicPlayer::PlaySniperShotSound(); break;
    case TOWER_TYPES::TOWER2: MusicPlayer::PlayCannonShotSound(); break;
    case TOWER_TYPES::TOWER3: MusicPlayer::PlayMachineGunShotSound(); break;
    default: engine::LogWarning("No such tower declared in TowerShooting.cs to play the Shot Sound."); break;
  }
  if (replayLog) replayLog->newAttack(gameObject(), warrior.get());
  canShoot = false;
  // The excess is dropped, not carried over: firing at 1.02 s on a 1 s interval restarts at 0, so
  // real spacing runs slightly longer than the interval.
  timer = 0;
}

REDOUBT_COMPONENT(TowerShooting)

}  // namespace game
