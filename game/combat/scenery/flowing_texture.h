#pragma once
// A texture that flows (a river's surface): when it starts it takes its material's "_MainTex"
// offset, and every frame the offset moves by animRateAlbedo × frame time ÷ 100.
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Material;
}

namespace game {

class FlowingTexture : public engine::Component {
 public:
  engine::Vector2 animRateAlbedo;
  engine::Vector2 uvOffsetAlbedo;
  engine::Material* selfMaterial = nullptr;  // its renderer's own material; none without a renderer

  static void Fields(engine::FieldList<FlowingTexture>& f);
  void Start() override;
  void Update() override;
};

}  // namespace game
