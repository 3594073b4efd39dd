/*
 * Moves a thrown can through a flight, a weaker bounce and a last hop to endPos, where it comes to
 * rest. bounceNum is the state: 0 and 1 are the tumbling flights, 2 the last hop, 3 rest. The
 * thrower sets velocity, terrainHigh, initAngle and endPos before Start, and FixedUpdate does the
 * rest.
 */
#include "game/combat/units/hero_abilities/soda_can.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/physics/physics.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/time/time.h"
#include "game/combat/weapons/ballistic_vel.h"

namespace game {

REDOUBT_COMPONENT_DERIVED(SodaCan, BaseOfUnit)

namespace {
constexpr float kGravity = 9.81f;  // the can's own, not the physics engine's
}

void SodaCan::Fields(engine::FieldList<SodaCan>& f) {
  REDOUBT_FIELD(f, rotateVelocity);
  REDOUBT_FIELD(f, canHeight);
  REDOUBT_FIELD(f, velocity);
  REDOUBT_FIELD(f, terrainHigh);
  REDOUBT_FIELD(f, initAngle);
  REDOUBT_FIELD(f, endPos);
  REDOUBT_FIELD(f, bounceNum);
  REDOUBT_FIELD(f, remTime);
  REDOUBT_FIELD(f, finAngleDiff);
}

std::optional<engine::Vector3> SodaCan::BallisticVel(engine::Vector3 target, float angle) const {
  return game::BallisticVel(transform()->position(), target, angle, engine::Physics::gravity.magnitude());
}

// The position is moved on the parent and the spin applied to the can, so the tumbling does not
// turn the path. A can without a parent carries both.
engine::Transform* SodaCan::Holder() const {
  engine::Transform* parent = transform()->parent();
  return parent ? parent : transform();
}

void SodaCan::Start() {
  // Kept because gravity changes velocity in flight, while the bounce starts from the launch
  // velocity.
  startVelocity = velocity;
  randomRotation = engine::Random::rotation();
  randomEulerRotation = engine::Random::insideUnitSphere();
}

// The downward test keeps a can that has just bounced, still at ground height but rising, from
// landing again.
bool SodaCan::Landed() const { return transform()->position().y - canHeight <= terrainHigh && velocity.y < 0; }

void SodaCan::Fly(float dt) {
  Holder()->SetPosition(Holder()->position() + velocity * dt);
  velocity.y -= kGravity * dt;
}

void SodaCan::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  if (bounceNum <= 1) {
    Fly(dt);
    // A zero axis gives no direction to turn about. rotateVelocity is the angle per physics step,
    // not scaled by dt.
    if (randomEulerRotation.magnitude() > 0)
      transform()->SetLocalRotation(transform()->localRotation() *
                                    engine::Quaternion::AngleAxis(rotateVelocity, randomEulerRotation));
    if (Landed()) {
      if (bounceNum == 0) {
        randomEulerRotation = engine::Random::insideUnitSphere();
        // A launch of (6, 9, 0) bounces off with (4, 6, 0).
        startVelocity = startVelocity * (2.0f / 3.0f);
        velocity = startVelocity;
        bounceNum = 1;
      } else {
        StartLastHop();
      }
    }
  }
  // A hop that StartLastHop has just begun goes on in this same step; a can it settled stops here.
  if (bounceNum != 2) return;
  Fly(dt);
  // Spreads the turn over the hop: 90 degrees in 1.5 s at 0.02 s steps is 1.2 degrees a step.
  const float step = finAngleDiff * dt / remTime;
  transform()->SetRotation(engine::Quaternion::RotateTowards(transform()->rotation(), randomRotation, step));
  // Gravity pulls the resting can again each step, so the velocity is cleared each time until the
  // turn is done too.
  if (Landed()) velocity = engine::Vector3::zero();
  if (engine::Quaternion::Angle(transform()->rotation(), randomRotation) < step && velocity == engine::Vector3::zero())
    bounceNum = 3;
}

void SodaCan::StartLastHop() {
  engine::Vector3 heading = engine::Random::onUnitSphere();
  heading.y = 0;
  // A direction almost straight up or down leaves no heading once flattened.
  if (heading.magnitude() < 1e-4f) heading = engine::Vector3::forward();
  randomRotation = engine::Quaternion::LookRotation(heading.normalized(), engine::Vector3::up());
  finAngleDiff = engine::Quaternion::Angle(transform()->rotation(), randomRotation);
  const std::optional<engine::Vector3> hop = BallisticVel(endPos, initAngle);
  // The sine takes the degrees as radians, as the game always had it.
  remTime = hop ? 2 * hop->y * std::sin(initAngle) / kGravity : 0;
  // remTime divides the turn in FixedUpdate, so 0, negative and non-finite times are refused.
  // randomRotation is already chosen, as Settle turns the can to it.
  if (!hop || !(remTime > 0) || !std::isfinite(remTime)) {
    engine::LogException(
        engine::GameError("Mv8DyFJoA2 - The soda can has no last hop toward its end point; it rests "
                          "where it landed."));
    Settle();
    return;
  }
  velocity = *hop;
  bounceNum = 2;
}

void SodaCan::Settle() {
  velocity = engine::Vector3::zero();
  transform()->SetRotation(randomRotation);
  bounceNum = 3;
}

void SodaCan::OnDestroy() {
  // Takes the holder along, which would otherwise stay behind empty of its can.
  if (engine::Transform* parent = transform()->parent()) engine::Destroy(parent->gameObject());
}

}  // namespace game
