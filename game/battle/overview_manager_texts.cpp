// The overview's chance and time texts. Apart from the panel's code: the engine's number
// formatting (namespace engine::Text) cannot be seen beside the label class engine::Text.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/services/text_format.h"
#include "game/battle/overview_manager.h"
#include "game/core/ui/convert_seconds_to_string.h"

namespace game {

std::string OverviewManager::TerritoryChanceText(float keepTerritoryPercentage) {
  return engine::Text::FormatFixed(100.0f - keepTerritoryPercentage * 100.0f) + "%";
}

std::string OverviewManager::AttackChanceText(float attckPercentage) {
  // The product stays single precision, as the chance is: 0.12345 gives 1234.5, which rounds to
  // the even 1234.
  const float scaled = attckPercentage * 10000.0f;
  return engine::Text::FormatGeneral(std::nearbyint(double(scaled)) / 100.0) + "%";
}

std::string OverviewManager::TimeToCheckText(float interval, float timer, int passedChecks) {
  const double seconds = std::ceil(double(interval) - double(timer) + double(interval) * double(passedChecks));
  if (!std::isfinite(seconds)) return "";
  const double shown = std::fmin(std::fmax(seconds, 0.0), double(std::numeric_limits<int32_t>::max()));
  return ConvertSecondsToString::SecToString(int32_t(shown));
}

}  // namespace game
