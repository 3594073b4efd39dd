/*
 * Carries the mine's save section through without looking into it: Deserialize keeps it, Serialize
 * hands it back, and titMineStorageCapacity is registered as a field.
 */
#include "game/core/titanium_mine_script.h"

#include "engine/object/type_registry.h"

namespace game {

REDOUBT_COMPONENT(TitaniumMineScript)

void TitaniumMineScript::Fields(engine::FieldList<TitaniumMineScript>& f) { REDOUBT_FIELD(f, titMineStorageCapacity); }

engine::Json TitaniumMineScript::Serialize() const { return section_.Value(); }

void TitaniumMineScript::Deserialize(const engine::Json& section) { section_.Keep(section); }

}  // namespace game
