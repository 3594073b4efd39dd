#pragma once
// The campaign map the online steps work on: the one the save manager holds, else the scene's own.

#include "engine/object/component_cast.h"
#include "game/core/home/save_load_manager.h"
#include "game/map/territory_script.h"

namespace game {

inline TerritoryScript* ShownMap(const SaveLoadManager& manager) {
  if (manager.territoryScript) return engine::ComponentCast<TerritoryScript>(manager.territoryScript.get());
  return TerritoryScript::InScene();
}

}  // namespace game
