/*
 * Pins down calendar arithmetic, text conversion and the process-wide clock. DateTime values are
 * checked as tick counts of 100 ns since 0001-01-01, then as calendar parts, Unix times and
 * formatted text, so a failure in the tick tests usually explains later ones. Equality compares
 * ticks and ignores the kind, which is why kinds are asserted separately. Clock state is static
 * and shared between tests; those that change it hold a ClockGuard, whose destructor restores
 * system time and a zero offset.
 */
#include "engine/services/date_time.h"

#include <gtest/gtest.h>

#include "engine/services/clock.h"
#include "engine/services/log.h"

using namespace engine;

namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;

// Puts the clock back on the system time with no offset, however the test ends.
struct ClockGuard {
  // Runs on scope exit, including the early return a failed ASSERT makes. Both calls matter: a
  // fixed reading or an offset left behind would leak into later tests through the static Clock.
  ~ClockGuard() {
    Clock::UseSystem();
    Clock::SetUtcOffset(TimeSpan());
  }
};

TEST(DateTimeCalendar, TicksMatchTheGregorianDayCount) {
  // Day numbers since 0001-01-01, counted independently (proleptic Gregorian ordinals minus one).
  struct Case {
    // Leap rules decide several rows. For 4-02-29, three common years give 1095 days and January
    // plus 28 days give 59, so 1154. Year 100 is not a leap year: 99 years hold 36159 days, plus
    // 59 makes 36218 for 1 March.
    int y, m, d;
    int64_t days;
  } cases[] = {
      {1, 1, 1, 0},           {1, 12, 31, 364},        {4, 2, 29, 1154},     {100, 3, 1, 36218},
      {1600, 2, 29, 584081},  {1900, 3, 1, 693654},    {1970, 1, 1, 719162}, {2000, 2, 29, 730178},
      {2010, 12, 23, 734128}, {9999, 12, 31, 3652058},
  };
  for (auto c : cases) {
    DateTime dt(c.y, c.m, c.d);
    EXPECT_EQ(dt.Ticks(), c.days * kTicksPerDay) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(dt.Year(), c.y);
    EXPECT_EQ(dt.Month(), c.m);
    EXPECT_EQ(dt.Day(), c.d);
  }
  // Day 734128 times 864,000,000,000 ticks is 634,286,592,000,000,000; 23:55:01 is 86,101 seconds,
  // adding 861,010,000,000.
  EXPECT_EQ(DateTime(2010, 12, 23, 23, 55, 1).Ticks(), 634287453010000000);
  // Weekdays count from Sunday as 0. Day 0 is a Monday and 734128 leaves 3 when divided by 7, so
  // the date is three days on from Monday.
  EXPECT_EQ(DateTime(2010, 12, 23).DayOfWeek(), 4);  // a Thursday
}

TEST(DateTimeCalendar, EveryDayReadsBackToItsOwnDate) {
  // Stepping by 13 samples about 281,000 days across the whole calendar. As 13 shares no factor
  // with 7, the samples also move through the weekdays.
  for (int64_t day = 0; day <= 3652058; day += 13) {
    DateTime dt(day * kTicksPerDay);
    auto again = DateTime::Create(dt.Year(), dt.Month(), dt.Day());
    // The optional must hold a value before it is dereferenced below, hence ASSERT instead of
    // EXPECT.
    ASSERT_TRUE(again) << day;
    ASSERT_EQ(again->Ticks(), dt.Ticks()) << day;
  }
}

TEST(DateTimeCalendar, ImpossibleDatesAreRefused) {
  EXPECT_FALSE(DateTime::Create(2010, 2, 29));
  EXPECT_FALSE(DateTime::Create(1900, 2, 29));
  EXPECT_TRUE(DateTime::Create(2000, 2, 29));
  EXPECT_FALSE(DateTime::Create(2010, 13, 1));
  EXPECT_FALSE(DateTime::Create(0, 1, 1));
  EXPECT_FALSE(DateTime::Create(2010, 1, 1, 24));
  // Cleared here so that the count below covers the constructor alone, whatever the Create calls
  // above may have logged.
  LogBook::Clear();
  // A constructor cannot return an empty optional as Create does, so an impossible date becomes
  // MinValue and leaves one warning.
  EXPECT_EQ(DateTime(2010, 4, 31), DateTime::MinValue());
  EXPECT_EQ(LogBook::Count(LogLevel::Warning), 1u);
}

TEST(DateTimeArithmetic, SpansDifferencesAndClamping) {
  DateTime a(2010, 12, 23, 11, 55, 1);
  // 90061.5 seconds is 86400 + 3600 + 60 + 1 + 0.5, so the day, hour, minute and second parts each
  // come out as 1, with 500 ms left over.
  DateTime b = a.AddSeconds(90061.5);
  TimeSpan span = b - a;
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 90061.5);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 1);
  EXPECT_EQ(span.Minutes(), 1);
  EXPECT_EQ(span.Seconds(), 1);
  EXPECT_EQ(span.Milliseconds(), 500);
  EXPECT_EQ((a - b).Hours(), -1);  // parts carry the sign
  // The day part and the seven-digit fraction appear only when needed: the next line, at minus 61
  // seconds, has neither.
  EXPECT_EQ(span.ToString(), "1.01:01:01.5000000");
  EXPECT_EQ((-TimeSpan::FromSeconds(61)).ToString(), "-00:01:01");
  EXPECT_LT(a, b);
  EXPECT_EQ(b - span, a);
  // Whole milliseconds, halves away from zero, as the game's runtime rounded them.
  EXPECT_EQ(TimeSpan::FromSeconds(0.0004).Ticks(), 0);
  // 0.0005 s is exactly half a millisecond and goes up to 10,000 ticks, while 0.4 ms above goes
  // down to 0.
  EXPECT_EQ(TimeSpan::FromSeconds(0.0005).Ticks(), TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(TimeSpan::FromSeconds(-0.0005).Ticks(), -TimeSpan::TicksPerMillisecond);
  // The kind plays no part in comparisons.
  EXPECT_EQ(a.WithKind(DateTimeKind::Utc), a.WithKind(DateTimeKind::Local));
  // Beyond the calendar's ends the result stays at the end.
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
  // 1e300 days cannot be held in a 64-bit tick count, so the limit has to be applied before
  // converting to an integer.
  EXPECT_EQ(DateTime::MinValue().AddDays(1e300), DateTime::MaxValue());
}

TEST(DateTimeUnix, SecondsAndMillisecondsFromTheEpoch) {
  EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
  EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
  // 14966 days after the epoch is 1,293,062,400 seconds, and 11:55:01 adds 42,901.
  EXPECT_EQ(DateTime::FromUnixSeconds(1293105301), DateTime(2010, 12, 23, 11, 55, 1));
  EXPECT_EQ(DateTime(2010, 12, 23, 11, 55, 1).ToUnixSeconds(), 1293105301);
  DateTime justAfter = DateTime(1970, 1, 1, 0, 0, 1, 999);
  EXPECT_EQ(justAfter.ToUnixSeconds(), 1);
  EXPECT_EQ(justAfter.ToUnixMilliseconds(), 1999);
  EXPECT_EQ(DateTime::FromUnixMilliseconds(1999), justAfter);
  // Before the epoch a fraction goes to the earlier second.
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), -1);
  // The limit is the last whole second, 9999-12-31 23:59:59. MaxValue lies 9,999,999 ticks later,
  // on the last tick of that second.
  EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX), DateTime::MaxValue().AddTicks(-9'999'999));
}

TEST(DateTimeText, GeneralAndCustomForms) {
  DateTime morning(2010, 12, 23, 11, 55, 1);
  DateTime evening(2010, 12, 23, 23, 5, 9);
  EXPECT_EQ(morning.ToString(), "12/23/2010 11:55:01 AM");
  EXPECT_EQ(evening.ToString(), "12/23/2010 11:05:09 PM");
  // On the 12-hour clock midnight is 12 AM and noon is 12 PM; hour 0 must not print as 0.
  EXPECT_EQ(DateTime::MinValue().ToString(), "1/1/0001 12:00:00 AM");
  EXPECT_EQ(DateTime(2011, 3, 4, 12, 0, 0).ToString(), "3/4/2011 12:00:00 PM");

  struct Case {
    // A lone "d" or "s" selects a whole standard form, whereas the same letter inside a longer
    // pattern is a single field. Quoted text such as 'at' is copied literally, so its t is not
    // read as an AM/PM mark.
    const char* format;
    const char* out;
  } cases[] = {
      {"yyyy-MM-dd-hh-mm-ss-tt", "2010-12-23-11-05-09-PM"},
      {"yyyy-MM-dd-HH-mm-ss", "2010-12-23-23-05-09"},
      {"dd.MM hh:mm tt", "23.12 11:05 PM"},
      {"M/d/yy H:m:s t", "12/23/10 23:5:9 P"},
      {"d", "12/23/2010"},
      {"s", "2010-12-23T23:05:09"},
      {"dddd, MMM d 'at' h tt", "Thursday, Dec 23 at 11 PM"},
      {"HH:mm:ss.fff", "23:05:09.000"},
  };
  for (auto c : cases) EXPECT_EQ(evening.ToString(c.format), c.out) << c.format;
}

TEST(DateTimeText, FormatsReadBackExactly) {
  ClockGuard guard;
  Clock::SetFixed(DateTime(2010, 6, 1));  // "dd.MM hh:mm tt" carries no year: this year is used
  const char* formats[] = {"yyyy-MM-dd-hh-mm-ss-tt", "yyyy-MM-dd-HH-mm-ss", "dd.MM hh:mm tt", "G", "HH:mm:ss.fff"};
  // Hours 0, 11, 12 and 23 cover both sides of the AM/PM change. Seconds are zero and the year is
  // 2010 because "dd.MM hh:mm tt" writes neither, and the value must still read back equal.
  DateTime samples[] = {DateTime(2010, 12, 23, 0, 5, 0), DateTime(2010, 12, 23, 12, 59, 0),
                        DateTime(2010, 2, 28, 23, 0, 0), DateTime(2010, 1, 1, 11, 30, 0)};
  for (const char* format : formats)
    for (DateTime dt : samples) {
      std::string text = dt.ToString(format);
      auto back = DateTime::ParseExact(text, format);
      ASSERT_TRUE(back) << format << " " << text;
      if (std::string_view(format) == "HH:mm:ss.fff")
        EXPECT_EQ(back->TimeOfDay(), dt.TimeOfDay()) << text;  // a time alone is taken as today
      else
        EXPECT_EQ(*back, dt) << format << " " << text;
    }
  // With only a time in the text, the date comes from the fixed clock, so this depends on SetFixed
  // above.
  EXPECT_EQ(DateTime::ParseExact("23:05:09", "HH:mm:ss")->Date(), DateTime(2010, 6, 1));
}

TEST(DateTimeText, ParseAcceptsTheGeneralForms) {
  DateTime expected(2010, 12, 23, 23, 55, 1);
  // Outer spaces and a lower-case pm are accepted, and without an AM/PM mark the hour is read on
  // the 24-hour clock.
  const char* texts[] = {"12/23/2010 11:55:01 PM", "  12/23/2010 11:55:01 pm ", "12/23/2010 23:55:01",
                         "2010-12-23 23:55:01", "2010-12-23T23:55:01"};
  for (const char* text : texts) {
    auto parsed = DateTime::Parse(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(*parsed, expected) << text;
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Unspecified);
  }
  EXPECT_EQ(DateTime::Parse("12/23/2010"), DateTime(2010, 12, 23));
  EXPECT_EQ(DateTime::Parse("1/1/0001 12:00:00 AM"), DateTime::MinValue());
  // Seconds may be left out and count as zero.
  EXPECT_EQ(DateTime::Parse("12/23/2010 11:55 AM"), DateTime(2010, 12, 23, 11, 55, 0));
}

TEST(DateTimeText, ParseTakesFractionalSecondsOfUpToSevenDigits) {
  const DateTime seconds(2010, 12, 23, 11, 55, 1);
  struct Case {
    const char* text;
    // Seven digits reach down to one tick, and shorter fractions count as if filled with zeros on
    // the right: .1 is 1,000,000 ticks, and .0000001 is 1.
    int64_t fractionTicks;
  } cases[] = {
      {"12/23/2010 11:55:01.123 AM", 1'230'000},     {"12/23/2010 11:55:01.1 AM", 1'000'000},
      {"12/23/2010 11:55:01.1234567 AM", 1'234'567}, {"12/23/2010 11:55:01.0000001 am", 1},
      {"12/23/2010 11:55:01.5", 5'000'000},          {"2010-12-23 11:55:01.25", 2'500'000},
      {"2010-12-23T11:55:01.0420000", 420'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = DateTime::Parse(c.text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Ticks(), seconds.Ticks() + c.fractionTicks);
  }
  EXPECT_EQ(DateTime::Parse("12/23/2010 11:55:01.999 PM")->Ticks(),
            DateTime(2010, 12, 23, 23, 55, 1).Ticks() + 9'990'000);

  const char* bad[] = {
      "12/23/2010 11:55:01.12345678 AM",  // eight digits
      "12/23/2010 11:55:01. AM",
      "12/23/2010 11:55:01.1x AM",
      "12/23/2010 11:55.5 AM",  // a fraction belongs to the seconds only
      "12/23/2010.5",
      "12/23/2010 11:55:01,5 AM",
  };
  for (const char* text : bad) EXPECT_FALSE(DateTime::Parse(text)) << text;
  EXPECT_FALSE(DateTime::ParseExact("12/23/2010 11:55:01.123 AM", "M/d/yyyy h:mm:ss tt")) << "exact forms stay exact";
}

TEST(DateTimeText, MalformedTextGivesNoValue) {
  // Among these, hour 13 with PM, a two-digit year, text after the AM/PM mark and hour 24 are
  // refused outright; nothing is wrapped into a neighbouring valid value.
  const char* bad[] = {
      "",
      "abc",
      "13/1/2010 1:00:00 AM",
      "2/30/2010",
      "12/23/2010 13:00:00 PM",
      "12/23/2010 11:55:01 XM",
      "12/23/2010 11:55:01 AM x",
      "12/23/10",
      "12/23/2010 11:60:00 AM",
      "2010-12-23 24:00:00",
      "99999/1/1",
  };
  for (const char* text : bad) EXPECT_FALSE(DateTime::Parse(text)) << text;
  // Two-letter fields want two digits; one-letter fields take one or two.
  EXPECT_FALSE(DateTime::ParseExact("2010-1-23-10-00-00", "yyyy-MM-dd-HH-mm-ss"));
  EXPECT_TRUE(DateTime::ParseExact("2010-01-23-10-00-00", "yyyy-MM-dd-HH-mm-ss"));
  // The whole text must be consumed, so a trailing dash fails; the next line fails because the
  // text ends before the format does.
  EXPECT_FALSE(DateTime::ParseExact("2010-01-23-10-00-00-AM-", "yyyy-MM-dd-hh-mm-ss-tt"));
  EXPECT_FALSE(DateTime::ParseExact("2010-01-23-10-00", "yyyy-MM-dd-hh-mm-ss-tt"));
}

class ClockTest : public ::testing::Test {
  // GoogleTest builds a new fixture for every test, so this member resets the clock after each
  // ClockTest.
  ClockGuard guard_;
};

TEST_F(ClockTest, FixedClockStandsStillAndAdvancesOnRequest) {
  Clock::SetUtcOffset(TimeSpan::FromHours(2));
  // A fixed time of unspecified kind is taken as local: 11:55:01 less the two-hour offset gives
  // 09:55:01 UTC.
  Clock::SetFixed(DateTime(2010, 12, 23, 11, 55, 1));
  EXPECT_TRUE(Clock::IsFixed());
  EXPECT_EQ(Clock::Now(), DateTime(2010, 12, 23, 11, 55, 1));
  EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(Clock::UtcNow(), DateTime(2010, 12, 23, 9, 55, 1));
  EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
  // The argument is in seconds and steps add up: 20 ms and then an hour lead to 12:55:01.020.
  Clock::Advance(0.02);
  Clock::Advance(3600);
  EXPECT_EQ(Clock::Now(), DateTime(2010, 12, 23, 12, 55, 1, 20));
  EXPECT_EQ(Clock::UtcOffset(), TimeSpan::FromHours(2));

  // A UTC reading is converted through the offset.
  Clock::SetFixed(DateTime(2010, 12, 23, 22, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(Clock::Now(), DateTime(2010, 12, 24, 0, 0, 0));
}

TEST_F(ClockTest, ConversionsFollowKind) {
  Clock::SetUtcOffset(TimeSpan::FromHours(-5));
  // The clock stands in 2020 while the converted times are in 2021, so the results come from the
  // offset, not from the current reading.
  Clock::SetFixed(DateTime(2020, 1, 1));
  DateTime utc(2021, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc);
  DateTime local = Clock::ToLocal(utc);
  EXPECT_EQ(local, DateTime(2021, 7, 1, 7, 0, 0));
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(Clock::ToLocal(local), local);  // already local
  // Equality ignores the kind, so this checks only that the five hours taken off are put back.
  EXPECT_EQ(Clock::ToUtc(local), utc);
  EXPECT_EQ(Clock::ToUtc(utc), utc);
  EXPECT_EQ(Clock::ToLocal(DateTime(2021, 7, 1, 12, 0, 0)), local);  // unspecified counts as UTC here
  EXPECT_EQ(Clock::ToUtc(DateTime(2021, 7, 1, 7, 0, 0)), utc);       // and as local here
}

TEST_F(ClockTest, SystemModeUsesTheProcessTimeZone) {
  const char* saved = std::getenv("TZ");
  // Copied because the pointer from getenv may stop being valid once setenv changes the variable.
  std::string savedTz = saved ? saved : "";
  // A POSIX zone rule needs no zone database: five hours west, summer time from March to November.
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  // Makes the C library read TZ again; it is repeated after the restore for the same reason.
  tzset();
  Clock::UseSystem();
  // Noon UTC is 07:00 in January, five hours behind, but 08:00 in July, four behind. The offset
  // must be that of the converted date, not of today.
  EXPECT_EQ(Clock::ToLocal(DateTime(2021, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc)), DateTime(2021, 1, 15, 7, 0, 0));
  EXPECT_EQ(Clock::ToLocal(DateTime(2021, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc)), DateTime(2021, 7, 15, 8, 0, 0));
  EXPECT_EQ(Clock::ToUtc(DateTime(2021, 7, 15, 8, 0, 0, 0, DateTimeKind::Local)), DateTime(2021, 7, 15, 12, 0, 0));
  EXPECT_EQ(Clock::ToUtc(DateTime(2021, 1, 15, 7, 0, 0, 0, DateTimeKind::Local)), DateTime(2021, 1, 15, 12, 0, 0));
  // An unset TZ and an empty one mean different things, so a missing value is unset again. The
  // checks above are EXPECTs, so a failure still reaches this restore.
  if (saved)
    setenv("TZ", savedTz.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST_F(ClockTest, AdvanceOnTheSystemClockShiftsIt) {
  Clock::UseSystem();
  DateTime before = Clock::UtcNow();
  Clock::Advance(86400);
  TimeSpan shift = Clock::UtcNow() - before;
  EXPECT_GE(shift.TotalSeconds(), 86400);
  // The extra 60 seconds leave room for real time passing between the two readings.
  EXPECT_LT(shift.TotalSeconds(), 86400 + 60);
  Clock::UseSystem();
  // UseSystem must also drop the shift; if it stayed, the difference would still be a full day or
  // more.
  EXPECT_LT((Clock::UtcNow() - before).TotalSeconds(), 60);
}

}  // namespace
