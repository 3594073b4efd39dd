// Finding the scene's recorder.
#include "game/multiplayer/replay_log.h"

#include "engine/object/found_once.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "game/combat/units/artillery_level.h"

namespace game {

// Scene data places the recorder (the home scene has one on "ReplayLogManager").
REDOUBT_COMPONENT(ReplayLog)

void ReplayLog::Fields(engine::FieldList<ReplayLog>& f) { REDOUBT_FIELD(f, artillery); }

ReplayLog* ReplayLog::InScene() {
  static engine::FoundOnce<ReplayLog> found;
  return found.Get([] { return engine::GameObject::FindObjectOfType<ReplayLog>(); });
}

}  // namespace game
