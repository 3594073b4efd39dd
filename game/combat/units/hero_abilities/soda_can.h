#pragma once
// The soda can Vodo Zod throws as a decoy (tag "SodaCan"): the towers shoot it first. It sits
// under a holder object, which is what flies; its health table holds the one entry sodaCanHealth
// and its level is 0.
//
// Flight, every physics step dt, with a gravity of its own (9.81): while bounceNum ≤ 1 the holder
// moves by velocity × dt, velocity.y falls by 9.81 × dt and the can tumbles about
// randomEulerRotation by rotateVelocity degrees. It lands when its height − canHeight ≤ terrainHigh
// while falling: the first landing bounces it back up at 2/3 of its start velocity (bounceNum 1),
// the second starts the last hop toward endPos at initAngle (bounceNum 2), turning toward a random
// heading about the vertical, reached in remTime = 2 × velocity.y × sin(initAngle) / 9.81 (the
// sine takes the degrees as radians). It comes to rest (bounceNum 3) when landed and turned; a
// remTime ≤ 0 or not finite, or no velocity for the last hop, settles it where it is at once
// (logged).
// When its health reaches 0 the unit base destroys the can, and the can its holder.
#include <optional>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "game/combat/units/base_of_unit.h"

namespace game {

class SodaCan : public BaseOfUnit {
 public:
  float rotateVelocity = 0;  // degrees per physics step
  float canHeight = 0;
  engine::Vector3 velocity;
  float terrainHigh = 0;
  float initAngle = 45;  // degrees
  engine::Vector3 endPos;
  engine::Quaternion randomRotation;
  engine::Vector3 randomEulerRotation;
  engine::Vector3 startVelocity;
  int bounceNum = 0;
  float remTime = 0;
  float finAngleDiff = 0;  // degrees

  static void Fields(engine::FieldList<SodaCan>& f);

  // From the can's own position (no absolute value under the root); nothing without a finite speed.
  std::optional<engine::Vector3> BallisticVel(engine::Vector3 target, float angle) const;

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  engine::Transform* Holder() const;
  bool Landed() const;
  void Fly(float dt);
  void StartLastHop();
  void Settle();
};

}  // namespace game
