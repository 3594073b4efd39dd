/*
 * Carries the troop factory's save section through unchanged, from Deserialize to the next
 * Serialize.
 */
#include "game/base/troop_factory.h"

#include "engine/object/type_registry.h"

namespace game {

REDOUBT_COMPONENT(TroopFactory)

engine::Json TroopFactory::Serialize() const { return section_.Value(); }

void TroopFactory::Deserialize(const engine::Json& section) { section_.Keep(section); }

}  // namespace game
