#include "game/core/teleport_manager.h"

#include "engine/object/type_registry.h"

namespace game {

REDOUBT_COMPONENT(TeleportManager)

void TeleportManager::Fields(engine::FieldList<TeleportManager>& f) { REDOUBT_FIELD(f, teleportStorageCapacity); }

engine::Json TeleportManager::Serialize() const { return section_.Value(); }

void TeleportManager::Deserialize(const engine::Json& section) { section_.Keep(section); }

}  // namespace game
