#pragma once
// The ripple on a Shield Generator's dome where the player taps it. On the frame the primary
// pointer is pressed, a ray from the main camera through the pointer must first meet something
// that is not a building (a collider whose object is tagged neither "Defense" nor "Teleport");
// then the same ray, up to 1000 units against the layer "Shield Raycast" with triggers, finds the
// dome, and cps moves to that point and emits one particle. A tap on a tower never ripples, even
// with a dome behind it.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class EmitHitWaveRaycast : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> cps;

  static void Fields(engine::FieldList<EmitHitWaveRaycast>& f);
  void Update() override;
};

}  // namespace game
