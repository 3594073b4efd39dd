#pragma once
// The movement of the one hero sent into a battle, beside its combat part HeroAttack on the hero
// object. It holds the hero's state and a queue of planned steps (nextStates, always inserted at
// the front) and carries them out frame by frame: walking the attack path waypoint by waypoint,
// walking straight to a point, turning toward a point. Orders come from ground taps (through the
// attack control), the on-screen joystick and the far targets hero combat hands over; their routes
// come from HeroRoutePlanner. With an empty queue it decides by itself: turn to and face hero
// combat's tower target (SHOT_READY, or RELOADING while it reloads), else SLEEPING. In "MainScene"
// and "ReplayScene" the same template stays SLEEPING and does nothing else.
//
// Start in a battle: NextWayPoint = waypoint 1, the hero looks along it, and a FOLLOW_PATH step to
// waypoint 2 is planned (the last waypoint on a shorter path); until that walk ends in SLEEPING the
// hero turns to no tower and its select button and joystick stay hidden (FirstPointReached).
//
// Every frame, in order: nothing once the fight is over; a far tower target within 0.98 x
// attackRange becomes the target (queue cleared, decision anew); a far ability target within 0.98 x
// its radius is tried; the held joystick; (stop here in "MainScene"/"ReplayScene"); the death once
// the attack control marks the hero dead (then nothing more); the state's own step (table below).
//   SLEEPING: FindTowerToAttack, NextState. FOLLOW_PATH: FollowPath, on arrival NextState.
//   MOVE_TO_POINT: one walk step to PosToMove, on arrival (within 0.05) NextState. LOOK_LEFT/RIGHT:
//   one turn step, once facing NextState. ATTACKING: the hold runs down, then actAbill = -1 and
//   NextState. SHOT_READY/RELOADING: NextState (re-aims every frame). NONE: nothing.
// LateUpdate sets the model's animation trigger when the wanted one changed ("Death" is final; the
// Zuzo Dadiva hero, index 2, takes none).
//
// NextState takes the first step: FOLLOW_PATH and MOVE_TO_POINT first turn (a LOOK_POSITION step
// put ahead) unless the hero faces their point; a MOVE_TO_POINT step that a building blocks gets
// the detour corner (BuildingDetour) put ahead, at most 8 per decision: beyond that the blocked step
// is dropped ("Wd3kYs9pTb"). A facing straight step walks its first step at once.
//
// Writes of State, NextWayPoint, WayPointToReach, RotateTarget and PosToMove that change the value
// are recorded (the recorder's hero operations), and so is every tap's ground marker.
//
// Faults mended: a joystick at rest aims nowhere (no order); a release while ATTACKING leaves the
// hold to end by itself instead of putting the hero to sleep with its ability still marked.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"
#include "game/battle/hero/hero_route_planner.h"
#include "game/combat/units/hero_steering_links.h"
#include "game/combat/units/hero_steps.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Joystick;
}  // namespace engine

namespace game {

class BattleRecording;
class HeroAttack;
class InstantiateWarrior;
class Tower;
class WaypointsMover;

class HeroMovement : public engine::Component, public HeroSteering {
 public:
  using STATES = hero::STATES;
  using PlannedStep = hero::PlannedStep;

  // ---- settings (template data) ----
  std::vector<float> heroSpeed;   // by hero index
  float rotateSpeed = 360;        // degrees per second toward path and ground points
  float rotateAttackSpeed = 240;  // toward towers and ability targets
  bool useJoystick = false;
  float BuildCorr = 1;                        // how far a detour corner lies outside a building's box
  engine::Ref<WaypointsMover> waypointMover;  // only its Path is used
  engine::TemplateRef waypointMarkerTemplate, sandCastleExplosion;
  float explosionHeight = 2;

  // ---- set by the attack control when the hero is sent ----
  engine::Ref<engine::GameObject> selectHeroButton, joystickObj;
  engine::Ref<engine::Joystick> joystick;
  bool selected = false;  // the hero takes orders

  // ---- working state ----
  std::deque<PlannedStep> nextStates;
  float privateRotateSpeed = 360;
  float speed = 0;
  bool firstPointReached = true;
  bool statesNotCleared = false;
  engine::Ref<Tower> farTowerToAttack, farAttack1;
  std::pair<bool, engine::Vector3> farAttack2{false, {}};
  int actAbill = -1;          // the ability playing: 1, 2 or -1
  float actAbillTimeInt = 0;  // seconds left in ATTACKING
  bool joystickMove = false;
  engine::Vector3 joystickDir;  // the joystick's aim point; zero for none yet
  engine::Ref<engine::GameObject> markerInstance;
  std::string animToTrigger = "Idle", animCurTriggered = "Idle";
  engine::Ref<engine::Animator> anim;
  bool heroDead = false;
  engine::Ref<engine::Collider> terrainCollider;
  HeroRoutePlanner route;  // the blocks, the path and currentBlock
  engine::Ref<HeroAttack> heroAttack;

  static void Fields(engine::FieldList<HeroMovement>& f);
  static void Methods(engine::MethodList<HeroMovement>& m);

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // ---- properties ----
  STATES State() const override { return state_; }
  void SetState(STATES v);
  engine::GameObject* NextWayPoint() const;
  void SetNextWayPoint(engine::GameObject* waypoint);
  int WayPointToReach() const { return wayPointToReach_; }
  void SetWayPointToReach(int index);
  engine::Vector3 RotateTarget() const { return rotateTarget_; }
  void SetRotateTarget(engine::Vector3 point);
  engine::Vector3 PosToMove() const { return posToMove_; }
  void SetPosToMove(engine::Vector3 point);
  bool FightIsOver() const { return fightIsOver_; }
  // True hides the select button, the attack control's deselect panel and the joystick.
  void SetFightIsOver(bool over);

  // ---- orders (hero_movement_orders.cpp) ----
  // A walk to the ground point (height 0). A tap (joystick false) first shows the ground marker for
  // 2 s and records it. Refused, silently, while not selected, ATTACKING or turning for an ability.
  void InputHandler(engine::Vector3 point, bool joystick = false);
  void FarTowerAttack(Tower* tower) override;
  void FarAttack1(Tower* tower) override;
  void FarAttack2(engine::Vector3 point) override;
  // Empties the queue and drops the far targets.
  void ClearNextStates() override;
  void InsertNextState(int index, PlannedStep step) override;
  void NextState() override;
  void SetJoystick();
  void JoystickOnPointerDown();
  void JoystickOnPointerUp();
  void JoystickOnDrag();
  void FirstPointReached();

  // ---- one frame's steps ----
  // Turns toward the point by at most frame time x speed degrees; whether the hero now faces it
  // (Euler angles within 0.1). Standing on the point counts as facing it.
  bool LookPosition(engine::Vector3 point, float turnSpeed) override;

  // ---- what the hero's combat and abilities read and set (HeroSteering) ----
  int ActAbill() const override { return actAbill; }
  void SetActAbill(int ability) override { actAbill = ability; }
  float ActAbillTimeInt() const override { return actAbillTimeInt; }
  void SetActAbillTimeInt(float seconds) override { actAbillTimeInt = seconds; }
  float RotateAttackSpeed() const override { return rotateAttackSpeed; }
  // Moves toward the point by at most speed x frame time, never beyond; whether within stopRange.
  bool MoveToTargetPoint(engine::Vector3 point, float stopRange);
  // One walk step to NextWayPoint; on arrival the next waypoint toward WayPointToReach is planned
  // (unless this was it) and the answer is true.
  bool FollowPath();

 private:
  void SetUpBattle();
  void Death();
  bool ZuzoDadiva() const;
  bool AbilityPending() const;
  void RunJoystick();
  void AimJoystick(bool drag);
  bool JoystickAim(engine::Vector3& aim) const;
  BattleRecording* Recorder() const;
  std::vector<engine::Vector3> PathPositions() const;
  engine::GameObject* PathWaypoint(int index) const;
  InstantiateWarrior* AttackControl() const;
  void EmptyQueueDecision();

  STATES state_ = STATES::SLEEPING;
  engine::Ref<engine::GameObject> nextWayPoint_;
  int wayPointToReach_ = 0;
  engine::Vector3 posToMove_, rotateTarget_;
  bool fightIsOver_ = false;
  bool deathPlayed_ = false;
};

}  // namespace game
