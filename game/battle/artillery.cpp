#include "game/battle/artillery.h"

#include "engine/object/type_registry.h"

namespace game {

REDOUBT_COMPONENT(Artillery)

engine::Json Artillery::Serialize() const { return section_.Value(); }

void Artillery::Deserialize(const engine::Json& section) { section_.Keep(section); }

}  // namespace game
