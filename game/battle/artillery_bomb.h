#pragma once
// An artillery bomb (tag "Artillery"), made by the artillery's firing routine.
//
// - Awake: artillery = the artillery of "ArtilleryManager", instantiateWarrior = the attack
//   controller, damage = the artillery's damage at its level, towersInScene = the buildings of the
//   scene.
// - Each physics step of length dt it flies by itself: position += velocity × dt, its up axis turned
//   along velocity, then velocity.y −= 9.81 × dt (its own gravity; the physics gravity only sets the
//   launch speed). Its rigid body must neither move nor fall by itself.
// - Contact with the ground (an object named "Terrain"), once: every listed building that still
//   exists, is not a Mine and stands within radiusOfAreaDamage takes the damage; then, kind by kind
//   in ascending order, every unit of troopsInPlay within the radius, the player's own troops,
//   drones and hero included. In "EnemyScene" the tutorial controller (looked up when unset)
//   continues the first attack's lesson while tutorial 2 is not done (ContinueAfterArtillery); a
//   scene without one logs "6vtkkdOkmB" once, not at every bomb. The attack controller books the
//   bomb as one TROOP5 used (WarriorDestroyed), the oldest marker goes, the explosion effect
//   appears at (x, 1, z) and the bomb is destroyed.
// - Entering a trigger under a Shield Generator (a TOWER9 found from the trigger's parent upward),
//   the first such contact only: the Shield Generator alone takes the damage, the oldest marker
//   goes, the explosion, the bomb is booked as used and destroyed. A replay puppet's shield only
//   destroys the bomb. Other triggers are ignored.
// A bomb that meets neither is removed by the artillery after 10 s, neither booked nor taking a
// marker.
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"
#include "game/combat/units/troop_types.h"

namespace game {

class Artillery;
class InstantiateWarrior;
class Tower;

class ArtilleryBomb : public engine::Component {
 public:
  engine::TemplateRef explosionPS;
  TROOP_TYPES troopType = TROOP_TYPES::TROOP5;
  float radiusOfAreaDamage = 0;
  engine::Ref<InstantiateWarrior> instantiateWarrior;
  int damage = 0;
  std::vector<engine::Ref<Tower>> towersInScene;
  bool damageTaken = false;  // a shield was hit
  engine::Vector3 velocity;  // units per second
  engine::Ref<Artillery> artillery;
  engine::Ref<engine::Component> tutorialController;

  static constexpr float kGravity = 9.81f;

  static void Fields(engine::FieldList<ArtilleryBomb>& f);

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void DamageArea();
  // The oldest marker goes, the explosion appears, the controller books the bomb, the bomb goes.
  void Explode();
  bool exploded_ = false;
};

}  // namespace game
