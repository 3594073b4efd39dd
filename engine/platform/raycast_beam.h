#pragma once
// A beam that feels what it touches: every frame while its object is active, a ray runs from the
// object along its forward for `length` units, against every layer but those named in
// ignoreLayers and never against triggers. When the first collider hit belongs to a rigid body
// (its own or a parent's), the body's object goes to `owner`, which must implement
// BeamHitListener (any other owner, or none, hears nothing). The LineRenderer on the same object,
// in its local space, is cut to end at the hit point, or drawn at full length when nothing is
// hit; so the beam looks as far as it reaches, headless or drawn. A length that is not positive
// or not finite is refused when the beam wakes (logged; the default is kept), and a layer name
// the project does not know is reported then (the ray cannot pass what it cannot name).
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class GameObject;

class BeamHitListener {
 public:
  virtual ~BeamHitListener() = default;
  // The object of the rigid body that the beam's ray hit first this frame.
  virtual void OnBeamHit(GameObject& hit) = 0;
};

class RaycastBeam : public Component {
 public:
  float length = 12;
  std::vector<std::string> ignoreLayers;
  Ref<Component> owner;

  static void Fields(FieldList<RaycastBeam>& f);

  // This frame's first hit, if the ray hit anything.
  const RaycastHit* lastHit() const { return hitSomething_ ? &lastHit_ : nullptr; }
  // The layers the ray sees.
  int RayMask() const;

  void Awake() override;
  void Update() override;

 private:
  void ShowReach(float reach);

  RaycastHit lastHit_;
  bool hitSomething_ = false;
};

}  // namespace engine
