#pragma once
// What a collision callback is told about the other side of a new contact.
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/object.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;
  // Points from the other collider toward the receiving one.
  Vector3 normal;
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

struct Collision {
  // The other collider's object.
  Ref<GameObject> gameObject;
  Ref<Collider> collider;
  // The other side's rigid body (null when it has none) and the transform of the body, or of the
  // collider when there is no body.
  Ref<Rigidbody> rigidbody;
  Ref<Transform> transform;
  // The other body's velocity minus the receiver's (kinematic and static sides count as still).
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;  // always one

  int contactCount() const { return int(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(size_t(index)); }
};

}  // namespace engine
