#pragma once
// What a ray found. The references turn null once their objects are destroyed, so a hit may be
// kept (the last probe's result) without dangling.
#include "engine/math/vector.h"
#include "engine/object/object.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Ref<Collider> collider;
  // The collider's own rigid body, or the nearest one among its parents.
  Ref<Rigidbody> rigidbody;
  // The rigid body's transform when there is one, else the collider's.
  Ref<Transform> transform;
  // The object of `transform`.
  GameObject* gameObject() const;
};

}  // namespace engine
