/*
 * Fixes the exact text produced for numbers, and the behaviour of the small string and regex
 * helpers. Numbers are first cut to 15 significant digits for doubles or 7 for floats, then
 * rounded to the requested decimals with halves away from zero, so expected results follow the
 * decimal digits and not the binary value. The regex tests read the shared LogBook, since a
 * refused replacement shows itself only as unchanged text and a warning.
 */
#include "engine/services/text_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "engine/services/log.h"

using namespace engine;

namespace {

TEST(TextNumbers, N0GroupsThousandsAndRoundsHalvesAwayFromZero) {
  EXPECT_EQ(Text::FormatN0(1234), "1,234");
  EXPECT_EQ(Text::FormatN0(-1234), "-1,234");
  EXPECT_EQ(Text::FormatN0(0), "0");
  EXPECT_EQ(Text::FormatN0(999), "999");
  EXPECT_EQ(Text::FormatN0(int64_t(1'000'000)), "1,000,000");
  // The positive counterpart of INT64_MIN does not fit in int64_t, so the digits cannot come from
  // simply negating the value.
  EXPECT_EQ(Text::FormatN0(INT64_MIN), "-9,223,372,036,854,775,808");

  struct Case {
    // 999.5 shows that rounding comes before grouping: it becomes 1000 and only then gains a
    // comma.
    double in;
    const char* out;
  } cases[] = {
      {2.5, "3"},
      {-2.5, "-3"},
      {0.5, "1"},
      {1.5, "2"},
      {999.5, "1,000"},
      {-0.4, "0"},  // a value that rounds to zero shows no minus sign
      {1234567.891, "1,234,568"},
      {1e20, "100,000,000,000,000,000,000"},
  };
  for (auto c : cases) EXPECT_EQ(Text::FormatN0(c.in), c.out) << c.in;
}

TEST(TextNumbers, FloatsAreCutToSevenDigitsBeforeRounding) {
  // Seven digits of 12345678 are 1.234568E+07, so the last place prints as 0.
  EXPECT_EQ(Text::FormatN0(12345678.0f), "12,345,680");
  // The half is exact in a float; cutting to seven digits already turns it into 1234569, leaving
  // nothing for the second rounding.
  EXPECT_EQ(Text::FormatN0(1234568.5f), "1,234,569");
  EXPECT_EQ(Text::FormatFixed(0.1f, 10), "0.1000000000");  // not the float's binary 0.1000000015
  EXPECT_EQ(Text::FormatFixed(123.456f, 1), "123.5");
  EXPECT_EQ(Text::FormatN0(-0.3f), "0");
}

TEST(TextNumbers, FixedDecimals) {
  struct Case {
    // 2.675 is stored slightly below its written value, so rounding it directly would give 2.67.
    // Cut to 15 digits it is 2.67500000000000 again, and the half goes up to 2.68.
    double in;
    int decimals;
    const char* out;
  } cases[] = {
      {4.109, 2, "4.11"}, {1.005, 2, "1.01"},  // 15 significant digits first: 1.00500000000000
      {2.675, 2, "2.68"}, {0.125, 2, "0.13"}, {-0.001, 2, "0.00"}, {3600, 2, "3600.00"},
      {0.96, 1, "1.0"},   {-1.25, 1, "-1.3"}, {7, 0, "7"},         {1234567.5, 1, "1234567.5"},
  };
  for (auto c : cases) EXPECT_EQ(Text::FormatFixed(c.in, c.decimals), c.out) << c.in << " F" << c.decimals;
  EXPECT_EQ(Text::FormatFixed(4.109), "4.11");  // "F" alone means two decimals
  EXPECT_EQ(Text::FormatNumber(1234567.891, 2), "1,234,567.89");
}

TEST(TextNumbers, GeneralTextOfDoublesHasFifteenSignificantDigits) {
  // Worked out from each double's exact binary value: cut to 15 digits, halves away from zero.
  struct Case {
    // Plain notation runs from 0.0001 up to below 1E+15. The choice is made after rounding, so
    // 999999999999999.9 becomes 1E+15. Trailing zeros are dropped and the exponent has at least
    // two digits. Unlike the fixed forms, negative zero keeps its sign.
    double in;
    const char* out;
  } cases[] = {
      {3600, "3600"},
      {0.5, "0.5"},
      {-2.5, "-2.5"},
      {0.1 + 0.2, "0.3"},  // 0.3000000000000000444...
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {100.0 / 3, "33.3333333333333"},
      {0.0001, "0.0001"},
      {0.00012345678901234567, "0.000123456789012346"},
      {0.00001, "1E-05"},
      {1.5e-5, "1.5E-05"},
      {1e-100, "1E-100"},
      {100000000000000.0, "100000000000000"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {999999999999999.9, "1E+15"},  // rounds up into the sixteenth place
      {1e15, "1E+15"},
      {1234567890123456.0, "1.23456789012346E+15"},
      {12345678901234567.0, "1.23456789012346E+16"},
      {1e300, "1E+300"},
      {1.7976931348623157e308, "1.79769313486232E+308"},
      {5e-324, "4.94065645841247E-324"},
      // Exact halves at the sixteenth digit go away from zero (half to even would end in 4).
      {123456789012344.5, "123456789012345"},
      {-123456789012344.5, "-123456789012345"},
      {1234567890123445.0, "1.23456789012345E+15"},
      // Written as a half, but the double is 0.12345678901234549695...: it rounds down.
      {0.1234567890123455, "0.123456789012345"},
      {0.0, "0"},
      {-0.0, "-0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    EXPECT_EQ(Text::FormatGeneral(c.in), c.out);
  }
  EXPECT_EQ(Text::FormatGeneral(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(Text::FormatGeneral(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(Text::FormatGeneral(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(TextNumbers, GeneralTextOfFloats) {
  struct Case {
    // The same rules with seven digits: 1234567 stays plain, while 1e7 switches to an exponent.
    float in;
    const char* out;
  } cases[] = {
      {0.1f, "0.1"},
      {1e-5f, "1E-05"},
      {0.0001f, "0.0001"},
      {3.14159265f, "3.141593"},
      {1.0f / 3, "0.3333333"},
      {1234567.0f, "1234567"},
      {1e7f, "1E+07"},
      {12345678.0f, "1.234568E+07"},
      {1.5e10f, "1.5E+10"},
      {FLT_MAX, "3.402823E+38"},
      {0.00012345678f, "0.0001234568"},
      {100.0f, "100"},
  };
  for (auto c : cases) EXPECT_EQ(Text::FormatGeneral(c.in), c.out) << c.out;
  EXPECT_EQ(Text::FormatGeneral(std::numeric_limits<float>::infinity()), "Infinity");
}

TEST(TextSmall, BooleansAndZeroPadding) {
  EXPECT_STREQ(Text::BoolText(true), "True");
  EXPECT_STREQ(Text::BoolText(false), "False");
  EXPECT_EQ(Text::FormatD2(5), "05");
  EXPECT_EQ(Text::FormatD2(0), "00");
  EXPECT_EQ(Text::FormatD2(123), "123");
  // The width counts digits only, so the minus sign comes on top of the two.
  EXPECT_EQ(Text::FormatD2(-5), "-05");
  EXPECT_EQ(Text::FormatZeroPadded(7, 3), "007");
  EXPECT_EQ(Text::FormatZeroPadded(INT64_MIN, 2), "-9223372036854775808");
}

TEST(TextSmall, PaddingCountsCharactersNotBytes) {
  EXPECT_EQ(Text::PadRight("Tower", 8, '.'), "Tower...");
  EXPECT_EQ(Text::PadRight("Věž", 5, '.'), "Věž..");  // three letters, four bytes
  EXPECT_EQ(Text::PadLeft("42", 5), "   42");
  // The width is a minimum; longer text is returned uncut.
  EXPECT_EQ(Text::PadRight("already long", 3), "already long");
}

TEST(TextSmall, SplitKeepsEmptyFields) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Text::Split("a|b|c", '|'), (V{"a", "b", "c"}));
  EXPECT_EQ(Text::Split("a||b", '|'), (V{"a", "", "b"}));
  EXPECT_EQ(Text::Split("|a|", '|'), (V{"", "a", ""}));
  // The number of fields is one more than the number of separators, so empty text gives one empty
  // field and not an empty list.
  EXPECT_EQ(Text::Split("", '|'), (V{""}));
  EXPECT_EQ(Text::Split("1.2.3", '.'), (V{"1", "2", "3"}));
  EXPECT_EQ(Text::Join({"a", "", "b"}, ", "), "a, , b");
  EXPECT_EQ(Text::Trim(" \t x y \r\n"), "x y");
  EXPECT_EQ(Text::Trim("   "), "");
}

TEST(TextRegex, ReplacesWithGroups) {
  // The match takes in the space before the bracket, so " (12)" as a whole becomes "#12".
  EXPECT_EQ(Text::RegexReplace("Tower (12)", R"(\s*\((\d+)\))", "#$1"), "Tower#12");
  EXPECT_EQ(Text::RegexReplace("a1b22c", "[0-9]+", ""), "abc");
  EXPECT_EQ(Text::RegexReplace("no match", "x", "y"), "no match");
}

TEST(TextRegex, BadPatternOrHugeInputLeavesTextAndWarns) {
  LogBook::Clear();
  EXPECT_EQ(Text::RegexReplace("keep (me)", "(unclosed", "x"), "keep (me)");
  EXPECT_EQ(LogBook::Count(LogLevel::Warning), 1u);
  // Had the pattern run, the text would have turned into b's. The size limit lies above 60,000
  // characters, which the next test expects to be processed.
  EXPECT_EQ(Text::RegexReplace(std::string(100'000, 'a'), "a", "b"), std::string(100'000, 'a'));
  // The log is not cleared in between, so this count includes the bad pattern's warning.
  EXPECT_EQ(LogBook::Count(LogLevel::Warning), 2u);
}

TEST(TextRegex, LongInputDoesNotOverflowTheStack) {
  // This pattern recurses per character in the standard matcher and crashes on a normal stack.
  std::string input;
  for (int i = 0; i < 60'000; ++i) input += (i % 2 ? 'a' : 'b');
  // The first x replaces the entire text; the second replaces the empty match that the star still
  // finds at the end.
  EXPECT_EQ(Text::RegexReplace(input, "(a|b)*", "x"), "xx");
}

}  // namespace
