/*
 * Keeps a registry of existing colliders and caches two costly answers in each: its world shape
 * and its rigid body. Place remakes the shape only when the transform's stamp or the shape's
 * fields change, and attachedRigidbody walks up the parents only when the body it found can no
 * longer be shown to hold. Raycast builds a fresh shape, so it does not need Place to have run.
 */
#include "engine/physics/collider.h"

#include <cstring>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/contacts.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// The map is never freed, so a collider destroyed during program exit can still reach it.
std::map<int, Collider*>& Registry() {
  static auto* all = new std::map<int, Collider*>();
  return *all;
}

bool SameShape(const shapes::Shape& p, const shapes::Shape& q) {
  return p.kind == q.kind && p.center == q.center && p.a == q.a && p.b == q.b && p.radius == q.radius &&
         p.axes[0] == q.axes[0] && p.axes[1] == q.axes[1] && p.axes[2] == q.axes[2] && p.half == q.half &&
         p.field == q.field;
}

}  // namespace

void Collider::Fields(FieldList<Collider>& f) { REDOUBT_FIELD(f, isTrigger); }

REDOUBT_COMPONENT(Collider)

Collider::Collider() { Registry()[GetInstanceID()] = this; }

Collider::~Collider() {
  // Drops the remaining pairs without exit calls; those go out through OnDisable.
  Contacts::Forget(GetInstanceID());
  Registry().erase(GetInstanceID());
}

const std::map<int, Collider*>& Collider::All() { return Registry(); }

bool Collider::participates() const {
  const GameObject* go = gameObject();
  return go && enabled() && !isDestroying() && !go->isDestroying() && go->activeInHierarchy();
}

Bounds Collider::bounds() const { return shapes::BoundsOf(WorldShape()); }

// Bodies come and go with every shot, and a moving object's stamp changes every step: the body
// found still holds while it lives, the chain of transforms walked to it is the same and none of
// them has had a component added or removed since (each kept its last component).
bool Collider::BodyStillHolds() const {
  // The reference is compared first, because the raw pointer must not be followed once the body is
  // gone.
  if (bodyChainLength_ < 0 || (body_ && (bodyRef_.get() != body_ || body_->isDestroying()))) return false;
  const Transform* t = transform();
  for (int i = 0; i < bodyChainLength_; ++i, t = t->parent())
    if (t != bodyChain_[size_t(i)] || LastComponentId(t) != bodyChainLast_[size_t(i)]) return false;
  // When no body was found, the kept chain must still end at a root, since a new parent above it
  // could carry one.
  return body_ || !t;
}

int Collider::LastComponentId(const Transform* t) {
  const auto& components = t->gameObject()->components();
  return components.empty() ? 0 : components.back()->GetInstanceID();
}

Rigidbody* Collider::attachedRigidbody() const {
  const uint64_t stamp = transform()->worldChangeStamp();
  if (bodyKnown_ &&
      ((stamp == bodyStamp_ && bodySetVersion_ == Rigidbody::setVersion() && !(body_ && body_->isDestroying())) ||
       BodyStillHolds())) {
    // Refreshing both stamps after the slower chain check lets the next call pass on the quick
    // comparison.
    bodyStamp_ = stamp;
    bodySetVersion_ = Rigidbody::setVersion();
    return body_;
  }
  body_ = nullptr;
  bodyChainLength_ = 0;
  for (const Transform* t = transform(); t; t = t->parent()) {
    if (bodyChainLength_ >= 0 && size_t(bodyChainLength_) < bodyChain_.size()) {
      bodyChain_[size_t(bodyChainLength_)] = t;
      bodyChainLast_[size_t(bodyChainLength_++)] = LastComponentId(t);
    } else {
      bodyChainLength_ = -1;  // too deep to keep: looked for again after every change
    }
    if ((body_ = t->gameObject()->GetComponent<Rigidbody>())) break;
  }
  bodyRef_ = body_;
  bodyStamp_ = stamp;
  bodySetVersion_ = Rigidbody::setVersion();
  bodyKnown_ = true;
  return body_;
}

bool Collider::Place() {
  const uint64_t stamp = transform()->worldChangeStamp();
  ShapeFields fields{};
  const bool keepable = GetShapeFields(fields);
  // The comparison is bitwise over all eight slots, so callers zero the array first and unused
  // slots match. A change from 0 to -0 only costs a remake.
  if (hasPlaced_ && keepable && stamp == placedStamp_ && std::memcmp(&fields, &placedFields_, sizeof fields) == 0)
    return false;
  shapes::Shape shape = WorldShape();
  // A new stamp does not prove a new shape: a chain may change and leave the collider where it
  // was. Returning false then lets the contact step treat it as unmoved.
  const bool same = hasPlaced_ && SameShape(shape, placed_);
  if (!same) {
    const Bounds box = shapes::BoundsOf(shape);
    placed_ = std::move(shape);
    placedMin_ = box.min();
    placedMax_ = box.max();
  }
  placedStamp_ = stamp;
  placedFields_ = fields;
  hasPlaced_ = true;
  return !same;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // The negated comparison also turns away a NaN distance.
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
