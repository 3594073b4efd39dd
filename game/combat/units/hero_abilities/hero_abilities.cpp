#include "game/combat/units/hero_abilities/hero_abilities.h"

#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "game/combat/towers/tower.h"

namespace game {

REDOUBT_COMPONENT(HeroAbilities)

void HeroAbilities::Fields(engine::FieldList<HeroAbilities>& f) {
  REDOUBT_FIELD(f, shotSpawn);
  REDOUBT_FIELD(f, projectile);
}

void HeroAbilities::ClassicShot(Tower* tower, int damage) {
  (void)tower;
  (void)damage;
}

}  // namespace game
