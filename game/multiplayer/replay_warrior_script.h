#pragma once
// A recorded troop during playback, in place of its live troop component. The replayed events give
// its decisions (attack point, target, shots, the way back to its path); between them it walks and
// turns on its own:
// - FOLLOW_PATH: its mover carries it; the stop order pauses the mover once and its release resumes
//   it; in a marching group the leader stops at once, the others within gapBtwnTroops of a stopped
//   member, and a waiting member walks on once its path is free again.
// - MOVE_CLOSEST_WAY_POINT and GO_TO_TOWER walk straight at the mover's speed to the closest path
//   point or the attack point; within 0.1 they follow the path or prepare the attack.
// - LOOK_POSITION, LOOK_TOWER, LOOK_PATH turn at rotateTargetSpeed degrees per second, then head
//   for the attack point, prepare the attack or follow the path. Facing: the wanted and current
//   Euler angles within 0.1, or the point is where the troop stands.
// - ATTACK stays; NONE does nothing (a fresh puppet waits there for its first closest point).
// Health follows the heal and damage events and the replayed bombs; the bar takes the troops'
// colours by the share left (above 70 %, above 40 %, else).
#include <string>

#include "engine/anim/animator.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/combat/units/replay_puppet_links.h"
#include "game/combat/units/troop_types.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ReplayPlay;
class ReplaySynchronizeTroops;
class WarrBoostAnim;
class WaypointsMover;

class ReplayWarriorScript : public engine::Component, public ReplayedTroop {
 public:
  enum class STATES {
    FOLLOW_PATH = 0,
    MOVE_CLOSEST_WAY_POINT = 1,
    GO_TO_TOWER = 2,
    LOOK_POSITION = 3,
    ATTACK = 4,
    LOOK_TOWER = 5,
    LOOK_PATH = 6,
    NONE = 7
  };

  TROOP_TYPES troopType = TROOP_TYPES::TROOP1;
  int maxHealth = 0;
  float health = 0;
  engine::Ref<WaypointsMover> waypointMover;
  engine::Ref<engine::Slider> healthBar;
  engine::Ref<engine::Image> healthSliderFillImg;
  engine::Ref<engine::Transform> shotSpawn;
  engine::TemplateRef projectile;
  engine::Ref<engine::GameObject> target;  // a building
  engine::TemplateRef warriorExplosion;
  float warriorExplosionHeight = 0.5f;
  engine::Ref<WarrBoostAnim> warrBoostAnim;
  engine::Ref<ReplayPlay> replayPlay;
  engine::Ref<ReplaySynchronizeTroops> replaySynchronizeTroops;
  STATES state = STATES::NONE;
  float rotateTargetSpeed = 200;  // degrees per second
  engine::Vector3 lookPosition;
  engine::Vector3 nearestPoint;  // the attack point
  engine::Vector3 closestPoint;
  bool closestPointAssigned = false;
  bool sychronize = false;
  bool synchronizing = false;
  bool synchronizingFirtWarr = false;
  int synchronizingIndex = 0;
  bool warriorStopped = false;
  engine::Ref<engine::Animator> anim;
  std::string healthColorFull = "#ff4478";
  std::string healthColorMid = "#ec1854";
  std::string healthColorLow = "#cf164b";

  static void Fields(engine::FieldList<ReplayWarriorScript>& f);

  // A shot at the current target (event 2).
  void Attack();
  // Heads for the attack point nearestPoint (event 1).
  void GoToPickPos();
  // Back to the path through the assigned closest point (events 0 and 10, a destroyed target).
  void FollowPath();
  void NewClosestPoint(engine::Vector3 point);
  void Damage(float amount);
  void Heal(float amount);
  // The end of the replay: NONE, mover stopped.
  void StopForGood();

  void Start() override;
  void Update() override;

 private:
  std::string animTrigger;

  void SetState(STATES value);
  void FollowPathStep();
  void PrepareAttack();
  bool Walk(engine::Vector3 point, float stopRange);
  bool Facing(engine::Vector3 point) const;
  bool Turn(engine::Vector3 point);
  void ShowHealth();
  void Animate();
};

}  // namespace game
