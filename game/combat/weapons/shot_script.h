#pragma once
// A projectile of a tower, a troop or a hero. Its shooter sets, before its first frame, damage,
// target (the troops aim at a building's shotTarget), rotation and, for troops and heroes,
// warriorShooting; the Howitzer sets isHowitzerBomb, howitzerRadiusForDamage and the bomb's
// velocity instead of a target.
//
// Flight, once per physics step: an ordinary shot flies straight along the forward direction of
// its start rotation until its target lies behind it and within 4 sideways, then sticks to the
// target's last known position until it touches it; a hero shot homes in on a bent path; a bomb
// only turns its up axis along its velocity. A shot whose target is gone destroys itself (a bomb
// flies on); every shot is destroyed destroyShotInterval seconds after it was made.
//
// The target is held by a handle, so a target destroyed in flight, or one whose object slot a
// new object took, is gone for the shot; so is a target switched off (a pooled building parked
// or put away), which the shot never follows to where it shows up again.
//
// Hits (one rule per contact, in this order; anything else touched leaves it flying):
// - a tower's shot on a replay troop puppet (ReplayWarriorScript): a bomb splashes, other shots
//   only show the hit; on a troop ("Warrior"), once: a bomb splashes, other shots damage it;
// - a troop's or hero's shot on a replay tower puppet (ReplayTowerScript) other than a Mine: the
//   hit only; on a building ("Defense", "Teleport") other than a Mine, once: damage;
// - a bomb on the object named "Terrain": splash;
// - a tower's shot on the hero ("Hero") or a decoy ("SodaCan"): in "ReplayScene" the hit only (their
//   health follows the recorded damage events there); elsewhere, once: damage.
// Every hit shows its effect through onShotPsCollision (which then destroys the shot) and ends
// the shot. A troop's shot entering a Shield Generator's dome (a trigger under a TOWER9 building)
// damages the Shield Generator instead, once, with a ripple from the dome's particle system; a
// puppet Shield Generator's dome only ends the shot. The splash gives every troop within
// howitzerRadiusForDamage RoundToInt((1 − d/R) × damage); heroes, decoys and puppets take none,
// and a bomb with no splash radius is logged and splashes nobody.
#include "engine/math/quaternion.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class BaseOfUnit;
class OnShotPsCollision;

class ShotScript : public engine::Component {
 public:
  engine::Ref<OnShotPsCollision> onShotPsCollision;
  float destroyShotInterval = 5;  // seconds
  float shotSpeed = 10;           // units per second
  bool isHeroShot = false;
  float randomUpAngle = 0, randomSideAngle = 0;  // degrees, drawn at the start of a hero shot
  float sideAngle = 25;
  float upAngle = 20;
  engine::Ref<engine::GameObject> target;
  engine::Quaternion rotation;
  int damage = 0;
  bool warriorShooting = false;
  bool isHowitzerBomb = false;
  float howitzerRadiusForDamage = 0;
  bool damageTaken = false;
  engine::Ref<BaseOfUnit> unit;  // the unit last damaged
  engine::Vector3 targetDirection;
  bool stopTheShot = false;
  int framesToWait = 0;
  engine::Vector3 lastPosition;

  static void Fields(engine::FieldList<ShotScript>& f);

  // randomUpAngle in [0, upAngle], randomSideAngle in [−sideAngle, sideAngle].
  void GetRandomAngle();
  // The splash of a bomb exploding at the point.
  void CalculateRadiusDamageHowitzer(engine::Vector3 explosionPoint);

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Hit(engine::Collider& other);
  // The dome rule; false when the trigger is no Shield Generator's dome or the rule does not apply.
  bool HitShield(engine::Collider& dome);
  // The hit row that applies to the object, applied; false when none does.
  bool ApplyHitRow(engine::GameObject* hit);
  void Splash();
  void DamageUnit(BaseOfUnit* hit);
  // Shows the hit at the contact and destroys the shot.
  void EndWithHitEffect(engine::Collider& other);
};

}  // namespace game
