#pragma once
// The base of every collider. A collider takes part in queries and contacts while it is enabled,
// its object is active in the hierarchy and neither is marked for destruction. Its layer is its
// object's layer (engine/object/layers.h); contacts do not look at layers.
//
// Contacts, found once per physics step from where the objects are at that moment:
// - A trigger pair (at least one collider is a trigger) counts only when at least one side has a
//   rigid body, kinematic or not. It sends OnTriggerEnter once when the two start to touch and
//   OnTriggerExit once when they stop: touching no more, or one side leaving the physics world
//   (collider disabled, object deactivated or destroyed), in which case the exit goes out at once.
//   Nested rings of a tower, each its own collider, make one enter and one exit each.
// - A solid pair (neither is a trigger) counts only when a body that is not kinematic takes part.
//   It sends OnCollisionEnter once when they start to touch; nothing pushes them apart.
// - Colliders of the same rigid body never pair.
// - Calls go to every component of the collider's object and, when its rigid body sits on a
//   parent object, of that object too: a tower's weapon on the tower's root, beside its kinematic
//   body, hears each of the ring colliders below it. Both sides of a pair are told, the one with
//   the older collider first. Disabled components are told as well; inactive objects are not.
// - Order: exits first, then enters, each in the order of the pairs' instance ids (creation
//   order), so the same scene and moves give the same calls in the same order.
#include <array>
#include <cstdint>
#include <map>

#include "engine/math/ray.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/physics/bounds.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/shapes.h"

namespace engine {

class Rigidbody;
class Transform;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  static void Fields(FieldList<Collider>& f);

  // Enabled, on an active object, and not about to be destroyed.
  bool participates() const;
  // The world-space axis-aligned box around the collider.
  Bounds bounds() const;
  // The collider's own rigid body or the nearest one among its parents; nullptr when none. Kept
  // until the hierarchy above moves, a component comes or goes on the way up to the body, or the
  // one found is being destroyed.
  Rigidbody* attachedRigidbody() const;
  // A ray against this collider alone, whatever its layer or trigger flag.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  // The collider placed in the world, from its fields and its object's transform.
  virtual shapes::Shape WorldShape() const = 0;

  // Brings the kept world shape and its box up to date, remaking them only when the transform
  // chain or the shape's fields changed since; true when they differ from what they were.
  bool Place();
  const shapes::Shape& placedShape() const { return placed_; }
  Vector3 placedMin() const { return placedMin_; }
  Vector3 placedMax() const { return placedMax_; }

  // Every collider in creation order, keyed by instance id; physics walks them in this order.
  static const std::map<int, Collider*>& All();

  // Leaving the physics world ends the collider's contacts at once, with their exit calls.
  void OnDisable() override;

 protected:
  using ShapeFields = std::array<float, 8>;
  // The fields the world shape is made from besides the transform; false when the shape cannot
  // be kept between steps (it depends on more than these).
  virtual bool GetShapeFields(ShapeFields&) const { return false; }

 private:
  shapes::Shape placed_;
  Vector3 placedMin_, placedMax_;
  ShapeFields placedFields_{};
  uint64_t placedStamp_ = 0;
  bool hasPlaced_ = false;
  mutable Rigidbody* body_ = nullptr;
  mutable uint64_t bodyStamp_ = 0, bodySetVersion_ = 0;
  mutable bool bodyKnown_ = false;
  mutable Ref<Rigidbody> bodyRef_;
  // The transforms from this collider's up to the body's (or the root's when none), each with the
  // instance id of its object's last component; length -1: too deep to keep.
  mutable std::array<const Transform*, 6> bodyChain_{};
  mutable std::array<int, 6> bodyChainLast_{};
  mutable int bodyChainLength_ = -1;
  bool BodyStillHolds() const;
  static int LastComponentId(const Transform* t);
};

}  // namespace engine
