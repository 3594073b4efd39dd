#pragma once
// The Energy Booster's flowing liquid: every frame its material's "_MainTex" offset is
// (1, t × scrollSpeed), t being the game time since start, negated with upDirection.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Renderer;
}

namespace game {

class EnBoosterLiquidAnim : public engine::Component {
 public:
  float scrollSpeed = 0.3f;
  bool upDirection = false;
  engine::Ref<engine::Renderer> rend;  // its own renderer when not set

  static void Fields(engine::FieldList<EnBoosterLiquidAnim>& f);
  void Start() override;
  void Update() override;
};

}  // namespace game
