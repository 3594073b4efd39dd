/*
 * Saving and loading both go through section_: Deserialize hands it the loaded JSON, Serialize
 * returns its value.
 */
#include "game/battle/healing_level.h"

#include "engine/object/type_registry.h"

namespace game {

REDOUBT_COMPONENT(HealingLevel)

engine::Json HealingLevel::Serialize() const { return section_.Value(); }

void HealingLevel::Deserialize(const engine::Json& section) { section_.Keep(section); }

}  // namespace game
