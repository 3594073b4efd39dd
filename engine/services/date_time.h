#pragma once
// Dates, times and durations counted in 100-nanosecond ticks from 0001-01-01 00:00:00 (proleptic
// Gregorian calendar), with en-US text forms: "12/23/2010 11:55:01 AM".
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  static constexpr TimeSpan Zero() { return TimeSpan(); }
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  // These round to the nearest whole millisecond, halves away from zero, as the game's runtime did;
  // NaN gives zero and values out of range are clamped.
  static TimeSpan FromMilliseconds(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromDays(double value);

  constexpr int64_t Ticks() const { return ticks_; }
  // Parts of the span; each carries the span's sign.
  constexpr int Days() const { return int(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return int(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const { return int(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const { return int(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return int(ticks_ / TicksPerMillisecond % 1000); }
  constexpr double TotalDays() const { return double(ticks_) / double(TicksPerDay); }
  constexpr double TotalHours() const { return double(ticks_) / double(TicksPerHour); }
  constexpr double TotalMinutes() const { return double(ticks_) / double(TicksPerMinute); }
  constexpr double TotalSeconds() const { return double(ticks_) / double(TicksPerSecond); }
  constexpr double TotalMilliseconds() const { return double(ticks_) / double(TicksPerMillisecond); }

  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // "[-][d.]hh:mm:ss[.fffffff]", e.g. "1.02:03:04" or "00:00:01.5000000".
  std::string ToString() const;

 private:
  int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;
  // Ticks outside 0001-01-01 to 9999-12-31 are clamped to that range.
  constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), kind_(kind) {}
  // A calendar date; an impossible one (month 13, February 30) logs a warning and gives MinValue.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  // The same, reporting an impossible date as no value.
  static std::optional<DateTime> Create(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                        int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
  static constexpr DateTime UnixEpoch() { return DateTime(621'355'968'000'000'000, DateTimeKind::Utc); }
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  constexpr DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return int(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return int(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return int(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return int(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  // 0 is Sunday, 6 is Saturday.
  int DayOfWeek() const { return int((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  // Results beyond the calendar's range are clamped to MinValue / MaxValue.
  DateTime Add(TimeSpan span) const;
  DateTime AddTicks(int64_t ticks) const { return Add(TimeSpan(ticks)); }
  // Fractions are rounded to whole milliseconds, as TimeSpan::From... does.
  DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
  DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
  DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
  DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
  DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Add(-span); }
  // The kind plays no part in differences or comparisons; only the ticks count.
  constexpr TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  constexpr auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

  // Unix time. The ticks are taken as they stand: a Local time is not converted to UTC first.
  // Fractions of a unit are dropped toward the earlier time.
  static DateTime FromUnixSeconds(int64_t seconds);
  static DateTime FromUnixMilliseconds(int64_t milliseconds);
  int64_t ToUnixSeconds() const;
  int64_t ToUnixMilliseconds() const;

  // General en-US text "M/d/yyyy h:mm:ss tt": "12/23/2010 11:55:01 AM", "1/1/0001 12:00:00 AM".
  std::string ToString() const;
  // Custom format: yyyy yy y, MMMM MMM MM M, dddd ddd dd d, HH H, hh h, mm m, ss s, f..fffffff, tt t;
  // 'quoted' text and \x are literal, every other character is copied. A single letter is an en-US
  // standard form: d, D, f, F, g, G, t, T, s, u, M, y (an unknown one logs a warning and means G).
  std::string ToString(std::string_view format) const;

  // Reads text written in `format` (same letters as ToString; "MM", "dd", "HH" want two digits, "M",
  // "d", "H" one or two). A missing year is this year; a missing date is today. No value on any mismatch.
  static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);
  // Reads the en-US general forms "12/23/2010 11:55:01 AM" (seconds optional), "12/23/2010 23:55:01",
  // "12/23/2010", and "2010-12-23 23:55:01" / "2010-12-23T23:55:01" / "2010-12-23". Seconds may carry
  // a fraction of one to seven digits, as a server's clock may write them ("11:55:01.123 AM").
  // Blanks around the text are ignored. The kind is Unspecified.
  static std::optional<DateTime> Parse(std::string_view text);

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
