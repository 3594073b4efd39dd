#include "game/battle/artillery.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/object/type_registry.h"
#include "engine/services/json.h"
#include "engine/services/log.h"

namespace game {

REDOUBT_COMPONENT(Artillery)

void Artillery::Fields(engine::FieldList<Artillery>& f) {
  REDOUBT_FIELD(f, artilleryBombLevel);
  REDOUBT_FIELD(f, damageByLevel);
  REDOUBT_FIELD(f, unitSizeByLevel);
  REDOUBT_FIELD(f, priceByLevel);
  REDOUBT_FIELD(f, produceTimeByLevel);
  REDOUBT_FIELD(f, artilleryBomb);
  REDOUBT_FIELD(f, artilleryMarker);
  REDOUBT_FIELD(f, shootAngle);
}

engine::Json Artillery::Serialize() const { return {{"ArtilleryBombLevel", artilleryBombLevel}}; }

void Artillery::Deserialize(const engine::Json& section) {
  auto it = section.find("ArtilleryBombLevel");
  if (it == section.end() || !it->is_number()) {
    engine::LogException(
        engine::GameError("Qm4TzaW7rB - The ArtilleryBombLevel section has no usable level; it stays " +
                          std::to_string(artilleryBombLevel) + "."));
    return;
  }
  artilleryBombLevel = int(std::clamp<int64_t>(engine::JsonToInt64(*it, artilleryBombLevel), INT32_MIN, INT32_MAX));
}

}  // namespace game
