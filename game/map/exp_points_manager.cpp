#include "game/map/exp_points_manager.h"

#include <cstdint>

#include "engine/object/type_registry.h"
#include "engine/services/json.h"

namespace game {

REDOUBT_COMPONENT(ExpPointsManager)

engine::Json ExpPointsManager::Serialize() const { return section_.Value(); }

void ExpPointsManager::CalculateExpPoints(const engine::Json& savedSection) {
  section_.Keep(savedSection);
  const int64_t points = engine::JsonToInt64(savedSection.value("ExpPoints", engine::Json(0)), 0);
  expPoints = int(points < 0 ? 0 : points > INT32_MAX ? INT32_MAX : points);
}

}  // namespace game
