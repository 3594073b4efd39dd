/*
 * Bodies enter a shared registry when constructed and leave it when destroyed, and both raise the
 * counter behind setVersion(). Integrate walks that registry once per step. A body stores no
 * position: reads and moves go straight to its Transform.
 */
#include "engine/physics/rigidbody.h"

#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"

namespace engine {
namespace {

std::map<int, Rigidbody*>& Registry() {
  // Allocated once and not deleted, so a body destroyed during program exit can still erase
  // itself.
  static auto* all = new std::map<int, Rigidbody*>();
  return *all;
}

uint64_t bodiesChanged = 0;

}  // namespace

void Rigidbody::Fields(FieldList<Rigidbody>& f) {
  REDOUBT_FIELD(f, velocity);
  REDOUBT_FIELD(f, angularVelocity);
  REDOUBT_FIELD(f, mass);
  REDOUBT_FIELD(f, useGravity);
  REDOUBT_FIELD(f, isKinematic);
}

REDOUBT_COMPONENT(Rigidbody)

Rigidbody::Rigidbody() {
  Registry()[GetInstanceID()] = this;
  ++bodiesChanged;
}
Rigidbody::~Rigidbody() {
  Registry().erase(GetInstanceID());
  ++bodiesChanged;
}

uint64_t Rigidbody::setVersion() { return bodiesChanged; }

const std::map<int, Rigidbody*>& Rigidbody::All() { return Registry(); }

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::MovePosition(Vector3 p) { transform()->SetPosition(p); }
void Rigidbody::MoveRotation(const Quaternion& q) { transform()->SetRotation(q); }

void Rigidbody::Integrate(float step, Vector3 gravity) {
  // Moves run over a copy of references, so the loop holds if the registry changes meanwhile; a
  // body destroyed by then reads as null and is skipped.
  std::vector<Ref<Rigidbody>> bodies;
  for (auto& [id, body] : Registry()) bodies.push_back(body);
  for (auto& ref : bodies) {
    Rigidbody* body = ref.get();
    if (!body || body->isKinematic || !body->gameObject() || body->isDestroying()) continue;
    GameObject* go = body->gameObject();
    if (!go->activeInHierarchy() || go->isDestroying()) continue;
    // Velocity changes before position: from rest, gravity -10 and step 0.02 give -0.2, then a
    // move of -0.004.
    if (body->useGravity) body->velocity += gravity * step;
    if (body->velocity != Vector3::zero()) {
      Transform* t = body->transform();
      t->SetPosition(t->position() + body->velocity * step);
    }
  }
}

}  // namespace engine
