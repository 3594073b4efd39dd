// The recorder's registration and scene fields.
#include "game/multiplayer/replay_log.h"

#include <nlohmann/json.hpp>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "game/combat/units/artillery_level.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/ui/fade_script.h"

namespace game {

// Scene data places the recorder (the home scene has one on "ReplayLogManager").
REDOUBT_COMPONENT(ReplayLog)

ReplayLog::ReplayLog() = default;
ReplayLog::~ReplayLog() = default;

void ReplayLog::Fields(engine::FieldList<ReplayLog>& f) {
  REDOUBT_FIELD(f, artillery);
  REDOUBT_FIELD(f, saveLoadManager);
  REDOUBT_FIELD(f, fadeScript);
  REDOUBT_FIELD(f, noAttackHistory);
  REDOUBT_FIELD(f, noDefenseHistory);
  REDOUBT_FIELD(f, attackRows);
  REDOUBT_FIELD(f, defenseRows);
  REDOUBT_FIELD(f, winSprite);
  REDOUBT_FIELD(f, lossSprite);
}

void ReplayLog::Methods(engine::MethodList<ReplayLog>& m) { REDOUBT_METHOD(m, ApplyLogHistory); }

}  // namespace game
