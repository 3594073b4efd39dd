/*
 * Splits a number of seconds into days, hours, minutes and seconds, then shows the largest unit
 * reached and the one below it.
 */
#include "game/core/ui/convert_seconds_to_string.h"

namespace game {

namespace {

constexpr int32_t kDay = 86400;
constexpr int32_t kHour = 3600;
constexpr int32_t kMinute = 60;

std::string TwoUnits(int32_t first, const char* firstUnit, int32_t second, const char* secondUnit) {
  std::string text = std::to_string(first) + firstUnit + " ";
  // Only the second unit can be left out: 7205 gives 2 hours and 0 minutes, so the text is "2H ".
  if (second != 0) text += std::to_string(second) + secondUnit;
  return text;
}

}  // namespace

std::string ConvertSecondsToString::SecToString(int32_t sec) {
  // Remainders are taken only above each unit, so a negative duration falls through to seconds.
  const int32_t days = sec / kDay;
  const int32_t r1 = sec < kDay ? sec : sec - days * kDay;
  const int32_t hours = r1 / kHour;
  const int32_t r2 = r1 < kHour ? r1 : r1 - hours * kHour;
  const int32_t minutes = r2 / kMinute;
  const int32_t seconds = r2 < kMinute ? r2 : r2 - minutes * kMinute;

  // Tested from the largest unit down, and smaller units are cut, not rounded: 90061 gives days 1,
  // r1 3661 and hours 1, shown as "1D 1H".
  if (sec >= kDay) return TwoUnits(days, "D", hours, "H");
  if (r1 >= kHour) return TwoUnits(hours, "H", minutes, "M");
  if (r2 >= kMinute) return TwoUnits(minutes, "M", seconds, "S");
  return std::to_string(seconds) + "S";
}

}  // namespace game
