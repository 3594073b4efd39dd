#pragma once
// The "TroopFactory" save section, the troop factory's production and transport:
//   {"queueTroops", "readyTroops", "outTroops": lists of troop kind numbers (TROOP_TYPES),
//    "inProgressTroopLeftTime": seconds, "currentDate": UTC seconds when written,
//    "maxFactoryCapacity", "maxLoadCapacity": places, "TroopBeingUpgraded": the troop upgrade's kind, 0 none}
// The troop factory writes it and reads it; the attack controller reads the loaded troops
// ("outTroops"); the save's order names it by kName. All go through this record.
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/services/json.h"

namespace game::troop_factory_section {

inline constexpr const char* kName = "TroopFactory";

// The section as saved. Each reader judges the kinds in a list itself, so a list keeps its
// elements as they were saved.
struct Record {
  std::optional<engine::Json> queueTroops, readyTroops, outTroops;  // none when missing or not a list
  // None when missing or not a number.
  std::optional<double> inProgressTroopLeftTime, currentDate, maxFactoryCapacity, maxLoadCapacity, troopBeingUpgraded;
};

Record Read(const engine::Json& section);
// The section, keys in the order above: the time left and the capacities as real numbers, the date
// and the kind being upgraded as whole numbers; an absent value is null.
engine::Json Write(const Record& record);

}  // namespace game::troop_factory_section
