#pragma once
// The Mine's slow glow: at start it takes its renderer's own material and draws randomSpeed
// uniformly in [minSpeed, maxSpeed]; every frame the material's "_EmissionColor" is white times
// lerp(floor, ceiling, pingpong(randomSpeed × game time, 1)), taken from linear to gamma space.
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

class MineEmission : public engine::Component {
 public:
  float floor = 0.1f;
  float ceiling = 3;
  float minSpeed = 0.8f;
  float maxSpeed = 1;
  float randomSpeed = 0;
  engine::Ref<engine::Renderer> myRenderer;
  engine::Material* mat = nullptr;  // myRenderer's own instance, taken anew each frame
  engine::Color newCol;
  engine::Color baseColor;

  static void Fields(engine::FieldList<MineEmission>& f);

  void Start() override;
  void Update() override;
};

}  // namespace game
