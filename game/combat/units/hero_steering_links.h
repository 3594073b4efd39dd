#pragma once
// What the hero's combat and its ability classes ask of the hero's movement, which is built in a
// higher subsystem: the hero's state, the ability playing, the turn toward a target, the queue of
// planned steps and the walks toward far targets. The movement implements the interface beside its
// component base; On finds it on the hero object by type, so this subsystem names no higher one.
#include "engine/math/vector.h"
#include "game/combat/units/hero_steps.h"

namespace engine {
class GameObject;
}

namespace game {

class Tower;

class HeroSteering {
 public:
  virtual ~HeroSteering() = default;

  // The movement on the hero object; nullptr when it has none.
  static HeroSteering* On(const engine::GameObject* hero);

  virtual hero::STATES State() const = 0;

  // The ability playing (1 or 2, -1 none); the movement sets it back to -1 when its ATTACKING hold
  // ends.
  virtual int ActAbill() const = 0;
  virtual void SetActAbill(int ability) = 0;
  // Seconds left in the ATTACKING hold; the movement counts it down and leaves ATTACKING at 0.
  virtual float ActAbillTimeInt() const = 0;
  virtual void SetActAbillTimeInt(float seconds) = 0;
  // Degrees per second toward towers and ability targets.
  virtual float RotateAttackSpeed() const = 0;

  // Turns the hero one frame's step toward the point; whether it now faces it. While an ability
  // waits for the turn the answer is also kept as its facing.
  virtual bool LookPosition(engine::Vector3 point, float turnSpeed) = 0;

  // The queue of planned steps: emptied (far targets dropped too), a step put at an index, and the
  // first step taken.
  virtual void ClearNextStates() = 0;
  virtual void InsertNextState(int index, hero::PlannedStep step) = 0;
  virtual void NextState() = 0;

  // Walks toward a target out of reach; in reach the movement makes the tower the target, or calls
  // UseAbillity1 / UseAbillity2 again.
  virtual void FarTowerAttack(Tower* tower) = 0;
  virtual void FarAttack1(Tower* tower) = 0;
  virtual void FarAttack2(engine::Vector3 point) = 0;

  // Holds the hero ATTACKING for the seconds: the hold set, the queue emptied, an ATTACKING step
  // put first and taken.
  void EnterAttacking(float seconds);
  // Turns the hero toward the point before anything else: the queue emptied, a LOOK_POSITION step
  // put first and taken.
  void TurnFirstTo(engine::Vector3 point);
};

}  // namespace game
