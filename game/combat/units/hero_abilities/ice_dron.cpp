#include "game/combat/units/hero_abilities/ice_dron.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/platform/mesh_particle_effect.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_loader.h"
#include "engine/time/time.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_abilities/ice_ace_attacks.h"
#include "game/combat/units/hero_abilities/replay_ability_links.h"

namespace game {

REDOUBT_COMPONENT(IceDron)

namespace {
constexpr float kGravity = 9.81f;  // the drone's own, not the physics engine's

// The building touched: the object of the Tower on the collider or above it, in a replay the one
// holding the tower puppet; nullptr for anything else.
engine::GameObject* BuildingTouched(const engine::Collider& other) {
  if (Tower* tower = other.GetComponentInParent<Tower>()) return tower->gameObject();
  for (const engine::Transform* t = other.transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<ReplayedBuilding>()) return t->gameObject();
  return nullptr;
}
}  // namespace

void IceDron::Fields(engine::FieldList<IceDron>& f) {
  REDOUBT_FIELD(f, velocity);
  REDOUBT_FIELD(f, iceAceAttacks);
  REDOUBT_FIELD(f, iceEffect);
  REDOUBT_FIELD(f, explosionEffect);
  REDOUBT_FIELD(f, meshEffect);
  REDOUBT_FIELD(f, lifeTime);
}

void IceDron::CoverMeshes(engine::GameObject* target, const engine::TemplateRef& effect) {
  if (!target || !effect) return;
  for (engine::MeshRenderer* renderer : target->GetComponentsInChildren<engine::MeshRenderer>()) {
    engine::GameObject* instance = engine::SceneLoader::Instantiate(effect.name, renderer->transform());
    if (!instance) return;
    if (auto* particles = instance->GetComponent<engine::MeshParticleEffect>())
      particles->Apply(renderer->gameObject());
  }
}

void IceDron::Start() { flown_ = 0; }

void IceDron::FixedUpdate() {
  if (hit_) return;
  const float dt = engine::Time::fixedDeltaTime();
  flown_ += dt;
  if (flown_ >= lifeTime) {  // it met no building: nothing left to freeze
    engine::Destroy(gameObject());
    hit_ = true;
    return;
  }
  engine::Transform* t = transform();
  t->SetPosition(t->position() + velocity * dt);
  if (velocity.magnitude() > 0) t->SetRotation(engine::Quaternion::FromToRotation(t->up(), velocity) * t->rotation());
  velocity.y -= kGravity * dt;
}

void IceDron::OnTriggerEnter(engine::Collider& other) {
  if (hit_ || !other.CompareTag("Defense")) return;
  engine::GameObject* building = BuildingTouched(other);
  if (!building) return;
  hit_ = true;
  // The tower's own meshes take the frost first, so the ice block laid on it stays clear.
  CoverMeshes(building, meshEffect);
  if (iceAceAttacks)
    iceAceAttacks->IceDronHit(building, gameObject());
  else
    engine::Destroy(gameObject());
  if (iceEffect) engine::SceneLoader::Instantiate(iceEffect.name, building->transform());
  if (explosionEffect) engine::SceneLoader::Instantiate(explosionEffect.name, building->transform());
}

}  // namespace game
