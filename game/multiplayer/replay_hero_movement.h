#pragma once
// The movement puppet of the hero in "ReplayScene". It replaces the hero template's live movement
// HeroMovement: no queue of planned steps, no route planning, no taps or joystick; its state,
// targets and waypoints come only from the replay player's hero events, and between events it only
// carries on with the walk or turn they set. It records nothing.
//
// SetVariables (the template's live HeroMovement M), after the combat puppet's set-up and after the
// player gave M's mover the hero's path: the explosion of Zuzo Dadiva's death and its height, the
// model's animator, the walking speed of the selected hero and M's turning speeds, M's mover and
// ground marker template; nextWayPoint = waypoint 1 of the path, and the hero looks along it.
//
// SetState(v): nothing when v is the state held; between FOLLOW_PATH and MOVE_TO_POINT only the
// state changes (the walk goes on); while ATTACKING with ability time left the change is ignored;
// otherwise the state is taken with its animation trigger (none for Zuzo Dadiva, index 2).
// SetNextWayPoint and SetWayPointToReach take path indices; one outside the path is logged
// ("wK7pZr2qLd") and leaves the value as it is.
//
// Every frame: nothing once dead. When the combat puppet's health is 0 or less the hero dies, once:
// Zuzo Dadiva explodes (the explosion under "Container", the defence explosion sound, the hero
// object hidden), any other hero plays "Death". Else by state: FOLLOW_PATH walks waypoint by
// waypoint toward the index wayPointToReach (stepping down when it lies below) and then sleeps;
// MOVE_TO_POINT walks to posToMove, then sleeps; LOOK_POSITION turns to rotateTarget at
// rotateSpeed, then sleeps; LOOK_LEFT and LOOK_RIGHT turn at privateRotateSpeed and stay; ATTACKING
// counts the ability time down; SHOT_READY faces the combat puppet's target at rotateAttackSpeed.
// The sleep after a walk or a turn is stored without an animation change. LateUpdate sets the
// animator's trigger when the wanted one changed ("Death" is final; Zuzo Dadiva takes none).
#include <string>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/template_ref.h"
#include "game/combat/units/hero_abilities/replay_ability_links.h"
#include "game/combat/units/hero_steps.h"

namespace engine {
class Animator;
class GameObject;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class HeroMovement;
class ReplayHeroAttack;
class WaypointsMover;

class ReplayHeroMovement : public engine::Component, public ReplayedHeroMovement {
 public:
  using STATES = hero::STATES;

  engine::Ref<engine::GameObject> nextWayPoint;
  int wayPointToReach = 0;
  engine::Vector3 rotateTarget, posToMove;
  float speed = 0, rotateSpeed = 0, rotateAttackSpeed = 0, privateRotateSpeed = 0;
  engine::Ref<WaypointsMover> waypointMover;
  int actAbill = -1;          // set to 1 or 2 by the player at hero actions 2 and 3
  float actAbillTimeInt = 0;  // set by Vodo Zod's abilities during playback
  bool heroDead = false;
  std::string animToTrigger = "Idle", animCurTriggered = "Idle";
  engine::Ref<engine::Animator> anim;
  engine::TemplateRef waypointMarkerTemplate;
  engine::Ref<engine::GameObject> markerInstance;
  engine::TemplateRef sandCastleExplosion;
  float explosionHeight = 2;
  engine::Ref<ReplayHeroAttack> replayHeroAttack;

  static void Fields(engine::FieldList<ReplayHeroMovement>& f);

  // Set-up at hero action 0, after the combat puppet's.
  void SetVariables(HeroMovement& live);

  // Hero action 1, the shots and reloads, and the end of playback (SLEEPING).
  STATES State() const override { return state_; }
  void SetState(STATES v);
  // Hero actions 11 and 12: indices into the hero's path.
  void SetNextWayPoint(int index);
  void SetWayPointToReach(int index);
  // Hero action 6: the ground marker at the point for 2 s (the previous one removed).
  void NewWayPointMarker(engine::Vector3 point);

  // One frame's walk or turn, as the live hero's: a straight move of at most speed x frame time,
  // whether within stopRange; a turn of at most frame time x turnSpeed degrees, whether facing.
  bool MoveToTargetPoint(engine::Vector3 point, float stopRange);
  bool LookPosition(engine::Vector3 point, float turnSpeed);
  // One walk step along the path; true on arrival at the waypoint of index wayPointToReach.
  bool FollowPath();

  // What the ability classes read and set (ReplayedHeroMovement).
  float ActAbillTimeInt() const override { return actAbillTimeInt; }
  void SetActAbillTimeInt(float seconds) override { actAbillTimeInt = seconds; }
  void SendSodaCan(engine::GameObject* can) override;

  void Update() override;
  void LateUpdate() override;

 private:
  bool ZuzoDadiva() const;
  void Die();
  engine::GameObject* PathWaypoint(int index) const;
  int PathIndex(const engine::GameObject* waypoint) const;

  STATES state_ = STATES::SLEEPING;
};

}  // namespace game
