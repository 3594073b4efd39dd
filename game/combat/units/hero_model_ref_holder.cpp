/*
 * Registers the muzzle holder as an engine component and lists shotSpawn as its field.
 */
#include "game/combat/units/hero_model_ref_holder.h"

#include "engine/object/transform.h"
#include "engine/object/type_registry.h"

namespace game {

REDOUBT_COMPONENT(HeroModelRefHolder)

void HeroModelRefHolder::Fields(engine::FieldList<HeroModelRefHolder>& f) { REDOUBT_FIELD(f, shotSpawn); }

}  // namespace game
