/*
 * Moves, turns and animates a recorded troop between the events of a replay. Outside calls set a
 * goal through GoToPickPos, FollowPath or NewClosestPoint, and Update runs one step of the current
 * state per frame. When a turn or walk finishes, Update calls a goal method again, which picks the
 * next state from where the troop now stands and faces. The goal's point must therefore be set
 * before the call; lookPosition is just the point of the current turn.
 */
#include "game/multiplayer/replay_warrior_script.h"

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/object/fields.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/time/time.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/units/warr_boost_anim.h"
#include "game/combat/weapons/shot_script.h"
#include "game/core/audio/music_player.h"
#include "game/multiplayer/replay_play.h"
#include "game/multiplayer/replay_synchronize_troops.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

REDOUBT_COMPONENT(ReplayWarriorScript)

void ReplayWarriorScript::Fields(engine::FieldList<ReplayWarriorScript>& f) {
  REDOUBT_FIELD(f, troopType);
  REDOUBT_FIELD(f, maxHealth);
  REDOUBT_FIELD(f, health);
  REDOUBT_FIELD(f, waypointMover);
  REDOUBT_FIELD(f, healthBar);
  REDOUBT_FIELD(f, healthSliderFillImg);
  REDOUBT_FIELD(f, shotSpawn);
  REDOUBT_FIELD(f, projectile);
  REDOUBT_FIELD(f, target);
  REDOUBT_FIELD(f, warriorExplosion);
  REDOUBT_FIELD(f, warriorExplosionHeight);
  REDOUBT_FIELD(f, warrBoostAnim);
  REDOUBT_FIELD(f, replayPlay);
  REDOUBT_FIELD(f, replaySynchronizeTroops);
  REDOUBT_FIELD(f, rotateTargetSpeed);
  REDOUBT_FIELD(f, closestPoint);
  REDOUBT_FIELD(f, healthColorFull);
  REDOUBT_FIELD(f, healthColorMid);
  REDOUBT_FIELD(f, healthColorLow);
}

namespace {

bool Animated(const engine::GameObject& troop) { return troop.name().find("Warrior 4") != std::string::npos; }

}  // namespace

// Other troops keep a null anim unless one was assigned, and Attack and Animate then leave the
// animator out.
void ReplayWarriorScript::Start() {
  if (Animated(*gameObject()) && !anim) anim = gameObject()->GetComponentInChildren<engine::Animator>();
}

// Outside FOLLOW_PATH the troop moves through Walk or stands still, so the mover has to stop or it
// would carry the troop as well.
void ReplayWarriorScript::SetState(STATES value) {
  state = value;
  if (waypointMover && value != STATES::FOLLOW_PATH) waypointMover->StopRunning();
}

bool ReplayWarriorScript::Facing(Vector3 point) const {
  const Vector3 d = point - transform()->position();
  // A point at the troop's own position gives no direction to look in. It counts as faced, because
  // Turn does not rotate for it and would otherwise never finish.
  if (d.normalized() == Vector3::zero()) return true;
  const Vector3 wanted = Quaternion::LookRotation(d).eulerAngles();
  // The angles are compared as one vector: yaw 90 against 90.05 passes, 90 against 90.2 does not.
  return Vector3::Distance(wanted, transform()->rotation().eulerAngles()) <= 0.1f;
}

bool ReplayWarriorScript::Turn(Vector3 point) {
  const Vector3 d = point - transform()->position();
  if (d.normalized() != Vector3::zero())
    transform()->SetRotation(Quaternion::RotateTowards(transform()->rotation(), Quaternion::LookRotation(d),
                                                       rotateTargetSpeed * engine::Time::deltaTime()));
  return Facing(point);
}

bool ReplayWarriorScript::Walk(Vector3 point, float stopRange) {
  const float speed = waypointMover ? waypointMover->Speed() : 0.0f;
  const Vector3 here = Vector3::MoveTowards(transform()->position(), point, speed * engine::Time::deltaTime());
  transform()->SetPosition(here);
  return Vector3::Distance(here, point) <= stopRange;
}

void ReplayWarriorScript::FollowPath() {
  if (state == STATES::FOLLOW_PATH || !closestPointAssigned) return;
  if (!Facing(closestPoint)) {
    lookPosition = closestPoint;
    SetState(STATES::LOOK_PATH);
    return;
  }
  // Walk ends at 0.1 or less and this asks for more than 0.1, so a finished walk goes on to the
  // path: 0.08 left joins it, 0.3 left walks first.
  if (Vector3::Distance(transform()->position(), closestPoint) > 0.1f) {
    SetState(STATES::MOVE_CLOSEST_WAY_POINT);
    return;
  }
  // The point is used up here; a later return to the path needs the flag set again, as
  // NewClosestPoint does.
  closestPointAssigned = false;
  state = STATES::FOLLOW_PATH;
  if (waypointMover) {
    waypointMover->MoveFromClosestWayPoint();
    waypointMover->StartRunning();
  }
}

void ReplayWarriorScript::NewClosestPoint(Vector3 point) {
  closestPoint = point;
  // If the troop is already on its path, FollowPath returns at once and the flag stays set, so the
  // point waits for the next return.
  closestPointAssigned = true;
  FollowPath();
}

void ReplayWarriorScript::GoToPickPos() {
  if (Facing(nearestPoint)) {
    SetState(STATES::GO_TO_TOWER);
  } else {
    lookPosition = nearestPoint;
    SetState(STATES::LOOK_POSITION);
  }
}

void ReplayWarriorScript::PrepareAttack() {
  // Without a target the state stays as it is, so Update asks again each frame from GO_TO_TOWER or
  // LOOK_TOWER until there is one.
  if (!target) return;
  const Vector3 at = target->transform()->position();
  if (Facing(at)) {
    SetState(STATES::ATTACK);
  } else {
    lookPosition = at;
    SetState(STATES::LOOK_TOWER);
  }
}

void ReplayWarriorScript::Attack() {
  switch (troopType) {
    case TROOP_TYPES::TROOP1: MusicPlayer::PlayRobotShotSound(); break;
    case TROOP_TYPES::TROOP2: MusicPlayer::PlaySpiderBiteSound(); break;
    case TROOP_TYPES::TROOP3: MusicPlayer::PlayTankShotSound(); break;
    case TROOP_TYPES::TROOP4: MusicPlayer::PlayHeavyShotSound(); break;
    default: break;
  }
  if (anim) {
    anim->ResetTrigger("Attack");
    // The trigger is set only on the change from walking: a second shot from the same spot finds
    // "Attack" in animTrigger and sets nothing.
    if (animTrigger == "Walk") anim->SetTrigger("Attack");
    animTrigger = "Attack";
  }
  // The melee troop strikes directly; the others fire a shot that only plays its hit.
  if (gameObject()->name().find("Warrior 2") != std::string::npos || !target || !projectile) return;
  // Without a shotSpawn the troop's own transform is the muzzle, so LookAt turns the whole troop.
  engine::Transform* muzzle = shotSpawn ? shotSpawn.get() : transform();
  muzzle->LookAt(target->transform()->position());
  if (engine::GameObject* shot =
          engine::SceneLoader::Instantiate(projectile.name, muzzle->position(), muzzle->rotation()))
    if (ShotScript* script = shot->GetComponent<ShotScript>()) {
      script->target = target;
      script->warriorShooting = true;
      script->rotation = muzzle->rotation();
    }
}

void ReplayWarriorScript::Damage(float amount) {
  health -= amount;
  ShowHealth();
}

void ReplayWarriorScript::Heal(float amount) {
  health += amount;
  ShowHealth();
}

void ReplayWarriorScript::StopForGood() {
  SetState(STATES::NONE);
  if (waypointMover) waypointMover->StopRunning();
}

void ReplayWarriorScript::FollowPathStep() {
  if (!waypointMover) return;
  const bool stopOrder = replayPlay && replayPlay->stopWarriors;
  // warriorStopped remembers the last order, so the mover is paused or resumed once per change;
  // group handling waits for the next frame.
  if (stopOrder != warriorStopped) {
    warriorStopped = stopOrder;
    if (stopOrder)
      waypointMover->Pause();
    else
      waypointMover->Resume();
    return;
  }
  if (stopOrder || !sychronize || !replaySynchronizeTroops) return;
  ReplaySynchronizeTroops& groups = *replaySynchronizeTroops;
  if (synchronizing) {
    if (groups.IsFree(synchronizingIndex)) {
      // Clearing sychronize together with the other flags keeps the troop from starting the wait
      // again until something sets it anew.
      synchronizing = false;
      sychronize = false;
      synchronizingFirtWarr = false;
      waypointMover->Resume();
    }
    return;
  }
  if (synchronizingFirtWarr || groups.NearStoppedMember(synchronizingIndex, *this)) {
    synchronizing = true;
    waypointMover->Pause();
    groups.SynchronizingPosStop(synchronizingIndex, this);
  }
}

void ReplayWarriorScript::Update() {
  switch (state) {
    case STATES::FOLLOW_PATH: FollowPathStep(); break;
    case STATES::MOVE_CLOSEST_WAY_POINT:
      if (Walk(closestPoint, 0.1f)) FollowPath();
      break;
    case STATES::GO_TO_TOWER:
      if (Walk(nearestPoint, 0.1f)) PrepareAttack();
      break;
    case STATES::LOOK_POSITION:
      if (Turn(lookPosition)) GoToPickPos();
      break;
    case STATES::LOOK_TOWER:
      if (Turn(lookPosition)) PrepareAttack();
      break;
    case STATES::LOOK_PATH:
      if (Turn(lookPosition)) FollowPath();
      break;
    case STATES::ATTACK:
    case STATES::NONE: break;
  }
  // Runs after the state step, so the animation follows a state changed in this same frame.
  // Calling ShowHealth each frame also shows health written straight to the field.
  Animate();
  ShowHealth();
}

void ReplayWarriorScript::Animate() {
  if (!anim) return;
  const bool walking =
      state == STATES::FOLLOW_PATH || state == STATES::MOVE_CLOSEST_WAY_POINT || state == STATES::GO_TO_TOWER;
  if (!walking) return;
  anim->ResetTrigger("Walk");
  anim->speed = warriorStopped || synchronizing ? 0.0f : 1.5f;
  if (animTrigger != "Walk") anim->SetTrigger("Walk");
  animTrigger = "Walk";
}

void ReplayWarriorScript::ShowHealth() {
  if (health < 0) health = 0;
  if (healthBar) {
    engine::GameObject* bar = healthBar->gameObject();
    if (health < float(maxHealth) && !bar->activeSelf())
      bar->SetActive(true);
    else if (health == float(maxHealth) && bar->activeSelf())
      bar->SetActive(false);
  }
  const float percent = maxHealth > 0 ? health / float(maxHealth) * 100 : 0;
  // Both limits are exclusive. With maxHealth 200, 150 health is 75 % and full colour, 100 is 50 %
  // and middle, 50 is 25 % and low.
  const std::string& text = percent > 70 ? healthColorFull : (percent > 40 ? healthColorMid : healthColorLow);
  engine::Color parsed;
  if (healthSliderFillImg && engine::TryParseHtmlString(text, parsed)) healthSliderFillImg->color = parsed;
  if (healthBar) healthBar->SetValue(maxHealth > 0 ? health / float(maxHealth) : 0.0f);
}

}  // namespace game
