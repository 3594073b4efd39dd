/*
 * Does the calendar arithmetic, formatting and parsing for dates and time spans. A date is a count
 * of ticks from the start of year 1, and its parts are worked out from that count on request.
 * Writing and reading share one path: ResolvePattern turns a format into a custom pattern and
 * NextToken cuts it into tokens. FormatToken then prints each token, or ReadToken consumes
 * matching text into Fields. ReadInForm turns those fields into a date, asking Clock for today
 * when parts are missing.
 */
#include "engine/services/date_time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "engine/services/text_format.h"

namespace engine {
namespace {

// Gregorian cycles: 400 years hold 97 leap days (400 * 365 + 97), 100 years that end in a common
// century year hold 24, and 4 years hold 1.
constexpr int64_t kDaysPer400Years = 146'097;
constexpr int64_t kDaysPer100Years = 36'524;
constexpr int64_t kDaysPer4Years = 1'461;
constexpr int64_t kUnixEpochTicks = DateTime::UnixEpoch().Ticks();

// Days before the first of each month, for common and leap years.
constexpr std::array<std::array<int, 13>, 2> kDaysBeforeMonth{{
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
}};

constexpr std::array<const char*, 12> kMonthNames{"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
// Sunday comes first because the array is indexed by DayOfWeek().
constexpr std::array<const char*, 7> kDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};

struct CivilDate {
  int year, month, day;
};

// Peels off 400-, 100-, 4- and 1-year cycles from a day count where 0 is 1 January of year 1. Day
// 59 leaves every cycle at 0, so the year is 1; the month search stops at 3, and 59 - 59 + 1 gives
// 1 March.
CivilDate DateFromDays(int64_t days) {
  int64_t n400 = days / kDaysPer400Years;
  days %= kDaysPer400Years;
  // The last day of a 400-year cycle, 146,096, divides by 36,524 to exactly 4. The cap at 3 keeps
  // it in the fourth century as 31 December instead of starting a fifth.
  int64_t n100 = std::min<int64_t>(days / kDaysPer100Years, 3);
  days -= n100 * kDaysPer100Years;
  int64_t n4 = days / kDaysPer4Years;
  days -= n4 * kDaysPer4Years;
  // The same cap for the leap day that ends a 4-year cycle: day 1,460 / 365 is 4, but it is still
  // 31 December of the fourth year.
  int64_t n1 = std::min<int64_t>(days / 365, 3);
  days -= n1 * 365;
  int year = int(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
  const auto& before = kDaysBeforeMonth[DateTime::IsLeapYear(year) ? 1 : 0];
  // The search stays inside the table, since the day within the year is below the final entry of
  // 365 or 366.
  int month = 1;
  while (days >= before[month]) ++month;
  return {year, month, int(days - before[month - 1]) + 1};
}

// The inverse of DateFromDays. The divisions count the leap days in the years already complete:
// for 1 January 1970, 1969 * 365 + 492 - 19 + 4 = 719,162. The month indexes a table, so it must
// already be within 1 to 12.
int64_t DaysFromDate(int year, int month, int day) {
  int64_t y = year - 1;
  int64_t daysBeforeYear = y * 365 + y / 4 - y / 100 + y / 400;
  return daysBeforeYear + kDaysBeforeMonth[DateTime::IsLeapYear(year) ? 1 : 0][month - 1] + day - 1;
}

// Rounds to whole milliseconds, halves away from zero, and clamps to the span's range.
TimeSpan FromScaled(double value, double millisecondsPerUnit) {
  if (std::isnan(value)) return TimeSpan();
  double millis = value * millisecondsPerUnit;
  // The cast below cuts toward zero, so half a unit is added away from zero first: 2.5 becomes 3
  // and -2.5 becomes -3.
  millis += millis >= 0 ? 0.5 : -0.5;
  // Beyond this many milliseconds the multiplication into ticks would overflow int64_t, so the
  // limits are tested while the value is still a double.
  constexpr double kLimit = double(std::numeric_limits<int64_t>::max() / TimeSpan::TicksPerMillisecond);
  if (millis >= kLimit) return TimeSpan(std::numeric_limits<int64_t>::max());
  if (millis <= -kLimit) return TimeSpan(std::numeric_limits<int64_t>::min());
  return TimeSpan(int64_t(millis) * TimeSpan::TicksPerMillisecond);
}

// Plain division rounds toward zero; this rounds down, so that -1 / 10 gives -1 and not 0. Unix
// times before 1970 depend on it.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// ---- Custom formats, shared by writing and reading ----

// Expands a one-letter en-US standard format; empty when `format` is a custom one.
std::string_view StandardPattern(std::string_view format) {
  // Length alone decides: "d" is the standard short date, while "dd" and "%d" are custom formats.
  if (format.size() != 1) return {};
  switch (format[0]) {
    case 'd': return "M/d/yyyy";
    case 'D': return "dddd, MMMM d, yyyy";
    case 'f': return "dddd, MMMM d, yyyy h:mm tt";
    case 'F': return "dddd, MMMM d, yyyy h:mm:ss tt";
    case 'g': return "M/d/yyyy h:mm tt";
    case 'G': return "M/d/yyyy h:mm:ss tt";
    case 't': return "h:mm tt";
    case 'T': return "h:mm:ss tt";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'M':
    case 'm': return "MMMM d";
    case 'y':
    case 'Y': return "MMMM yyyy";
  }
  LogWarning("DateTime: unknown standard format \"" + std::string(format) + "\"; the general form is used.");
  return "M/d/yyyy h:mm:ss tt";
}

// The returned view may point into the caller's format, which has to outlive its use.
std::string_view ResolvePattern(std::string_view format) {
  if (format.empty()) return "M/d/yyyy h:mm:ss tt";
  std::string_view standard = StandardPattern(format);
  return standard.empty() ? format : standard;
}

bool IsSpecifier(char c) { return std::string_view("yMdHhmsft").find(c) != std::string_view::npos; }

// One piece of a custom format: a specifier letter repeated `count` times, or literal text.
struct Token {
  char letter = 0;  // 0 for literal text
  int count = 0;
  std::string literal;
};

// Splits the next token off the front of `format`.
Token NextToken(std::string_view& format) {
  // The format must not be empty, as its first character is read at once. Each branch removes at
  // least one character, so the callers' loops come to an end.
  Token token;
  char c = format.front();
  if (IsSpecifier(c)) {
    size_t n = 1;
    while (n < format.size() && format[n] == c) ++n;
    token.letter = c;
    token.count = int(n);
    format.remove_prefix(n);
  } else if (c == '\'' || c == '"') {
    size_t end = format.find(c, 1);
    // A quote that is never closed takes the rest of the format as literal text.
    if (end == std::string_view::npos) end = format.size();
    token.literal = std::string(format.substr(1, end - 1));
    format.remove_prefix(std::min(end + 1, format.size()));
  } else if (c == '\\' && format.size() > 1) {
    // The character after a backslash is taken literally, even a specifier letter. A backslash
    // that ends the format falls through to the last branch and stands for itself.
    token.literal = std::string(1, format[1]);
    format.remove_prefix(2);
  } else if (c == '%') {
    format.remove_prefix(1);  // "%d" marks a lone custom letter; the '%' itself prints nothing
  } else {
    token.literal = std::string(1, c);
    format.remove_prefix(1);
  }
  return token;
}

std::string Padded(int64_t value, int width) { return Text::FormatZeroPadded(value, width); }

// "MMM" and "ddd" write the first three letters of the name.
std::string Name(const char* name, bool abbreviated) {
  std::string text = name;
  return abbreviated ? text.substr(0, 3) : text;
}

std::string FormatToken(const Token& t, const DateTime& dt) {
  if (t.letter == 0) return t.literal;
  int n = t.count;
  switch (t.letter) {
    // For 2007, "yy" keeps only 2007 % 100 and pads it to 07; three or more letters use the full
    // year.
    case 'y': return n <= 2 ? Padded(dt.Year() % 100, n) : Padded(dt.Year(), n);
    case 'M': return n <= 2 ? Padded(dt.Month(), n) : Name(kMonthNames[dt.Month() - 1], n == 3);
    case 'd': return n <= 2 ? Padded(dt.Day(), n) : Name(kDayNames[dt.DayOfWeek()], n == 3);
    case 'H': return Padded(dt.Hour(), std::min(n, 2));
    // Hours 0 and 12 are both written as 12, and 13 becomes 1.
    case 'h': return Padded(dt.Hour() % 12 == 0 ? 12 : dt.Hour() % 12, std::min(n, 2));
    case 'm': return Padded(dt.Minute(), std::min(n, 2));
    case 's': return Padded(dt.Second(), std::min(n, 2));
    case 'f': {
      // Padding to all seven digits keeps the leading zeros before the cut. 500,000 ticks are
      // "0500000", so "ff" gives 05; extra digits are dropped, not rounded.
      std::string fraction = Padded(dt.Ticks() % TimeSpan::TicksPerSecond, 7);
      return fraction.substr(0, size_t(std::min(n, 7)));
    }
    case 't': return std::string(dt.Hour() < 12 ? "AM" : "PM").substr(0, n == 1 ? 1 : 2);
  }
  return {};
}

// ---- Reading ----

struct Fields {
  // -1 means the text gave no such part, which lets ReadInForm tell a missing part from one that
  // was read. Time parts simply default to zero.
  int year = -1, month = -1, day = -1;
  int hour = 0, minute = 0, second = 0;
  int64_t fractionTicks = 0;
  int pm = -1;  // -1 no designator, 0 AM, 1 PM
  bool hasTime12 = false;
  bool fractionAfterSeconds = false;  // the general reading: ".f" to ".fffffff" may follow the seconds
};

// Takes as many digits as it can, up to maxDigits. On failure the text is not advanced, though
// value may already have been overwritten.
bool ReadDigits(std::string_view& text, int minDigits, int maxDigits, int& value) {
  if (maxDigits > 9) return false;  // no field of a date needs more, and more would overflow
  int n = 0;
  value = 0;
  while (n < maxDigits && n < int(text.size()) && text[size_t(n)] >= '0' && text[size_t(n)] <= '9')
    value = value * 10 + (text[size_t(n++)] - '0');
  if (n < minDigits) return false;
  text.remove_prefix(size_t(n));
  return true;
}

// Changes ASCII letters only, so matching does not depend on the process's locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (Lower(text[i]) != Lower(word[i])) return false;
  return true;
}

// Matches one of the names (whole, or the first three letters); gives its index or -1.
template <size_t N>
int ReadName(std::string_view& text, const std::array<const char*, N>& names, bool abbreviated) {
  for (size_t i = 0; i < N; ++i) {
    std::string_view name = names[i];
    if (abbreviated) name = name.substr(0, 3);
    if (StartsWithNoCase(text, name)) {
      text.remove_prefix(name.size());
      return int(i);
    }
  }
  return -1;
}

// Fractional seconds of minDigits to maxDigits (at most 7) digits, as ticks.
bool ReadFraction(std::string_view& text, int minDigits, int maxDigits, Fields& f) {
  const size_t before = text.size();
  int value = 0;
  if (!ReadDigits(text, minDigits, maxDigits, value)) return false;
  f.fractionTicks = value;
  // Scales the digits read up to seven places: "25" is two digits, so 25 is multiplied by 10 five
  // times, giving 2,500,000 ticks, a quarter of a second.
  for (size_t i = before - text.size(); i < 7; ++i) f.fractionTicks *= 10;
  return true;
}

// A one-letter count means one or two digits; two or more means exactly two.
bool ReadTwoDigitField(std::string_view& text, int count, int& value) {
  return ReadDigits(text, count == 1 ? 1 : 2, 2, value);
}

// Consumes from the front of text what one token describes. False means the whole form does not
// match, and fields already stored are then to be thrown away.
bool ReadToken(std::string_view& text, const Token& t, Fields& f) {
  if (t.letter == 0) {
    // Literals must match exactly, including case, unlike names and AM/PM.
    if (text.substr(0, t.literal.size()) != t.literal) return false;
    text.remove_prefix(t.literal.size());
    return true;
  }
  int n = t.count;
  switch (t.letter) {
    case 'y':
      if (n <= 2) {
        if (!ReadTwoDigitField(text, n, f.year)) return false;
        // 49 becomes 2049 and 50 becomes 1950.
        f.year += f.year < 50 ? 2000 : 1900;  // two-digit years run from 1950 to 2049
        return true;
      }
      return ReadDigits(text, n, n, f.year);
    case 'M':
      if (n <= 2) return ReadTwoDigitField(text, n, f.month);
      // ReadName's index counts from 0 and is -1 for no match, so adding 1 gives the month number,
      // or 0 for failure.
      f.month = ReadName(text, kMonthNames, n == 3) + 1;
      return f.month > 0;
    case 'd':
      if (n <= 2) return ReadTwoDigitField(text, n, f.day);
      return ReadName(text, kDayNames, n == 3) >= 0;  // the weekday is read but not checked
    case 'H': return ReadTwoDigitField(text, n, f.hour);
    // Records the 12-hour clock even when the format has no designator, so ReadInForm can refuse
    // an hour such as 15.
    case 'h': f.hasTime12 = true; return ReadTwoDigitField(text, n, f.hour);
    case 'm': return ReadTwoDigitField(text, n, f.minute);
    case 's':
      if (!ReadTwoDigitField(text, n, f.second)) return false;
      if (!f.fractionAfterSeconds || !text.starts_with('.')) return true;
      text.remove_prefix(1);
      // An eighth digit is refused here, as it is finer than a tick.
      return ReadFraction(text, 1, 7, f) && (text.empty() || text[0] < '0' || text[0] > '9');
    case 'f': {
      int digits = std::min(n, 7);
      return ReadFraction(text, digits, digits, f);
    }
    case 't': {
      if (text.empty()) return false;
      char c = Lower(text[0]);
      if (c != 'a' && c != 'p') return false;
      // "t" takes a single letter and leaves what follows; "tt" insists on the "m" as well.
      if (n > 1 && (text.size() < 2 || Lower(text[1]) != 'm')) return false;
      f.pm = c == 'p' ? 1 : 0;
      text.remove_prefix(n > 1 ? 2 : 1);
      return true;
    }
  }
  return false;
}

}  // namespace

// ---- TimeSpan ----

TimeSpan TimeSpan::FromMilliseconds(double value) { return FromScaled(value, 1.0); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromScaled(value, 1000.0); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromScaled(value, 60'000.0); }
TimeSpan TimeSpan::FromHours(double value) { return FromScaled(value, 3'600'000.0); }
TimeSpan TimeSpan::FromDays(double value) { return FromScaled(value, 86'400'000.0); }

std::string TimeSpan::ToString() const {
  // Negating as unsigned avoids overflow for the smallest int64_t, whose magnitude does not fit in
  // the signed type.
  uint64_t t = ticks_ < 0 ? 0 - uint64_t(ticks_) : uint64_t(ticks_);
  std::string text = ticks_ < 0 ? "-" : "";
  uint64_t days = t / uint64_t(TicksPerDay);
  // Days appear only when there are any: minus one and a half days is written "-1.12:00:00".
  if (days > 0) text += std::to_string(days) + ".";
  text += Padded(int64_t(t / uint64_t(TicksPerHour) % 24), 2) + ":" +
          Padded(int64_t(t / uint64_t(TicksPerMinute) % 60), 2) + ":" +
          Padded(int64_t(t / uint64_t(TicksPerSecond) % 60), 2);
  if (uint64_t fraction = t % uint64_t(TicksPerSecond); fraction != 0) text += "." + Padded(int64_t(fraction), 7);
  return text;
}

// ---- DateTime ----

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const auto& before = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
  return before[month] - before[month - 1];
}

std::optional<DateTime> DateTime::Create(int year, int month, int day, int hour, int minute, int second,
                                         int millisecond, DateTimeKind kind) {
  // The month is tested before DaysInMonth and DaysFromDate use it. A second of 60 is refused, so
  // leap seconds cannot be expressed.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
    return std::nullopt;
  int64_t ticks = DaysFromDate(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                  minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                  millisecond * TimeSpan::TicksPerMillisecond;
  return DateTime(ticks, kind);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind) {
  if (auto made = Create(year, month, day, hour, minute, second, millisecond, kind)) {
    *this = *made;
  } else {
    LogWarning("DateTime: " + std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) + " " +
               std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second) +
               " is not a valid date; MinValue is used.");
    // The requested kind is kept even when the date itself is rejected.
    kind_ = kind;
  }
}

// Year, Month and Day each repeat the full conversion from ticks.
int DateTime::Year() const { return DateFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return DateFromDays(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return DateFromDays(ticks_ / TimeSpan::TicksPerDay).day; }

DateTime DateTime::Add(TimeSpan span) const {
  int64_t delta = span.Ticks();
  // Compares against the room left instead of adding first, since the sum itself could overflow.
  // Results outside the range stop at its nearest end.
  if (delta > MaxTicks - ticks_) return DateTime(MaxTicks, kind_);
  if (delta < -ticks_) return DateTime(0, kind_);
  return DateTime(ticks_ + delta, kind_);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  constexpr int64_t kMaxSeconds = (MaxTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond;
  constexpr int64_t kMinSeconds = -kUnixEpochTicks / TimeSpan::TicksPerSecond;
  // Clamped before the multiplication, which could otherwise overflow for extreme input.
  seconds = std::clamp(seconds, kMinSeconds, kMaxSeconds);
  return DateTime(kUnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
  constexpr int64_t kMaxMillis = (MaxTicks - kUnixEpochTicks) / TimeSpan::TicksPerMillisecond;
  constexpr int64_t kMinMillis = -kUnixEpochTicks / TimeSpan::TicksPerMillisecond;
  milliseconds = std::clamp(milliseconds, kMinMillis, kMaxMillis);
  return DateTime(kUnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

// Rounds down, so one tick before 1970 is second -1, not 0.
int64_t DateTime::ToUnixSeconds() const { return FloorDiv(ticks_ - kUnixEpochTicks, TimeSpan::TicksPerSecond); }
int64_t DateTime::ToUnixMilliseconds() const {
  return FloorDiv(ticks_ - kUnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

std::string DateTime::ToString() const { return ToString("G"); }

std::string DateTime::ToString(std::string_view format) const {
  std::string_view pattern = ResolvePattern(format);
  std::string text;
  while (!pattern.empty()) text += FormatToken(NextToken(pattern), *this);
  return text;
}

namespace {

// Succeeds only when the pattern and the text run out together. text is a copy of the caller's
// view, so a failed attempt leaves the caller's text whole for the next form.
std::optional<DateTime> ReadInForm(std::string_view text, std::string_view format, bool fractionAfterSeconds) {
  std::string_view pattern = ResolvePattern(format);
  Fields f;
  f.fractionAfterSeconds = fractionAfterSeconds;
  while (!pattern.empty())
    if (!ReadToken(text, NextToken(pattern), f)) return std::nullopt;
  if (!text.empty()) return std::nullopt;

  if (f.pm >= 0 || f.hasTime12) {
    // On the 12-hour clock 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    if (f.hour > 12) return std::nullopt;
    if (f.pm == 1 && f.hour < 12) f.hour += 12;
    if (f.pm == 0 && f.hour == 12) f.hour = 0;
  }
  if (f.year < 0 || f.month < 0 || f.day < 0) {
    DateTime today = Clock::Now();
    // Must be worked out before the year is filled in below. With no date at all, "h:mm tt" means
    // today; with part of one, a missing year is this year's and a missing month or day is 1, so
    // "MMMM yyyy" gives the first of the month.
    bool noDate = f.year < 0 && f.month < 0 && f.day < 0;
    if (f.year < 0) f.year = today.Year();
    if (f.month < 0) f.month = noDate ? today.Month() : 1;
    if (f.day < 0) f.day = noDate ? today.Day() : 1;
  }
  // Combinations that each field allows alone, such as 30 February, are caught here.
  auto date = DateTime::Create(f.year, f.month, f.day, f.hour, f.minute, f.second);
  if (!date) return std::nullopt;
  return date->AddTicks(f.fractionTicks);
}

}  // namespace

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
  // No trimming and no optional fraction: the text has to follow the format exactly.
  return ReadInForm(text, format, false);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  static constexpr const char* kForms[] = {
      "M/d/yyyy h:mm:ss tt", "M/d/yyyy h:mm tt",    "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy",
      "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd",
  };
  // Only the outer blanks go; inside the text each form expects exactly one space where it has
  // one.
  text = Text::Trim(text);
  for (const char* form : kForms)
    if (auto parsed = ReadInForm(text, form, true)) return parsed;
  return std::nullopt;
}

}  // namespace engine
