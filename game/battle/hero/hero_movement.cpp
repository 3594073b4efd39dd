// The hero's state machine: its start in a battle, the per-frame steps, the decision step, the
// turn and walk steps, the properties that record, the death and the animation triggers.
#include "game/battle/hero/hero_movement.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/terrain_collider.h"
#include "engine/platform/joystick.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/base/inventor/building_detour.h"
#include "game/base/inventor/outline_points.h"
#include "game/base/inventor/polygon.h"
#include "game/base/inventor/polygon_block.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_attack.h"
#include "game/core/audio/music_player.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/stores/scene_names.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kArrival = 0.05f;
constexpr float kFacingDegrees = 0.1f;
// Shrinks the range at which a far target is taken up: with an attackRange of 10 the hero acts
// once it is nearer than 9.8.
constexpr float kReach = 0.98f;
constexpr int kDetoursPerDecision = 8;
constexpr int kZuzoDadiva = 2;

bool IdleScene() {
  const std::string scene = engine::SceneManager::GetActiveSceneName();
  return scene == scene_names::kMain || scene == scene_names::kReplay;
}

// An empty answer means that SetState leaves the wanted animation alone. For ATTACKING the answer
// depends on actAbill, so the ability number has to be set before the state changes, or no ability
// animation is chosen.
const char* TriggerOf(hero::STATES state, int actAbill) {
  switch (state) {
    case hero::STATES::SLEEPING: return "Idle";
    case hero::STATES::FOLLOW_PATH:
    case hero::STATES::MOVE_TO_POINT: return "Walk";
    case hero::STATES::LOOK_LEFT: return "TurnLeft";
    case hero::STATES::LOOK_RIGHT: return "TurnRight";
    case hero::STATES::ATTACKING: return actAbill == 1 ? "Ability1" : actAbill == 2 ? "Ability2" : "";
    case hero::STATES::SHOT_READY: return "Gunplay";
    case hero::STATES::RELOADING: return "Reloading";
    default: return "";
  }
}

bool Walking(hero::STATES s) { return s == hero::STATES::FOLLOW_PATH || s == hero::STATES::MOVE_TO_POINT; }

}  // namespace

// ---- start ----

void HeroMovement::Start() {
  if (IdleScene()) {
    SetState(STATES::SLEEPING);
    return;
  }
  SetUpBattle();
}

void HeroMovement::SetUpBattle() {
  // Found first because the hero index, the model and the speed below are read through it, and
  // ZuzoDadiva and AbilityPending answer false while it is null.
  heroAttack = gameObject()->GetComponent<HeroAttack>();
  privateRotateSpeed = rotateSpeed;
  const int hero = heroAttack ? heroAttack->selectedHero : 0;
  if (heroAttack && heroAttack->heroModel) anim = heroAttack->heroModel->GetComponentInChildren<engine::Animator>(true);
  // A hero index outside the table gives speed 0: such a hero can turn but does not walk.
  speed = hero >= 0 && size_t(hero) < heroSpeed.size() ? heroSpeed[size_t(hero)] : 0;

  const std::vector<Vector3> path = PathPositions();
  const int last = int(path.size()) - 1;
  // The entry walk ends at waypoint 2, or at the last one of a shorter path.
  const int first = std::min(1, last), end = std::min(2, last);
  // An empty path makes last, first and end -1, which skips this block and the planned walk below.
  // A single waypoint gives 0 for both first and end.
  if (first >= 0) {
    SetNextWayPoint(PathWaypoint(first));
    const Vector3 along = path[size_t(first)] - transform()->position();
    // A zero vector has no direction to look along, so a hero already standing on the waypoint
    // keeps its rotation.
    if (along != Vector3::zero()) transform()->SetRotation(engine::Quaternion::LookRotation(along));
  }
  if (auto* terrain = engine::GameObject::FindObjectOfType<engine::TerrainCollider>()) terrainCollider = terrain;
  std::vector<std::vector<Vector3>> corners;
  if (auto* blocks = engine::GameObject::FindObjectOfType<PolygonBlock>())
    for (int block = 1; block <= int(blocks->polygonBlocks.size()); ++block) {
      const Polygon* outline = blocks->BlockOutline(block);
      // A block without an outline still adds an empty list, so that entry n - 1 stays block n for
      // the route planner.
      corners.push_back(outline ? OutlinePoints(outline->polygonPoints, false) : std::vector<Vector3>());
    }
  route.SetBlocks(corners);
  if (first >= 0) InsertNextState(0, PlannedStep::FollowPath(first, end));
  NextState();
  // From here the next change into SLEEPING runs FirstPointReached, which sets the flag again;
  // until then EmptyQueueDecision aims at no tower.
  firstPointReached = false;
}

// ---- every frame ----

void HeroMovement::Update() {
  if (fightIsOver_) return;
  const Vector3 at = transform()->position();
  if (farTowerToAttack && heroAttack &&
      Vector3::Distance(farTowerToAttack->transform()->position(), at) < kReach * heroAttack->attackRange) {
    Tower* tower = farTowerToAttack.get();
    // The tower is handed over before ClearNextStates drops farTowerToAttack. The queue has to be
    // empty for the NextState call to reach the decision about the tower.
    heroAttack->SetTowerToAttack(tower);
    ClearNextStates();
    NextState();
  }
  if (farAttack1 && heroAttack &&
      Vector3::Distance(farAttack1->transform()->position(), at) < kReach * heroAttack->abill1Radius)
    heroAttack->UseAbillity1(farAttack1.get());
  // A ground point has no null value, so the first half of the pair tells whether a target is set.
  if (farAttack2.first && heroAttack && Vector3::Distance(farAttack2.second, at) < kReach * heroAttack->abill2Radius)
    heroAttack->UseAbillity2(farAttack2.second);
  if (joystickMove && !heroDead) RunJoystick();
  if (IdleScene()) return;
  InstantiateWarrior* control = AttackControl();
  if (control && control->heroDead) {
    // The controller's mark stays set, so deathPlayed_ keeps the explosion and the sound from
    // starting again on each later frame.
    if (!deathPlayed_) Death();
    return;
  }
  const float dt = engine::Time::deltaTime();
  switch (state_) {
    case STATES::SLEEPING:
      // The search comes before NextState because, with an empty queue, that call reads the tower
      // target at once.
      if (heroAttack) heroAttack->FindTowerToAttack();
      NextState();
      break;
    case STATES::FOLLOW_PATH:
      if (FollowPath()) NextState();
      break;
    case STATES::MOVE_TO_POINT:
      if (MoveToTargetPoint(posToMove_, kArrival)) NextState();
      break;
    case STATES::LOOK_POSITION:
      if (LookPosition(rotateTarget_, rotateSpeed)) NextState();
      break;
    case STATES::LOOK_LEFT:
    case STATES::LOOK_RIGHT:
      // Whoever starts the turn leaves its speed in privateRotateSpeed: rotateSpeed for a planned
      // step, rotateAttackSpeed for a tower.
      if (LookPosition(rotateTarget_, privateRotateSpeed)) NextState();
      break;
    case STATES::ATTACKING:
      actAbillTimeInt -= dt;
      if (actAbillTimeInt <= 0) {
        // Cleared before NextState, since EmptyQueueDecision puts the hero to sleep while an
        // ability is still marked as playing.
        actAbill = -1;
        NextState();
      }
      break;
    case STATES::SHOT_READY:
    case STATES::RELOADING: NextState(); break;
    case STATES::NONE: break;
  }
}

void HeroMovement::LateUpdate() {
  // The state may change several times within one Update; only the last wanted trigger is passed
  // on here.
  if (IdleScene() || ZuzoDadiva()) return;
  if (animToTrigger == animCurTriggered || animCurTriggered == "Death") return;
  // A trigger the animator has not used yet would otherwise stay set beside the new one and could
  // fire later.
  if (anim) anim->ResetTrigger(animCurTriggered);
  animCurTriggered = animToTrigger;
  if (anim) anim->SetTrigger(animCurTriggered);
}

void HeroMovement::Death() {
  deathPlayed_ = true;
  // Stops the joystick in Update as well.
  heroDead = true;
  if (!ZuzoDadiva()) {
    animToTrigger = "Death";
    // Here only the trigger is chosen; LateUpdate passes it to the animator. The hero without
    // triggers gets an explosion below and its object is hidden instead.
    return;
  }
  const Vector3 at = transform()->position();
  engine::GameObject* container = engine::GameObject::FindWithTag("Container");
  if (sandCastleExplosion)
    if (engine::GameObject* blast = engine::SceneLoader::Instantiate(
            sandCastleExplosion.name, {at.x, explosionHeight, at.z}, engine::Quaternion::identity()))
      if (container) blast->transform()->SetParent(container->transform());
  MusicPlayer::PlayDefenseExplosionSound();
  InstantiateWarrior* control = AttackControl();
  if (control && control->heroInst) control->heroInst->SetActive(false);
}

// ---- the decision step ----

void HeroMovement::NextState() {
  int detours = 0;
  // Works on the front step until one is carried out. A step that first needs a turn or a detour
  // gets that put ahead of it and the loop goes round again, so the original step waits in the
  // queue and is tested afresh once the inserted one is done.
  while (true) {
    if (nextStates.empty()) {
      EmptyQueueDecision();
      return;
    }
    statesNotCleared = true;
    // A copy, so the step stays readable however the branches below change the queue.
    const PlannedStep step = nextStates.front();
    if (step.kind == STATES::FOLLOW_PATH) {
      engine::GameObject* waypoint = PathWaypoint(step.waypoint);
      if (!waypoint) {
        // A step to a waypoint that does not exist is dropped, and the state stays as it was until
        // the next call.
        nextStates.pop_front();
      } else if (const Vector3 to = waypoint->transform()->position(); !LookPosition(to, rotateSpeed)) {
        nextStates.push_front(PlannedStep::LookPosition(to));
        continue;
      } else {
        SetState(STATES::FOLLOW_PATH);
        SetNextWayPoint(waypoint);
        // step.waypoint is the next stop and step.index the end of the whole walk; FollowPath
        // plans the stops between them one at a time.
        SetWayPointToReach(step.index);
        nextStates.pop_front();
      }
    } else if (step.kind == STATES::MOVE_TO_POINT) {
      if (auto corner = BuildingDetour(transform()->position(), step.point, BuildCorr)) {
        if (++detours <= kDetoursPerDecision) {
          // The corner is a straight step too, so the next round tests the way to it for buildings
          // in turn.
          nextStates.push_front(PlannedStep::MoveToPoint(*corner));
          continue;
        }
        // Buildings whose corners lead from one to the other and back would detour without end.
        engine::LogException(
            engine::GameError("Wd3kYs9pTb - The hero found more than 8 buildings in its way; the "
                              "straight step is dropped."));
        // Only the front step goes; those behind it are still tried. The count is not reset, so
        // every further blocked step in this call is dropped too, which makes the loop end.
        nextStates.pop_front();
        continue;
      }
      if (!LookPosition(step.point, rotateSpeed)) {
        nextStates.push_front(PlannedStep::LookPosition(step.point));
        continue;
      }
      // If this one step already arrives, no walking state is set and the step is simply used up.
      if (!MoveToTargetPoint(step.point, kArrival)) {
        SetState(STATES::MOVE_TO_POINT);
        SetPosToMove(step.point);
      }
      nextStates.pop_front();
    } else if (step.kind == STATES::LOOK_POSITION) {
      privateRotateSpeed = rotateSpeed;
      const Vector3 toPoint = step.point - transform()->position();
      // The sign only picks the state and its animation; LookPosition does the turning. Facing +z
      // with right at +x, an offset of (3, 0, 1) gives 3 and LOOK_RIGHT; a point straight ahead or
      // behind gives 0 and LOOK_LEFT.
      SetState(Vector3::Dot(toPoint, transform()->right()) > 0 ? STATES::LOOK_RIGHT : STATES::LOOK_LEFT);
      SetRotateTarget(step.point);
      nextStates.pop_front();
    } else if (step.kind == STATES::ATTACKING) {
      SetState(STATES::ATTACKING);
      nextStates.pop_front();
    } else {
      nextStates.pop_front();
    }
    // Once the last planned step is taken off, a tower is looked for right away, so that
    // EmptyQueueDecision can have a target when this step ends.
    if (nextStates.empty() && heroAttack) heroAttack->FindTowerToAttack();
    return;
  }
}

void HeroMovement::EmptyQueueDecision() {
  Tower* tower = heroAttack ? heroAttack->TowerToAttack() : nullptr;
  // The null test has to stand first: without heroAttack the tower is null too, and the later
  // terms that read heroAttack are not reached.
  if (!tower || actAbill != -1 || heroAttack->activeAb != -1 || !firstPointReached) {
    SetState(STATES::SLEEPING);
    return;
  }
  // NextState sets the flag whenever it finds a step. The queue is already empty here, so the call
  // serves to drop the far targets, once after a run of steps and not on each frame of aiming.
  if (statesNotCleared) {
    ClearNextStates();
    statesNotCleared = false;
  }
  const Vector3 at = tower->transform()->position();
  if (LookPosition(at, rotateAttackSpeed)) {
    SetState(heroAttack->reloading ? STATES::RELOADING : STATES::SHOT_READY);
    return;
  }
  privateRotateSpeed = rotateAttackSpeed;
  SetRotateTarget(at);
  const bool right = Vector3::Dot(at - transform()->position(), transform()->right()) > 0;
  SetState(right ? STATES::LOOK_RIGHT : STATES::LOOK_LEFT);
}

// ---- one frame's steps ----

bool HeroMovement::LookPosition(Vector3 point, float turnSpeed) {
  const Vector3 direction = point - transform()->position();
  bool facing = true;
  if (direction != Vector3::zero()) {
    const engine::Quaternion look = engine::Quaternion::LookRotation(direction);
    // The turn stops at the wanted rotation and never passes it. At 360 degrees per second and a
    // frame of 0.02 s it covers at most 7.2 degrees, so a turn of 10 degrees takes two frames.
    const engine::Quaternion turned =
        engine::Quaternion::RotateTowards(transform()->rotation(), look, engine::Time::deltaTime() * turnSpeed);
    transform()->SetRotation(turned);
    facing = Vector3::Distance(look.eulerAngles(), turned.eulerAngles()) <= kFacingDegrees;
  }
  // While an ability is pending, every turn also reports its result to hero combat. AbilityPending
  // is true only with heroAttack set, so the access needs no test of its own.
  if (AbilityPending()) heroAttack->rotateBefAttack.facing = facing;
  return facing;
}

bool HeroMovement::MoveToTargetPoint(Vector3 point, float stopRange) {
  const Vector3 moved = Vector3::MoveTowards(transform()->position(), point, speed * engine::Time::deltaTime());
  transform()->SetPosition(moved);
  // Measured after the move, so an arrival is noticed in the frame in which it happens.
  return Vector3::Distance(moved, point) < stopRange;
}

bool HeroMovement::FollowPath() {
  engine::GameObject* waypoint = nextWayPoint_.get();
  // With nothing to walk to, the walk counts as finished and the caller goes on to NextState
  // instead of staying in FOLLOW_PATH.
  if (!waypoint) return true;
  if (!MoveToTargetPoint(waypoint->transform()->position(), kArrival)) return false;
  const Path* path = waypointMover ? waypointMover->Path.get() : nullptr;
  const int at = path ? path->GetIndex(waypoint) : 0;
  if (at != wayPointToReach_) {
    // Goes one index toward the goal in either direction: at 2 with 5 to reach the next is 3, at 5
    // with 2 to reach it is 4.
    const int next = at + (wayPointToReach_ > at ? 1 : -1);
    SetNextWayPoint(PathWaypoint(next));
    // Put at the front so that the rest of this walk comes before other queued steps; the caller's
    // NextState takes it up in the same frame.
    InsertNextState(0, PlannedStep::FollowPath(next, wayPointToReach_));
  }
  return true;
}

// ---- properties ----

void HeroMovement::SetState(STATES v) {
  if (v == state_) return;
  if (!(Walking(state_) && Walking(v)) && !ZuzoDadiva())
    if (const std::string trigger = TriggerOf(v, actAbill); !trigger.empty()) animToTrigger = trigger;
  // FirstPointReached sets the flag itself, so this happens once after the battle start and not at
  // every later rest.
  if (v == STATES::SLEEPING && !firstPointReached) FirstPointReached();
  state_ = v;
  // The state is recorded as its number, so renumbering STATES would change what a recording says.
  if (BattleRecording* log = Recorder()) log->newHeroInsertState(int(v));
}

engine::GameObject* HeroMovement::NextWayPoint() const { return nextWayPoint_.get(); }

void HeroMovement::SetNextWayPoint(engine::GameObject* waypoint) {
  if (waypoint == nextWayPoint_.get()) return;
  nextWayPoint_ = waypoint;
  const Path* path = waypointMover ? waypointMover->Path.get() : nullptr;
  // The recording gets the waypoint's index in the path, or 0 when there is no path.
  if (BattleRecording* log = Recorder()) log->newHeroNextWayPoint(path ? path->GetIndex(waypoint) : 0);
}

void HeroMovement::SetWayPointToReach(int index) {
  if (index == wayPointToReach_) return;
  wayPointToReach_ = index;
  if (BattleRecording* log = Recorder()) log->newHeroWayPointToReach(index);
}

void HeroMovement::SetRotateTarget(Vector3 point) {
  // Aiming at the same point again adds no record, so repeated turns toward a tower that stands
  // still are recorded once.
  if (point == rotateTarget_) return;
  rotateTarget_ = point;
  if (BattleRecording* log = Recorder()) log->newHeroRotateTarget(point);
}

void HeroMovement::SetPosToMove(Vector3 point) {
  if (point == posToMove_) return;
  posToMove_ = point;
  if (BattleRecording* log = Recorder()) log->newHeroPosToMove(point);
}

void HeroMovement::SetFightIsOver(bool over) {
  fightIsOver_ = over;
  // Setting the flag back to false lets Update run again but does not bring the hidden controls
  // back.
  if (!over) return;
  if (selectHeroButton) selectHeroButton->SetActive(false);
  if (InstantiateWarrior* control = AttackControl(); control && control->heroDeselectPanel)
    control->heroDeselectPanel->SetActive(false);
  if (joystickObj) joystickObj->SetActive(false);
}

void HeroMovement::FirstPointReached() {
  firstPointReached = true;
  if (selectHeroButton && !selectHeroButton->activeSelf()) selectHeroButton->SetActive(true);
  if (useJoystick && joystickObj && !joystickObj->activeSelf()) joystickObj->SetActive(true);
}

// ---- helpers ----

bool HeroMovement::ZuzoDadiva() const { return heroAttack && heroAttack->selectedHero == kZuzoDadiva; }

bool HeroMovement::AbilityPending() const { return heroAttack && heroAttack->rotateBefAttack.ability != -1; }

BattleRecording* HeroMovement::Recorder() const {
  InstantiateWarrior* control = AttackControl();
  // Null without an attack control or without its recording. Each setter tests for that, so the
  // hero acts the same whether or not it is recorded.
  return control ? control->replayLog.get() : nullptr;
}

InstantiateWarrior* HeroMovement::AttackControl() const { return InstantiateWarrior::InScene(); }

std::vector<Vector3> HeroMovement::PathPositions() const {
  std::vector<Vector3> positions;
  if (const Path* path = waypointMover ? waypointMover->Path.get() : nullptr)
    for (const auto& waypoint : path->Waypoints)
      if (waypoint) positions.push_back(waypoint->transform()->position());
  return positions;
}

engine::GameObject* HeroMovement::PathWaypoint(int index) const {
  const Path* path = waypointMover ? waypointMover->Path.get() : nullptr;
  // The range is tested here so that callers may pass any index; NextState relies on the null
  // answer to drop a step that leads nowhere.
  if (!path || index < 0 || index >= path->WaypointsCount()) return nullptr;
  return path->Waypoints[size_t(index)].get();
}

// Only the template settings are registered. What the attack control sets and the working state
// are left out.
void HeroMovement::Fields(engine::FieldList<HeroMovement>& f) {
  REDOUBT_FIELD(f, heroSpeed);
  REDOUBT_FIELD(f, rotateSpeed);
  REDOUBT_FIELD(f, rotateAttackSpeed);
  REDOUBT_FIELD(f, useJoystick);
  REDOUBT_FIELD(f, BuildCorr);
  REDOUBT_FIELD(f, waypointMover);
  REDOUBT_FIELD(f, waypointMarkerTemplate);
  REDOUBT_FIELD(f, sandCastleExplosion);
  REDOUBT_FIELD(f, explosionHeight);
}

void HeroMovement::Methods(engine::MethodList<HeroMovement>& m) {
  REDOUBT_METHOD(m, NextState);
  REDOUBT_METHOD(m, ClearNextStates);
  REDOUBT_METHOD(m, SetJoystick);
  REDOUBT_METHOD(m, JoystickOnPointerDown);
  REDOUBT_METHOD(m, JoystickOnPointerUp);
  REDOUBT_METHOD(m, JoystickOnDrag);
  REDOUBT_METHOD(m, FirstPointReached);
}

REDOUBT_COMPONENT(HeroMovement)

}  // namespace game
