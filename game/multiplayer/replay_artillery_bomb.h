#pragma once
// A replayed artillery bomb. It flies from the battle's artillery spawn point with the recorded
// velocity, turned along it, falling at 9.81 units per second squared. On meeting the ground, water,
// a building or a troop, or a Shield Generator's dome, it explodes: the effect at its x and z at
// height 1, the ground shakes, the oldest artillery marker goes, the bomb goes. It takes no health:
// the live bomb's damage is among the recorded damage events already.
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace game {

class ReplayPlay;

class ReplayArtilleryBomb : public engine::Component {
 public:
  int damage = 0;
  engine::Vector3 velocity;
  engine::TemplateRef explosionPS;
  engine::Ref<ReplayPlay> replayPlay;

  static void Fields(engine::FieldList<ReplayArtilleryBomb>& f);

  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Explodes once.
  void Explode();

 private:
  bool exploded = false;
};

}  // namespace game
