/*
 * Does all its work once in Start and keeps no result of its own.
 */
#include "game/combat/scenery/vegetation_randomizer.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/render/effect_random.h"

namespace game {

void VegetationRandomizer::Fields(engine::FieldList<VegetationRandomizer>& f) {
  REDOUBT_FIELD(f, minScale);
  REDOUBT_FIELD(f, maxScale);
}

void VegetationRandomizer::Start() {
  // Scaling by 100 around the rounding keeps two decimals: a draw of 0.8374 becomes 84 and then
  // 0.84.
  const float s = std::round(engine::EffectRandom::Range(minScale, maxScale) * 100) / 100;
  transform()->SetLocalScale({s, s, s});
  transform()->Rotate({0, std::round(engine::EffectRandom::Range(0.0f, 360.0f)), 0});
  // Passes the component, not its game object, so the plant stays.
  engine::Destroy(this);
}

REDOUBT_COMPONENT(VegetationRandomizer)

}  // namespace game
