/*
 * Reports its object's destruction to the recorder it holds; while replayLog is null, the
 * destruction passes without a report.
 */
#include "game/multiplayer/titanium_mine_replay.h"

#include "engine/object/type_registry.h"
#include "game/multiplayer/replay_log.h"

namespace game {

void TitaniumMineReplay::Fields(engine::FieldList<TitaniumMineReplay>& f) { REDOUBT_FIELD(f, replayLog); }

void TitaniumMineReplay::OnDestroy() {
  if (replayLog) replayLog->ObjectDestroyed(gameObject());
}

REDOUBT_COMPONENT(TitaniumMineReplay)

}  // namespace game
