/*
 * Scrolls a texture by working its offset out from the game time, so no offset has to be kept
 * between frames.
 */
#include "game/combat/special/en_booster_liquid_anim.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"

namespace game {

void EnBoosterLiquidAnim::Fields(engine::FieldList<EnBoosterLiquidAnim>& f) {
  REDOUBT_FIELD(f, scrollSpeed);
  REDOUBT_FIELD(f, upDirection);
  REDOUBT_FIELD(f, rend);
}

void EnBoosterLiquidAnim::Start() {
  if (!rend) rend = GetComponent<engine::Renderer>();
}

void EnBoosterLiquidAnim::Update() {
  if (!rend) return;
  const float t = engine::Time::time() * scrollSpeed;
  // Two seconds in, at speed 0.3, the second coordinate is 0.6, or -0.6 with upDirection.
  rend->material()->SetMainTextureOffset({1, upDirection ? -t : t});
}

REDOUBT_COMPONENT(EnBoosterLiquidAnim)

}  // namespace game
