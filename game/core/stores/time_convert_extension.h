#pragma once
// Unix time: milliseconds and seconds since 1970-01-01 00:00:00 UTC.
#include <cstdint>

#include "engine/services/date_time.h"

namespace game {

class TimeConvertExtension {
 public:
  static constexpr engine::DateTime startDate = engine::DateTime::UnixEpoch();

  // startDate plus the milliseconds (rounded to whole milliseconds); a UTC time.
  static engine::DateTime MillisecondToUtcTime(double doubleVal);
  // Milliseconds from startDate to the time's ticks as they stand: a local time is not converted.
  static double UtcDateTimeToMillisecond(engine::DateTime dateTime);
  // Milliseconds / seconds from startDate to the device clock's UTC time, cut toward zero.
  static int64_t CurrentUTCTimeToMillisecond();
  static int64_t CurrentUTCTimeToSecond();
};

}  // namespace game
