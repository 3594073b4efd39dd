#pragma once
// How a material looks to this renderer: a colour, an emission, an optional texture, and whether
// it is lit, blended or additive. Shader names are read loosely ("Unlit/...", "Particles/Additive",
// "Transparent", "Fade").
#include <string>

#include "app/desktop/unlit_batch.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Material;
}

namespace app::desktop {

struct MaterialLook {
  // "_Color" times "_TintColor" (when set), alpha included.
  engine::Color color = engine::Color::white();
  // "_EmissionColor" times "_EmissionStrength" (when set).
  engine::Vector3 emission;
  std::string texture;  // "_MainTex"
  engine::Vector2 textureOffset;
  bool lit = true;
  bool transparent = false;
  BlendMode blend = BlendMode::Alpha;
};

// A null material looks like the default one: white, lit, opaque.
MaterialLook LookOf(const engine::Material* material);

}  // namespace app::desktop
