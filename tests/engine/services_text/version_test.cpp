/*
 * Checks how version text is parsed, refused and ordered. Parsing gives four numbers, with -1 for
 * each field the text lacks, and the ordering test builds its operands through the same parser, so
 * a parsing failure can show up there too.
 */
#include "engine/services/version.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Version, ParsesTwoToFourFieldsWithBlanks) {
  struct Case {
    const char* text;
    Version out;
  } cases[] = {
      {"1.2", {1, 2, -1, -1}},
      {"1.0.5", {1, 0, 5, -1}},
      {"1.0.5.3", {1, 0, 5, 3}},
      {" 1 . 2 . 3 ", {1, 2, 3, -1}},
      {"\t2.0\n", {2, 0, -1, -1}},
      {"01.002", {1, 2, -1, -1}},
      {"0.2147483647", {0, 2147483647, -1, -1}},
  };
  for (auto c : cases) {
    auto v = Version::Parse(c.text);
    ASSERT_TRUE(v) << c.text;
    EXPECT_EQ(*v, c.out) << c.text;
  }
  EXPECT_EQ(Version::Parse(" 1 . 2 . 3 ")->ToString(), "1.2.3");
}

TEST(Version, RefusesAnythingElse) {
  // 2147483648 must fail because it is one more than the largest 32-bit int; 2147483647 is
  // accepted above.
  const char* bad[] = {"",     "none", "1",    "1.2.3.4.5", "a.b",          "1..2",   "1.2.", ".1.2",
                       "1.-2", "1.+2", "1.2x", "1 2.3",     "1.2147483648", "1.2\n3", "1,2",  " . "};
  for (const char* text : bad) EXPECT_FALSE(Version::Parse(text)) << text;
}

TEST(Version, ComparesFieldByFieldWithMissingFieldsLowest) {
  auto v = [](const char* text) { return *Version::Parse(text); };
  EXPECT_LT(v("1.2"), v("1.10"));  // numbers, not text
  // The absent fourth field is -1, so it sorts below an explicit 0.
  EXPECT_LT(v("1.0.5"), v("1.0.5.0"));
  EXPECT_LT(v("1.2"), v("1.2.0"));
  EXPECT_LT(v("1.99.99.99"), v("2.0"));
  EXPECT_LT(v("1.2.3.4"), v("1.2.4"));
  EXPECT_EQ(v("1.2.3"), v(" 1.2.3 "));
  EXPECT_GT(v("1.10"), v("1.9.9"));
}

}  // namespace
