#pragma once
// A particle effect put on a target object: the particle systems on this object and its children
// emit over the target's mesh surfaces (every mesh filter on the target and below it, this effect's
// own excluded) instead of from their shapes, at the surfaces' world places at each emission, so
// new particles follow the target as it moves (SurfacePoints).
//
// Apply(target) re-applies the effect: its systems restart over the new target's meshes, and
// particles already out live on where they are. A target without meshes (or none) is logged once
// per Apply and the effect then emits nothing until it is applied again.
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/surface_points.h"

#include <memory>

namespace engine {

class GameObject;

class MeshParticleEffect : public Component {
 public:
  void Apply(GameObject* target);
  // Stops emitting; particles in flight live out their lifetime.
  void Stop();
  bool isEmitting() const;
  // Live particles of all the effect's systems.
  int particleCount() const;
  GameObject* target() const { return target_.get(); }

 private:
  Ref<GameObject> target_;
  std::shared_ptr<SurfacePoints> surfaces_;
};

}  // namespace engine
