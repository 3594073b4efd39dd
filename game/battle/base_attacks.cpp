#include "game/battle/base_attacks.h"

#include "engine/object/type_registry.h"

namespace game {

REDOUBT_COMPONENT(BaseAttacks)

void BaseAttacks::Fields(engine::FieldList<BaseAttacks>& f) { REDOUBT_FIELD(f, underAttack); }

}  // namespace game
