/*
 * Scrolls a material's texture by adding to a stored offset and writing it back every frame;
 * without a material, Update does nothing.
 */
#include "game/combat/scenery/flowing_texture.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"

namespace game {

void FlowingTexture::Fields(engine::FieldList<FlowingTexture>& f) { REDOUBT_FIELD(f, animRateAlbedo); }

void FlowingTexture::Start() {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  selfMaterial = renderer ? renderer->material() : nullptr;
  if (selfMaterial) uvOffsetAlbedo = selfMaterial->mainTextureOffset();
}

void FlowingTexture::Update() {
  if (!selfMaterial) return;
  // Scaling by frame time keeps the flow independent of frame rate: a rate of 5 over 0.02 seconds
  // adds 0.001.
  uvOffsetAlbedo = uvOffsetAlbedo + animRateAlbedo * (engine::Time::deltaTime() / 100);
  selfMaterial->SetMainTextureOffset(uvOffsetAlbedo);
}

REDOUBT_COMPONENT(FlowingTexture)

}  // namespace game
