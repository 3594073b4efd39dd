/*
 * Registers the building's scene fields and, on destruction, passes its game object to the battle
 * recorder; without a recorder nothing is reported.
 */
#include "game/core/producers/titanium_stock_script.h"

#include "engine/object/type_registry.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

REDOUBT_COMPONENT(TitaniumStockScript)

void TitaniumStockScript::Fields(engine::FieldList<TitaniumStockScript>& f) {
  REDOUBT_FIELD(f, titaniumCapacityIncreamentByLvl);
  REDOUBT_FIELD(f, replayLog);
}

void TitaniumStockScript::OnDestroy() {
  if (replayLog) replayLog->ObjectDestroyed(gameObject());
}

}  // namespace game
