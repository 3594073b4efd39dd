#pragma once
// The component of every troop, of either side: the player's troops and drone in the two attack
// scenes and the attackers of a wave on the home base.
//
// A troop walks its attack path with its WaypointsMover (only in FOLLOW_PATH does the mover run).
// Every 0.75 s, from its first frame, it chooses a building among its targets (CheckTargets): the
// buildings within warriorAttackViewRange (measured from a Shield Generator's dome) for which it
// finds an attack point, at most maxNumOfAttackers troops of one kind per building (1000 for a
// Shield Generator); a Shield Generator wins, else the nearest attack point, the earlier on equal
// distances. It turns to the point, walks there, turns to the building and hits it every
// attackInterval seconds: "Warrior 2" directly, the others with a projectile. When the target is
// gone or out of reach it chooses again; with nothing left it turns back to the nearest waypoint,
// walks there and goes on along its path. A troop whose path ends is removed.
//
// Attack points (CheckIfTargetCanBeAssigned) lie on a circle of radius attackRange around the
// building (its present distance when the troop is already closer): tried from the side facing
// the troop, alternating left and right in steps of 0.2 rad (0.05 for a Shield Generator) up to
// 60 degrees away. A point is refused within 1 of an attacking troop, of another troop's attack
// point or of a target building's centre, on ground whose height differs in any way from the
// ground under the castle, or when the walk to it from the building or from the troop is not level
// (within 0.1, in steps of 0.4). A troop less than 1 from the building's centre cannot take it.
//
// A Shield Generator among the targets (the first one listed) pulls troops near it away from
// their path and stops them when they come close on their way elsewhere. The drone takes no
// target but this stop: it is not pulled, and counts on no building's counter. The flare order and
// hero abilities redirect a troop (ReturnNearestPointAndChangeTarget). The per-kind attacker
// counters of the buildings (Tower::warriors1Attacking...) follow every change of target and the
// troop's removal. Decisions are reported to the scene's battle recorder when the spawner set it.
//
// The battle stops all decisions with fightIsOver. The marching groups (sychronize and the fields
// beside it) are driven by SynchronizeTroops (synchronize_troops.h): walking its path without the
// stop order, a member of a running merge stops when it is the front-most one or comes within
// gapBtwnTroops of a stopped member (mover paused, target choice cancelled, walk frozen), and
// walks on when its group is free (target choice restarted at once, then every 0.75 s).
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/math/vector.h"
#include "engine/object/template_ref.h"
#include "engine/physics/terrain.h"
#include "game/combat/units/attack_links.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/troop_types.h"
#include "game/core/stores/link_ref.h"

namespace engine {
class Transform;
}

namespace game {

class SynchronizeTroops;
class Tower;
class WarrBoostAnim;
class WaypointsMover;

class Warrior : public BaseOfUnit {
 public:
  enum class STATES {
    SLEEPING = 0,
    FOLLOW_PATH = 1,
    MOVE_CLOSEST_WAY_POINT = 2,
    GO_TO_TOWER = 3,
    ATTACK = 4,
    LOOK_POSITION = 5,
    NONE = 6
  };

  bool attackDefensesOnly = false;
  TROOP_TYPES troopType = TROOP_TYPES::TROOP1;
  float warriorAttackViewRange = 0;
  std::vector<int> unitSizeByLevel;
  std::vector<int> priceByLevel;
  std::vector<int> produceTimeByLevel;
  int maxNumOfAttackers = 0;
  engine::Ref<WaypointsMover> waypointMover;  // the troop's own mover when not set
  engine::Ref<BattleRecording> replayLog;
  engine::Ref<WarrBoostAnim> warrBoostAnim;
  // Filled by the spawner before the troop's first frame; destroyed buildings stay as dead entries.
  std::vector<engine::Ref<Tower>> targets;
  STATES state = STATES::NONE;
  float attackRange = 0;
  float attackInterval = 1;
  engine::TemplateRef projectile;
  engine::Ref<engine::Transform> shotSpawn;
  LinkRef<AttackTroops> instantiateWarrior;
  float lastAttackTime = 0;
  float rotateTargetSpeed = 200;  // degrees per second
  engine::Vector3 lookPosition;
  engine::Ref<Tower> target;
  engine::Ref<engine::Terrain> activeTerrain;
  float heightOfTerrain = -100;  // the ground's height under the castle; -100 until measured
  bool isOnTarget = false;
  engine::Vector3 nearestPoint;  // the attack point
  engine::Ref<engine::Animator> anim;
  engine::Vector3 lastClosestPoint;
  // The scene's marching groups; found at start when the spawner left it unset.
  engine::Ref<SynchronizeTroops> synchronizeTroops;
  bool synchronizing = false;
  bool sychronize = false;
  int synchronizingIndex = 0;
  bool synchronizingFirtWarr = false;
  bool fightIsOver = false;
  bool warriorStopped = false;
  bool changingTarget = false;

  static void Fields(engine::FieldList<Warrior>& f);

  STATES State() const { return state; }
  // Stores the state; the mover runs in FOLLOW_PATH and stops in every other state.
  void SetState(STATES value);
  const std::vector<int>& UnitSizeByLevel() const { return unitSizeByLevel; }

  // Chooses the next state from the target, the position and the facing.
  void UpdateState();
  // The target choice; then UpdateState.
  void CheckTargets();
  // The flare order's and the hero abilities' redirect to a building in view.
  void ReturnNearestPointAndChangeTarget(Tower* building);
  // The attack point from which the troop can attack the building, or nothing.
  std::optional<engine::Vector3> CheckIfTargetCanBeAssigned(Tower* building);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  int LevelToTake(int requested) override;
  BattleRecording* Recorder() const override;

 private:
  struct Option {
    Tower* building;
    engine::Vector3 point;
  };

  // ---- states and moves (warrior.cpp) ----
  void FollowPathStep();
  // ---- marching groups (warrior.cpp) ----
  void MarchingGroupStep();
  void StopForMerge();
  void ReleaseFromMerge();
  void AttackCycle();
  bool IsLookComplete(engine::Vector3 point) const;
  bool LookPosition(engine::Vector3 point);
  bool MoveToTargetPoint(engine::Vector3 point, float stopRange);
  bool MoveForAttack(engine::Vector3 point);
  void NewClosestPoint(engine::Vector3 point);
  void Shoot();
  void WalkAnimation();
  void AttackAnimation();

  // ---- target choice (warrior_targets.cpp) ----
  void Assign(Tower* building, engine::Vector3 point, const char* incrementErrorId);
  void ReleaseTarget();
  void MoveCounters(Tower* from, Tower* to, const char* incrementErrorId);
  int AttackerLimit(Tower* building) const;
  // The troops in play, gathered once per search.
  std::vector<const Warrior*> TroopsInPlay() const;
  // What can refuse an attack point on a circle around a building: the troops and target buildings
  // standing, or aiming, near enough to the circle. A search over every troop and building for each
  // point grows with the square of the battle.
  struct NearCircle {
    std::vector<const Warrior*> troops;
    std::vector<const Tower*> buildings;
  };
  // Every troop in play and every target building; those of `from` within `reach` of `centre`;
  // Within(centre, reach, Everything()) in one pass.
  NearCircle Everything() const;
  static NearCircle Within(engine::Vector3 centre, float reach, const NearCircle& from);
  NearCircle Near(engine::Vector3 centre, float reach) const;
  // Attacking within `reach` of `centre`, or aiming there.
  bool StandsOrAimsWithin(engine::Vector3 centre, float reach) const;
  // The choice among the buildings in view (the present target's point counting last): the first
  // Shield Generator with an attack point, else the nearest attack point, the earlier listed on
  // equal distances.
  std::optional<Option> ChooseAmong(engine::Vector3 here, const std::vector<Tower*>& inView,
                                    const NearCircle& candidates);
  // No attack point on the building's circle lies nearer to `here` than this.
  float LeastDistance(engine::Vector3 here, const Tower& building) const;
  std::optional<engine::Vector3> CheckIfTargetCanBeAssigned(Tower* building, const NearCircle& candidates);
  std::optional<engine::Vector3> ReturnAttackPosition(Tower* building, float radius, const NearCircle& candidates);
  bool IsFreeAttackPoint(engine::Vector3 point, Tower* building, const NearCircle& near) const;
  bool CanWalkToPoint(engine::Vector3 point, engine::Vector3 from) const;
  void ShieldGeneratorPull();
  // The Shield Generator stop of the moves: true when it assigned the generator.
  bool ShieldGeneratorStop();
  Tower* ShieldGenerator() const;

  engine::Ref<Tower> firstShield_;  // the first Shield Generator of targets, as listed at the start
  int oneWayFinishedKey_ = 0;
};

}  // namespace game
