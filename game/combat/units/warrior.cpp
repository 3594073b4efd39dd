// The troop's life cycle, states, moves and attack cycle. The target choice and the attack-point
// search are in warrior_targets.cpp.
#include "game/combat/units/warrior.h"

#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/object/found_once.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/special/shield_gen_script.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/battle_reports.h"
#include "game/combat/units/synchronize_troops.h"
#include "game/combat/units/warr_boost_anim.h"
#include "game/combat/weapons/shot_script.h"
#include "game/core/audio/music_player.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/stores/scene_names.h"

namespace game {

using engine::Vector3;

void Warrior::Fields(engine::FieldList<Warrior>& f) {
  REDOUBT_FIELD(f, attackDefensesOnly);
  REDOUBT_FIELD(f, troopType);
  REDOUBT_FIELD(f, warriorAttackViewRange);
  REDOUBT_FIELD(f, unitSizeByLevel);
  REDOUBT_FIELD(f, priceByLevel);
  REDOUBT_FIELD(f, produceTimeByLevel);
  REDOUBT_FIELD(f, maxNumOfAttackers);
  REDOUBT_FIELD(f, waypointMover);
  REDOUBT_FIELD(f, replayLog);
  REDOUBT_FIELD(f, warrBoostAnim);
  REDOUBT_FIELD(f, targets);
  REDOUBT_FIELD(f, attackRange);
  REDOUBT_FIELD(f, attackInterval);
  REDOUBT_FIELD(f, projectile);
  REDOUBT_FIELD(f, shotSpawn);
  REDOUBT_FIELD(f, rotateTargetSpeed);
}

namespace {
// Matches any part of the name, so the object names in scenes and templates decide behaviour here:
// "Warrior 2" attacks without a projectile and "Warrior 4" is animated.
bool NameHas(const engine::GameObject* go, const char* part) { return go->name().find(part) != std::string::npos; }
}  // namespace

// ---- life cycle ----

void Warrior::Awake() {
  if (!waypointMover) waypointMover = GetComponent<WaypointsMover>();
}

void Warrior::OnEnable() {
  if (!waypointMover) waypointMover = GetComponent<WaypointsMover>();
  // A troop that walks its whole path is removed.
  if (waypointMover)
    oneWayFinishedKey_ =
        waypointMover->AddOneWayFinished([](WaypointsMover& mover) { engine::Destroy(mover.gameObject()); });
}

// Drops the callback that OnEnable added; otherwise each disable and enable would add another one.
// Key 0 means nothing is registered.
void Warrior::OnDisable() {
  if (waypointMover && oneWayFinishedKey_) waypointMover->RemoveOneWayFinished(oneWayFinishedKey_);
  oneWayFinishedKey_ = 0;
}

void Warrior::Start() {
  if (NameHas(gameObject(), "Warrior 4")) anim = GetComponentInChildren<engine::Animator>();
  instantiateWarrior = AttackTroops::InScene();
  if (!synchronizeTroops) synchronizeTroops = SynchronizeTroops::InScene();
  // Keeps the first living TOWER9 in the order of targets; empty handles are skipped.
  for (const auto& building : targets)
    if (building && building->towerType == TOWER_TYPES::TOWER9) {
      firstShield_ = building.get();
      break;
    }
  // Sets the first state: a troop that has no target yet heads for its closest waypoint.
  UpdateState();
  // Targets are checked at once and then every 0.75 s, not every frame. StopForMerge cancels this
  // repeat by its name, so the two strings must match.
  InvokeRepeating("CheckTargets", 0, 0.75f, [this] { CheckTargets(); });
  activeTerrain = engine::Terrain::activeTerrain();
}

void Warrior::OnDestroy() {
  if (replayLog) replayLog->ObjectDestroyed(gameObject());
  ReleaseTarget();
  // Only a troop removed in the main scene counts toward a home base wave.
  if (engine::SceneManager::GetActiveSceneName() == scene_names::kMain) battle_reports::AttackerRemovedOnHomeBase();
}

// In the two enemy scenes the controller's stored level replaces the requested one; without a
// controller the request stands. A kind that LevelOf doesn't know, such as TROOP5, is logged and
// keeps its current level.
int Warrior::LevelToTake(int requested) {
  const std::string name = engine::SceneManager::GetActiveSceneName();
  if (name == scene_names::kEnemy || name == scene_names::kMultiplayerEnemy) {
    AttackTroops* controller = instantiateWarrior ? instantiateWarrior.get() : AttackTroops::InScene();
    if (!controller) return requested;
    if (std::optional<int> battleLevel = controller->LevelOf(troopType)) return *battleLevel;
    engine::LogException(engine::GameError("vuFO2ednUD - There is no such troop while trying to find a level."));
    return level;
  }
  // On the home base the attack wave's group sets the level, and its spawner passes that level.
  return requested;
}

BattleRecording* Warrior::Recorder() const { return replayLog.get(); }

// ---- states ----

void Warrior::SetState(STATES value) {
  // The mover runs only in FOLLOW_PATH. In the other states this class sets the position itself,
  // and a running mover would pull against it.
  state = value;
  if (!waypointMover) return;
  if (value == STATES::FOLLOW_PATH)
    waypointMover->StartRunning();
  else
    waypointMover->StopRunning();
}

// Decides the next state, and is called again whenever a turn or move completes. Without a target
// the troop turns to the closest waypoint, walks there and rejoins the path; with one it turns to
// nearestPoint, walks there, turns to the target and attacks. Once fightIsOver is set, the state
// is left alone.
void Warrior::UpdateState() {
  if (fightIsOver) return;
  if (!target) {
    isOnTarget = false;
    // A troop already on its path keeps walking, and one without a mover has no path to return to.
    if (state == STATES::FOLLOW_PATH || !waypointMover) return;
    const Vector3 w = waypointMover->GetClosestWayPoint();
    NewClosestPoint(w);
    if (!IsLookComplete(w)) {
      lookPosition = w;
      SetState(STATES::LOOK_POSITION);
    } else if (Vector3::Distance(transform()->position(), w) > 0.1f) {
      SetState(STATES::MOVE_CLOSEST_WAY_POINT);
    } else {
      // The mover is set on from this waypoint before SetState starts it running.
      waypointMover->MoveFromClosestWayPoint();
      SetState(STATES::FOLLOW_PATH);
    }
    return;
  }
  // Until the troop has arrived it faces its attack point; from then on it faces the target
  // itself, so arriving can require a second turn.
  const Vector3 aim = isOnTarget ? target->transform()->position() : nearestPoint;
  if (!IsLookComplete(aim)) {
    lookPosition = aim;
    SetState(STATES::LOOK_POSITION);
  } else {
    SetState(isOnTarget ? STATES::ATTACK : STATES::GO_TO_TOWER);
  }
}

bool Warrior::IsLookComplete(Vector3 point) const {
  const Vector3 d = point - transform()->position();
  // A point at the troop's own position gives no direction; it counts as faced, or the troop would
  // stay in LOOK_POSITION.
  if (d.normalized() == Vector3::zero()) return true;
  const Vector3 wanted = engine::Quaternion::LookRotation(d).eulerAngles();
  return Vector3::Distance(wanted, transform()->rotation().eulerAngles()) <= 0.1f;
}

bool Warrior::LookPosition(Vector3 point) {
  const Vector3 d = point - transform()->position();
  if (d.normalized() != Vector3::zero())
    transform()->SetRotation(engine::Quaternion::RotateTowards(
        transform()->rotation(), engine::Quaternion::LookRotation(d), rotateTargetSpeed * engine::Time::deltaTime()));
  return IsLookComplete(point);
}

void Warrior::NewClosestPoint(Vector3 point) {
  // The walk back to the path calls this every frame; only a changed point reaches the replay log.
  if (point == lastClosestPoint) return;
  lastClosestPoint = point;
  if (replayLog) replayLog->newClosestPoint(gameObject(), point);
}

void Warrior::Update() {
  // -100 marks the height as not sampled yet. The attempt repeats each frame until both the castle
  // and a terrain exist, and then stops.
  if (heightOfTerrain == -100) {
    if (!activeTerrain) activeTerrain = engine::Terrain::activeTerrain();
    static engine::FoundOnce<engine::GameObject> castleFound;
    engine::GameObject* castle = castleFound.Get([] { return engine::GameObject::FindWithTag("Castle"); });
    if (castle && activeTerrain) heightOfTerrain = activeTerrain->SampleHeight(castle->transform()->position());
  }
  ShieldGeneratorPull();
  switch (state) {
    case STATES::FOLLOW_PATH: FollowPathStep(); break;
    case STATES::MOVE_CLOSEST_WAY_POINT: {
      WalkAnimation();
      if (!waypointMover) break;
      const Vector3 w = waypointMover->GetClosestWayPoint();
      NewClosestPoint(w);
      // The stop range equals the 0.1 in UpdateState, so an arrived troop joins the path and isn't
      // sent walking again.
      if (MoveToTargetPoint(w, 0.1f)) UpdateState();
      break;
    }
    case STATES::GO_TO_TOWER:
      WalkAnimation();
      if (target) {
        // On arrival UpdateState switches the aim from the attack point to the target.
        isOnTarget = MoveForAttack(nearestPoint);
        if (isOnTarget) UpdateState();
      } else {
        // The target vanished on the way, so a new one is sought now and not at the next 0.75 s
        // check.
        CheckTargets();
        if (isOnTarget) UpdateState();
      }
      break;
    case STATES::ATTACK:
      AttackAnimation();
      AttackCycle();
      break;
    case STATES::LOOK_POSITION:
      if (LookPosition(lookPosition)) UpdateState();
      break;
    case STATES::SLEEPING:
    case STATES::NONE: break;
  }
}

// warriorStopped remembers the last order, so the mover is paused and resumed once per change and
// not every frame. While the halt lasts, the merge step does not run.
void Warrior::FollowPathStep() {
  const bool stopOrder = instantiateWarrior && instantiateWarrior->TroopsHalted();
  if (stopOrder && !warriorStopped) {
    if (waypointMover) waypointMover->Pause();
    warriorStopped = true;
    WalkAnimation();
  } else if (!stopOrder && warriorStopped) {
    if (waypointMover) waypointMover->Resume();
    warriorStopped = false;
    WalkAnimation();
  } else if (!stopOrder) {
    MarchingGroupStep();
  }
}

// ---- marching groups ----

void Warrior::MarchingGroupStep() {
  // SynchronizeTroops::Gather sets this flag. From then on the troop walks until it may stop,
  // waits with synchronizing set, and is released when its group is free.
  if (!sychronize) return;
  SynchronizeTroops* groups = synchronizeTroops.get();
  if (synchronizing) {
    // Without the groups' controller nothing would ever free the group: walk on.
    if (!groups || groups->IsFree(synchronizingIndex)) ReleaseFromMerge();
    return;
  }
  if (!groups) {
    // Without a groups' controller there is nobody to close up on, so the order is dropped and the
    // troop keeps walking.
    sychronize = synchronizingFirtWarr = false;
    return;
  }
  if (synchronizingFirtWarr || groups->StoppedMemberNear(synchronizingIndex, *this)) StopForMerge();
}

void Warrior::StopForMerge() {
  // If this is the last member to stop, the group is freed inside this call. The troop still
  // enters the wait below and leaves it in its next marching step.
  if (synchronizeTroops) synchronizeTroops->SynchronizingPosStop(synchronizingIndex, this);
  if (waypointMover) waypointMover->Pause();
  // A waiting troop does not look for targets; ReleaseFromMerge starts the check again.
  CancelInvoke("CheckTargets");
  synchronizing = true;
  WalkAnimation();
}

void Warrior::ReleaseFromMerge() {
  // Cleared before WalkAnimation, which freezes the animation while synchronizing is set.
  synchronizing = sychronize = synchronizingFirtWarr = false;
  WalkAnimation();
  if (waypointMover) waypointMover->Resume();
  InvokeRepeating("CheckTargets", 0, 0.75f, [this] { CheckTargets(); });
}

// ---- moves ----

bool Warrior::MoveToTargetPoint(Vector3 point, float stopRange) {
  // A troop held by a shield generator stays where it is and reports that it has not arrived, so
  // its state does not change.
  if (ShieldGeneratorStop() || !waypointMover) return false;
  const Vector3 here =
      Vector3::MoveTowards(transform()->position(), point, waypointMover->Speed() * engine::Time::deltaTime());
  transform()->SetPosition(here);
  return Vector3::Distance(here, point) <= stopRange;
}

// Unlike MoveToTargetPoint this has no stop range: the troop must stand on the attack point
// itself. MoveTowards returns the point once it lies within one step, so the comparison succeeds.
bool Warrior::MoveForAttack(Vector3 point) {
  if (ShieldGeneratorStop() || !waypointMover) return false;
  const Vector3 here =
      Vector3::MoveTowards(transform()->position(), point, waypointMover->Speed() * engine::Time::deltaTime());
  transform()->SetPosition(here);
  return here == point;
}

// ---- attack ----

void Warrior::AttackCycle() {
  const float now = engine::Time::time();
  // With a last attack at 10 s and an interval of 1.5 s, nothing below runs before 11.5 s. Losing
  // the target does not reset lastAttackTime, so a new target need not wait out another interval.
  if (now < lastAttackTime + attackInterval) return;
  if (target) {
    // The radius is cut to whole units: range 3 and radius 4.7 give a reach of 7.
    const float reach = attackRange + std::trunc(ShieldGenScript::RadiusOf(*target));
    if (Vector3::Distance(transform()->position(), target->transform()->position()) > reach) ReleaseTarget();
  }
  // Covers both a target that was already gone and one just given up for being out of reach.
  if (!target) {
    isOnTarget = false;
    CheckTargets();
    return;
  }
  if (NameHas(gameObject(), "Warrior 2")) {
    // This troop deals its damage directly; the others hand theirs to the shot that Shoot creates.
    target->Damage(DamageAtLevel());
    MusicPlayer::PlaySpiderBiteSound();
  } else {
    Shoot();
  }
  // The target is tested again because the damage may have destroyed it.
  if (replayLog && target) replayLog->newAttack(gameObject(), target->gameObject());
  lastAttackTime = now;
}

// Needs a target, which AttackCycle has checked just before. The shot aims at the target's
// shotTarget when it has one and leaves from shotSpawn, or from the troop's own position without
// one. The sound plays even when no shot could be created.
void Warrior::Shoot() {
  engine::GameObject* aim = target->shotTarget ? target->shotTarget.get() : target->gameObject();
  engine::Transform* muzzle = shotSpawn ? shotSpawn.get() : transform();
  if (shotSpawn) shotSpawn->LookAt(aim->transform()->position());
  if (projectile)
    if (engine::GameObject* shot =
            engine::SceneLoader::Instantiate(projectile.name, muzzle->position(), engine::Quaternion::identity()))
      if (ShotScript* script = shot->GetComponent<ShotScript>()) {
        script->warriorShooting = true;
        script->damage = DamageAtLevel();
        script->target = aim;
        // The shot is created unrotated and gets the muzzle's rotation through its script.
        script->rotation = muzzle->rotation();
      }
  switch (troopType) {
    case TROOP_TYPES::TROOP4: MusicPlayer::PlayHeavyShotSound(); break;
    case TROOP_TYPES::TROOP3: MusicPlayer::PlayTankShotSound(); break;
    case TROOP_TYPES::TROOP1: MusicPlayer::PlayRobotShotSound(); break;
    // Other kinds, such as DRON, shoot silently and leave a warning in the log.
    default: engine::LogWarning("No such tower declared in TowerShooting to play the Shot Sound."); break;
  }
}

// ---- animation (only the animated troop, "Warrior 4") ----

void Warrior::WalkAnimation() {
  if (!anim) return;
  anim->ResetTrigger("Walk");
  // Speed 0 freezes the pose during a halt or merge wait, so callers must set those flags before
  // calling this.
  anim->speed = warriorStopped || synchronizing ? 0.0f : 1.5f;
  if (!anim->GetCurrentAnimatorStateInfo().IsName("Walk")) anim->SetTrigger("Walk");
}

void Warrior::AttackAnimation() {
  if (!anim) return;
  anim->ResetTrigger("Attack");
  // Triggered only out of "Walk", so calling this every frame does not queue the attack again
  // while it plays.
  if (anim->GetCurrentAnimatorStateInfo().IsName("Walk")) anim->SetTrigger("Attack");
}

REDOUBT_COMPONENT_DERIVED(Warrior, BaseOfUnit)

}  // namespace game
