#pragma once
// The device's wall clock (local and UTC date and time). Game code asks here instead of the system
// so that tests and the headless runner can pin the time, step it forward and pick the time zone.
#include "engine/services/date_time.h"

namespace engine {

class Clock {
 public:
  // Local time (kind Local) and UTC time (kind Utc).
  static DateTime Now();
  static DateTime UtcNow();

  // Fixed mode: time stands still at `localNow` until advanced; the local zone is a fixed offset from
  // UTC (0 unless SetUtcOffset says otherwise). A Utc-kind argument is taken as the UTC time instead.
  static void SetFixed(DateTime localNow);
  // Offset of local time from UTC in fixed mode; the local time already set stays as it is.
  static void SetUtcOffset(TimeSpan offset);
  // Moves the clock forward (or back, for negative seconds), in either mode, to the tick.
  static void Advance(double seconds);
  // System mode (the default): the system clock and the process's time zone (TZ), with no advance.
  static void UseSystem();
  static bool IsFixed();

  // Offset of local time from UTC at the current time.
  static TimeSpan UtcOffset();
  // A Local time is returned as it is by ToLocal; Utc and Unspecified times are taken as UTC.
  static DateTime ToLocal(DateTime time);
  // A Utc time is returned as it is by ToUtc; Local and Unspecified times are taken as local.
  static DateTime ToUtc(DateTime time);
};

}  // namespace engine
