#pragma once
// The "Map" save section, the campaign map's territory records in territory order:
//   {"territoryInfo": [{"name", "status", "enemy", "towers", "owned", "owner", "TGVersion"}, ...]}
// or {"territoryInfo": "Null"} when the home territory would be saved without its buildings; the
// record is then not written. The map writes the section; the home scene's load, the battle's
// set-up and the start-up's version upkeep read it, all through this record.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/services/json.h"

namespace game {

enum class TerritoryStatus { ForSale = 0, EnemyHeld = 1, Conquered = 2, Home = 3, TakenByPlayer = 4 };

namespace map_section {

inline constexpr const char* kName = "Map";
inline constexpr const char* kTGVersion = "TGVersion";

// One territory as saved. Texts are read as engine::JsonToText reads them (absent: empty).
struct Territory {
  std::string name;
  std::optional<int64_t> status;                // none when absent or not a whole number
  std::string enemy;                            // the enemy base's name, the stem of its file
  engine::Json towers = engine::Json::array();  // the player's tower records; empty unless a list
  bool owned = false;                           // held at least once; false unless saved as true
  std::string owner;
  std::optional<std::string> tgVersion;  // "base.towerVersion.gridVersion"; none when absent or null
};

// The entry (an object) as a record.
Territory Read(const engine::Json& entry);
// The record as its saved object, keys in the order above; an absent status or version is null.
engine::Json Write(const Territory& territory);

// The section of a whole saved record; nullptr when it is missing or not an object.
const engine::Json* In(const engine::Json& record);
// The section's list of territories; nullptr when it is not a list.
const engine::Json* Territories(const engine::Json& section);
engine::Json* Territories(engine::Json& section);
// Territory `index` of the section; none when the list has no object there.
std::optional<Territory> TerritoryAt(const engine::Json& section, int index);

// The section holding the list, and the marker section that withholds the record from saving.
engine::Json WithTerritories(engine::Json list);
engine::Json Withheld();
bool IsWithheld(const engine::Json& section);

}  // namespace map_section

}  // namespace game
