/*
 * Keeps the Teleport's save section whole for Serialize to hand back, and takes the coin count out
 * of it.
 */
#include "game/core/teleport_manager.h"

#include <cmath>

#include "engine/object/type_registry.h"

namespace game {

REDOUBT_COMPONENT(TeleportManager)

void TeleportManager::Fields(engine::FieldList<TeleportManager>& f) { REDOUBT_FIELD(f, teleportStorageCapacity); }

engine::Json TeleportManager::Serialize() const { return section_.Value(); }

void TeleportManager::Deserialize(const engine::Json& section) {
  // Kept before the type check, so even a section that is not an object is handed back by
  // Serialize.
  section_.Keep(section);
  if (!section.is_object()) return;
  const auto held = section.find("TeleportHoldCoins");
  if (held != section.end() && held->is_number())
    currentCoins = std::nearbyint(held->get<float>());  // read as a whole number, halves to even
}

}  // namespace game
