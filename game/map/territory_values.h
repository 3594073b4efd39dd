#pragma once
// One territory of the campaign map, as the map keeps it (TerritoryScript.territoryInfo) and as
// the "Map" save section stores it.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/json.h"
#include "game/core/stores/map_section.h"

namespace game {

struct Values {
  int Status = 0;                               // a TerritoryStatus value
  std::string Enemy;                            // the enemy base's name, the stem of its file
  engine::Json towers = engine::Json::array();  // the player's tower records there
  bool owned = false;                           // held at least once
  std::string owner;                            // "P" while no other player holds it
  std::string TGVersion;                        // "base.towerVersion.gridVersion", or "None"
};

}  // namespace game
