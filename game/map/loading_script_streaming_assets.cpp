// The start-up's upkeep of the player's enemy base copies: copies whose tower or grid version is
// older than this build requires are replaced by the shipped files before the home scene loads.
//
// Not built yet: the copies are left as they are.
#include "engine/services/log.h"
#include "game/core/loading_script.h"

namespace game {

void LoadingScript::ControlStreamingAssetsVersions() {
  engine::Log("LoadingScript.ControlStreamingAssetsVersions: the upkeep of the enemy base copies is not built yet.");
}

}  // namespace game
