#pragma once
// The ice drone Zad Ara throws at a tower. Every physics step dt it moves by velocity × dt, turns
// its up axis along its velocity and falls with a gravity of its own (velocity.y − 9.81 × dt). On
// touching an object tagged "Defense" with a Tower on it or a parent, it freezes that tower through
// the class that threw it (IceAceAttacks::IceDronHit; in a replay the building's tower puppet takes
// the Tower's place), leaves iceEffect and explosionEffect as the
// tower's children, puts a meshEffect on every mesh renderer of the tower (re-applied to the
// renderer's object, so the particles leave its surfaces) and goes. Anything else does not stop it;
// a drone that has hit nothing after lifeTime seconds is removed.
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"

namespace game {

class IceAceAttacks;
class Tower;

class IceDron : public engine::Component {
 public:
  engine::Vector3 velocity;
  engine::Ref<IceAceAttacks> iceAceAttacks;
  engine::TemplateRef iceEffect;
  engine::TemplateRef explosionEffect;
  engine::TemplateRef meshEffect;
  float lifeTime = 10;  // seconds

  static void Fields(engine::FieldList<IceDron>& f);

  // Puts a new meshEffect on every mesh renderer of the object and below, applied to it.
  static void CoverMeshes(engine::GameObject* target, const engine::TemplateRef& effect);

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  float flown_ = 0;
  bool hit_ = false;
};

}  // namespace game
