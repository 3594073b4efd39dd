/*
 * Reduces an engine material to the few values the renderer draws with. Colours and texture come
 * from its properties, while lighting and blending are inferred from words in the shader's name.
 */
#include "app/desktop/material_look.h"

#include "engine/render/material.h"

namespace app::desktop {

MaterialLook LookOf(const engine::Material* m) {
  MaterialLook look;
  if (!m) return look;
  look.color = m->color();
  if (m->HasProperty("_TintColor")) look.color = look.color * m->GetColor("_TintColor");
  if (m->HasProperty("_EmissionColor")) {
    engine::Color e = m->GetColor("_EmissionColor");
    float strength = m->HasProperty("_EmissionStrength") ? m->GetFloat("_EmissionStrength") : 1.0f;
    look.emission = engine::Vector3(e.r, e.g, e.b) * strength;
  }
  look.texture = m->GetTexture("_MainTex");
  look.textureOffset = m->mainTextureOffset();
  const std::string& shader = m->shader();
  // A case-sensitive search anywhere in the name.
  auto has = [&](const char* word) { return shader.find(word) != std::string::npos; };
  look.lit = !(has("Unlit") || has("Particles"));
  look.blend = has("Additive") ? BlendMode::Additive : BlendMode::Alpha;
  // Alpha from 0.999 up counts as opaque, which absorbs rounding in the product above. Additive
  // materials are transparent whatever their alpha.
  look.transparent = look.color.a < 0.999f || has("Transparent") || has("Fade") || has("Particles") ||
                     look.blend == BlendMode::Additive;
  return look;
}

}  // namespace app::desktop
