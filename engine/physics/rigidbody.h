#pragma once
// A rigid body. Colliders on its object and on the objects below it move with it and belong to it.
// A body that is not kinematic moves by its velocity, which gravity changes when useGravity is
// set, once per physics step. A kinematic body moves only where code puts it; it still lets its
// colliders report trigger contacts. There is no resolution of contacts: bodies pass through each
// other, and the callbacks tell the game that they touched.
#include <cstdint>
#include <map>

#include "engine/math/quaternion.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  Vector3 velocity;
  // Kept for the game to read and write; the step does not turn bodies.
  Vector3 angularVelocity;
  float mass = 1;
  bool useGravity = true;
  bool isKinematic = false;
  static void Fields(FieldList<Rigidbody>& f);

  Vector3 position() const;
  Quaternion rotation() const;
  // Puts the body there at once; triggers see it at the next physics step.
  void MovePosition(Vector3 position);
  void MoveRotation(const Quaternion& rotation);

  // Every rigid body in creation order, keyed by instance id.
  static const std::map<int, Rigidbody*>& All();
  // Grows whenever a body is made or destroyed, so a collider's body found earlier can be trusted
  // while it stays.
  static uint64_t setVersion();
  // One step of motion for every moving body, in creation order.
  static void Integrate(float step, Vector3 gravity);
};

}  // namespace engine
