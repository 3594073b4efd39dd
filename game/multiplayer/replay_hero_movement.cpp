/*
 * Moves and animates the replayed hero in two stages per frame. Event setters only store a state,
 * a target or a path index; Update then carries out one step for the stored state, and LateUpdate
 * passes the wanted trigger to the animator. The steps return true when their goal is reached,
 * which is how Update knows when to fall back to SLEEPING. Health, the selected hero and the tower
 * aimed at are read from the linked combat puppet, so that link must be in place before set-up.
 */
#include "game/multiplayer/replay_hero_movement.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/battle/hero/hero_movement.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/core/audio/music_player.h"
#include "game/multiplayer/replay_hero_attack.h"
#include "game/multiplayer/replay_hero_player.h"

namespace game {

REDOUBT_COMPONENT(ReplayHeroMovement)

using engine::Vector3;

namespace {

constexpr float kArrival = 0.05f;
constexpr float kFacingDegrees = 0.1f;
constexpr int kZuzoDadiva = 2;

// An empty result means "keep the trigger already wanted": LOOK_POSITION and NONE give it, and so
// does ATTACKING while actAbill is neither 1 nor 2.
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

void ReplayHeroMovement::Fields(engine::FieldList<ReplayHeroMovement>& f) {
  REDOUBT_FIELD(f, nextWayPoint);
  REDOUBT_FIELD(f, wayPointToReach);
  REDOUBT_FIELD(f, rotateTarget);
  REDOUBT_FIELD(f, posToMove);
  REDOUBT_FIELD(f, speed);
  REDOUBT_FIELD(f, rotateSpeed);
  REDOUBT_FIELD(f, rotateAttackSpeed);
  REDOUBT_FIELD(f, privateRotateSpeed);
  REDOUBT_FIELD(f, waypointMover);
  REDOUBT_FIELD(f, actAbill);
  REDOUBT_FIELD(f, actAbillTimeInt);
  REDOUBT_FIELD(f, heroDead);
  REDOUBT_FIELD(f, animToTrigger);
  REDOUBT_FIELD(f, animCurTriggered);
  REDOUBT_FIELD(f, waypointMarkerTemplate);
  REDOUBT_FIELD(f, sandCastleExplosion);
  REDOUBT_FIELD(f, explosionHeight);
  REDOUBT_FIELD(f, replayHeroAttack);
}

// ---- set-up ----

void ReplayHeroMovement::SetVariables(HeroMovement& live) {
  sandCastleExplosion = live.sandCastleExplosion;
  explosionHeight = live.explosionHeight;
  // The model hangs on the combat puppet, so its set-up must have run first; without it anim stays
  // unset and LateUpdate only keeps track of the names.
  if (replayHeroAttack && replayHeroAttack->heroModel)
    anim = replayHeroAttack->heroModel->GetComponentInChildren<engine::Animator>(true);
  const int hero = replayHeroAttack ? replayHeroAttack->selectedHero : -1;
  // An index outside the speed table, such as -1 without a combat puppet, gives speed 0, and the
  // hero then stays where it stands.
  speed = hero >= 0 && size_t(hero) < live.heroSpeed.size() ? live.heroSpeed[size_t(hero)] : 0;
  rotateSpeed = privateRotateSpeed = live.rotateSpeed;
  rotateAttackSpeed = live.rotateAttackSpeed;
  waypointMover = live.waypointMover;
  waypointMarkerTemplate = live.waypointMarkerTemplate;
  // PathWaypoint reads waypointMover, so the mover has to be taken over before this line. A path
  // with fewer than two waypoints gives null, and FollowPath then ends at once.
  nextWayPoint = PathWaypoint(1);
  if (!nextWayPoint) return;
  const Vector3 along = nextWayPoint->transform()->position() - transform()->position();
  if (along != Vector3::zero()) transform()->SetRotation(engine::Quaternion::LookRotation(along));
}

// ---- what the events set ----

void ReplayHeroMovement::SetState(STATES v) {
  if (v == state_) return;
  if (Walking(state_) && Walking(v)) {
    state_ = v;  // the walk goes on
    return;
  }
  // The refused state is dropped, not queued. With 1.5 s left and frames of 0.5 s, Update needs
  // three ATTACKING frames to bring the time to 0, and only then is a new state accepted.
  if (state_ == STATES::ATTACKING && actAbillTimeInt > 0) return;
  state_ = v;
  if (ZuzoDadiva()) return;
  // actAbill is read here, so it must be set before the ATTACKING state arrives.
  if (const std::string trigger = TriggerOf(v, actAbill); !trigger.empty()) animToTrigger = trigger;
}

void ReplayHeroMovement::SetNextWayPoint(int index) {
  engine::GameObject* waypoint = PathWaypoint(index);
  if (!waypoint) {
    engine::LogException(engine::GameError("wK7pZr2qLd - The replay's hero waypoint " + std::to_string(index) +
                                           " is not on its path; the hero keeps its way."));
    return;
  }
  nextWayPoint = waypoint;
}

void ReplayHeroMovement::SetWayPointToReach(int index) {
  // Checking the index now keeps FollowPath's goal on the path, so its stepping can meet it.
  if (!PathWaypoint(index)) {
    engine::LogException(engine::GameError("wK7pZr2qLd - The replay's hero waypoint " + std::to_string(index) +
                                           " is not on its path; the hero keeps its way."));
    return;
  }
  wayPointToReach = index;
}

void ReplayHeroMovement::NewWayPointMarker(Vector3 point) {
  // A marker whose 2 s have run out reads as null here, so only one still standing is destroyed.
  if (markerInstance) engine::Destroy(markerInstance.get());
  markerInstance = nullptr;
  if (!waypointMarkerTemplate) return;
  if (engine::GameObject* marker =
          engine::SceneLoader::Instantiate(waypointMarkerTemplate.name, point, engine::Quaternion::identity())) {
    markerInstance = marker;
    engine::Destroy(marker, 2);
  }
}

void ReplayHeroMovement::SendSodaCan(engine::GameObject* can) {
  // replayPlay is held as a plain component, and the player interface is a separate base, hence
  // the dynamic cast. Without a player the can goes unregistered.
  ReplayHeroPlayer* player =
      replayHeroAttack ? dynamic_cast<ReplayHeroPlayer*>(replayHeroAttack->replayPlay.get()) : nullptr;
  if (player) player->SendSodaCan(can);
}

// ---- every frame ----

void ReplayHeroMovement::Update() {
  if (heroDead) return;
  // Tested before the state, so the hero takes no further step in the frame it dies.
  if (replayHeroAttack && replayHeroAttack->Health() <= 0) {
    Die();
    return;
  }
  switch (state_) {
    case STATES::FOLLOW_PATH:
      // Assigned directly, not through SetState, so the wanted trigger stays as it was.
      if (FollowPath()) state_ = STATES::SLEEPING;
      break;
    case STATES::MOVE_TO_POINT:
      if (MoveToTargetPoint(posToMove, kArrival)) state_ = STATES::SLEEPING;
      break;
    case STATES::LOOK_POSITION:
      if (LookPosition(rotateTarget, rotateSpeed)) state_ = STATES::SLEEPING;
      break;
    case STATES::LOOK_LEFT:
    // The result is ignored on purpose: these states last until an event replaces them.
    case STATES::LOOK_RIGHT: LookPosition(rotateTarget, privateRotateSpeed); break;
    // The time runs down only in this state and may end slightly below 0, which SetState treats as
    // finished.
    case STATES::ATTACKING: actAbillTimeInt -= engine::Time::deltaTime(); break;
    case STATES::SHOT_READY:
      if (engine::GameObject* target = replayHeroAttack ? replayHeroAttack->towerToAttack.get() : nullptr)
        LookPosition(target->transform()->position(), rotateAttackSpeed);
      break;
    case STATES::SLEEPING:
    case STATES::RELOADING:
    case STATES::NONE: break;
  }
}

void ReplayHeroMovement::LateUpdate() {
  // Only the last trigger wanted in a frame reaches the animator, and wanting the current one
  // again does not restart it.
  if (ZuzoDadiva() || animToTrigger == animCurTriggered || animCurTriggered == "Death") return;
  if (anim) anim->ResetTrigger(animCurTriggered);
  animCurTriggered = animToTrigger;
  if (anim) anim->SetTrigger(animCurTriggered);
}

void ReplayHeroMovement::Die() {
  // Set first for both kinds of death, as this flag is what stops Update from coming here again.
  heroDead = true;
  if (!ZuzoDadiva()) {
    animToTrigger = "Death";
    return;
  }
  const Vector3 at = transform()->position();
  // The blast takes the hero's x and z but the fixed explosionHeight as y. Without a "Container"
  // object it stays unparented.
  if (sandCastleExplosion)
    if (engine::GameObject* blast = engine::SceneLoader::Instantiate(
            sandCastleExplosion.name, {at.x, explosionHeight, at.z}, engine::Quaternion::identity()))
      if (engine::GameObject* container = engine::GameObject::FindWithTag("Container"))
        blast->transform()->SetParent(container->transform());
  MusicPlayer::PlayDefenseExplosionSound();
  gameObject()->SetActive(false);
}

// ---- one frame's steps ----

bool ReplayHeroMovement::MoveToTargetPoint(Vector3 point, float stopRange) {
  // MoveTowards never passes the point. At speed 4 and a 0.02 s frame the step is 0.08, so from
  // 0.1 away 0.02 remains, which is below kArrival and counts as arrived.
  const Vector3 moved = Vector3::MoveTowards(transform()->position(), point, speed * engine::Time::deltaTime());
  transform()->SetPosition(moved);
  return Vector3::Distance(moved, point) < stopRange;
}

bool ReplayHeroMovement::LookPosition(Vector3 point, float turnSpeed) {
  const Vector3 direction = point - transform()->position();
  // A zero direction gives no heading to turn to, so standing on the point counts as facing it.
  if (direction == Vector3::zero()) return true;
  const engine::Quaternion look = engine::Quaternion::LookRotation(direction);
  const engine::Quaternion turned =
      engine::Quaternion::RotateTowards(transform()->rotation(), look, engine::Time::deltaTime() * turnSpeed);
  transform()->SetRotation(turned);
  return Vector3::Distance(look.eulerAngles(), turned.eulerAngles()) <= kFacingDegrees;
}

bool ReplayHeroMovement::FollowPath() {
  engine::GameObject* waypoint = nextWayPoint.get();
  if (!waypoint) return true;
  if (!MoveToTargetPoint(waypoint->transform()->position(), kArrival)) return false;
  const int at = PathIndex(waypoint);
  // An index of -1 means the waypoint is not on the mover's path; the walk ends there, since no
  // neighbour can be worked out.
  if (at < 0 || at == wayPointToReach) return true;
  // Goes one index at a time in either direction: from 3 with wayPointToReach 1, the hero walks to
  // 2, then 1, and stops.
  engine::GameObject* next = PathWaypoint(at + (wayPointToReach > at ? 1 : -1));
  if (!next) return true;
  nextWayPoint = next;
  return false;
}

// ---- helpers ----

bool ReplayHeroMovement::ZuzoDadiva() const {
  // Without a combat puppet this is false, so the hero is handled as an animated one.
  return replayHeroAttack && replayHeroAttack->selectedHero == kZuzoDadiva;
}

engine::GameObject* ReplayHeroMovement::PathWaypoint(int index) const {
  const Path* path = waypointMover ? waypointMover->Path.get() : nullptr;
  // Callers rely on null for a missing mover, a missing path or a bad index; a path of 5 waypoints
  // accepts 0 to 4.
  if (!path || index < 0 || index >= path->WaypointsCount()) return nullptr;
  return path->Waypoints[size_t(index)].get();
}

int ReplayHeroMovement::PathIndex(const engine::GameObject* waypoint) const {
  const Path* path = waypointMover ? waypointMover->Path.get() : nullptr;
  return path && waypoint ? path->GetIndex(waypoint) : -1;
}

}  // namespace game
