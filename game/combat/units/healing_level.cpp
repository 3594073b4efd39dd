/*
 * Turns the stored healing level into table values and carries it through the save data. Both
 * getters share one clamped look-up, so a loaded level need not fit the tables; Deserialize limits
 * it only to the range of an int.
 */
#include "game/combat/units/healing_level.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/type_registry.h"
#include "engine/services/json.h"
#include "engine/services/log.h"

namespace game {

REDOUBT_COMPONENT(HealingLevel)

void HealingLevel::Fields(engine::FieldList<HealingLevel>& f) {
  REDOUBT_FIELD(f, healingLevel);
  REDOUBT_FIELD(f, healingPowerByLvl);
  REDOUBT_FIELD(f, healingAmountByLvl);
  REDOUBT_FIELD(f, unitSizeByLevel);
  REDOUBT_FIELD(f, priceByLevel);
  REDOUBT_FIELD(f, produceTimeByLevel);
}

namespace {

// With four entries, level 9 reads index 3 and level -2 reads index 0.
int AtLevel(const std::vector<int>& table, int level) {
  return table.empty() ? 0 : table[size_t(std::clamp(level, 0, int(table.size()) - 1))];
}

}  // namespace

int HealingLevel::PowerPerUnit() const { return AtLevel(healingPowerByLvl, healingLevel); }
int HealingLevel::HealSlice() const { return AtLevel(healingAmountByLvl, healingLevel); }

engine::Json HealingLevel::Serialize() const { return {{"HealingLevel", healingLevel}}; }

void HealingLevel::Deserialize(const engine::Json& section) {
  auto it = section.find("HealingLevel");
  if (it == section.end() || !it->is_number()) {
    engine::LogException(engine::GameError("hL2vPq8sNd - The HealingLevel section has no usable level; it stays " +
                                           std::to_string(healingLevel) + "."));
    return;
  }
  // The current level is the fallback for a number that cannot be converted. Clamping before the
  // cast turns 3000000000 into the largest int instead of a wrapped value.
  healingLevel = int(std::clamp<int64_t>(engine::JsonToInt64(*it, healingLevel), INT32_MIN, INT32_MAX));
}

}  // namespace game
