/*
 * Exposes the capacity table and the recorder as fields, and hands its game object to the recorder
 * on destruction, if one is set.
 */
#include "game/core/producers/gold_stock_script.h"

#include "engine/object/type_registry.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

REDOUBT_COMPONENT(GoldStockScript)

void GoldStockScript::Fields(engine::FieldList<GoldStockScript>& f) {
  REDOUBT_FIELD(f, coinsCapacityIncreamentByLvl);
  REDOUBT_FIELD(f, replayLog);
}

void GoldStockScript::OnDestroy() {
  if (replayLog) replayLog->ObjectDestroyed(gameObject());
}

}  // namespace game
