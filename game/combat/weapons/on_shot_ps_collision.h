#pragma once
// The hit effects of a projectile. When the shot is made, its muzzle flash (flash) appears at the
// shot facing its forward and goes after its particle system's duration (the system on the flash
// object, else on its first child); a shot carrying this component also goes 5 s after it was made.
// ParticleCollision is the hit: the hit effect (hit) appears at point + normal × hitOffset, turned
// by the shot's rotation and 180° about the vertical (useFirePointRotation), else by the Euler
// angles rotationOffset when they are not zero, else to look along the normal, and goes after its
// duration; the Detached objects leave the shot to finish on their own; the shot is destroyed.
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"

namespace engine {
class GameObject;
}

namespace game {

class OnShotPsCollision : public engine::Component {
 public:
  float hitOffset = 0.1f;
  bool useFirePointRotation = false;
  engine::Vector3 rotationOffset;  // Euler angles, degrees
  engine::TemplateRef hit;
  engine::TemplateRef flash;
  std::vector<engine::Ref<engine::GameObject>> Detached;

  static void Fields(engine::FieldList<OnShotPsCollision>& f);

  // The hit at a contact point with the normal pointing away from what was hit.
  void ParticleCollision(engine::Vector3 point, engine::Vector3 normal);

  void Start() override;
};

}  // namespace game
