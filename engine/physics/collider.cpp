#include "engine/physics/collider.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/contacts.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

std::map<int, Collider*>& Registry() {
  static auto* all = new std::map<int, Collider*>();
  return *all;
}

}  // namespace

void Collider::Fields(FieldList<Collider>& f) { REDOUBT_FIELD(f, isTrigger); }

REDOUBT_COMPONENT(Collider)

Collider::Collider() { Registry()[GetInstanceID()] = this; }

Collider::~Collider() {
  Contacts::Forget(GetInstanceID());
  Registry().erase(GetInstanceID());
}

const std::map<int, Collider*>& Collider::All() { return Registry(); }

bool Collider::participates() const {
  const GameObject* go = gameObject();
  return go && enabled() && !isDestroying() && !go->isDestroying() && go->activeInHierarchy();
}

Bounds Collider::bounds() const { return shapes::BoundsOf(WorldShape()); }

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!participates() || ray.direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return false;
  shapes::Shape shape = WorldShape();
  float distance;
  Vector3 normal;
  if (!shapes::RayHit(shape, ray, maxDistance, distance, normal)) return false;
  hit.point = ray.GetPoint(distance);
  hit.normal = normal;
  hit.distance = distance;
  hit.collider = const_cast<Collider*>(this);
  Rigidbody* body = attachedRigidbody();
  hit.rigidbody = body;
  hit.transform = body ? body->transform() : transform();
  return true;
}

void Collider::OnDisable() { Contacts::ColliderLeft(this); }

GameObject* RaycastHit::gameObject() const {
  Transform* t = transform.get();
  return t ? t->gameObject() : nullptr;
}

}  // namespace engine
