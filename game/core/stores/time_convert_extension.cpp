/*
 * Converts between times and counts of milliseconds or seconds, all measured from startDate. The
 * current seconds are cut from milliseconds that are already whole, so 1999 ms gives 1 s.
 */
#include "game/core/stores/time_convert_extension.h"

#include "engine/services/clock.h"

namespace game {

engine::DateTime TimeConvertExtension::MillisecondToUtcTime(double doubleVal) {
  return startDate.AddMilliseconds(doubleVal);
}

double TimeConvertExtension::UtcDateTimeToMillisecond(engine::DateTime dateTime) {
  return (dateTime - startDate).TotalMilliseconds();
}

int64_t TimeConvertExtension::CurrentUTCTimeToMillisecond() {
  // Whole ticks divide exactly; integer division cuts toward zero.
  return (engine::Clock::UtcNow() - startDate).Ticks() / engine::TimeSpan::TicksPerMillisecond;
}

int64_t TimeConvertExtension::CurrentUTCTimeToSecond() { return CurrentUTCTimeToMillisecond() / 1000; }

}  // namespace game
