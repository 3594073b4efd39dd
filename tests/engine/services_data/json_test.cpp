/*
 * Fixes how the engine writes and reads JSON: key order, number forms, escapes, refusals, depth
 * limits and conversions of loosely typed values. DumpJson turns values into text and ParseJson
 * turns text back, and the round-trip tests join the two. ReadJsonFile and ParseJsonText accept
 * only an object and put the file or given name in front of the error. Failures come back as an
 * empty optional with a message in the error argument.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/support/test_paths.h"

using engine::Json;

namespace {

TEST(Json, KeepsKeyOrderOnReadWriteAndReplacement) {
  auto parsed = engine::ParseJson(R"({"zeta":1,"alpha":{"b":2,"a":3},"mid":[true,null,"x"]})");
  ASSERT_TRUE(parsed);
  (*parsed)["zeta"] = "replaced";
  (*parsed)["new"] = 4;
  // A replaced value keeps its key's place and a new key goes last. A sorted map would have moved
  // "alpha" to the front, and "a" before "b" inside it.
  EXPECT_EQ(engine::DumpJson(*parsed), R"({"zeta":"replaced","alpha":{"b":2,"a":3},"mid":[true,null,"x"],"new":4})");
}

TEST(Json, WritesNumbersInRoundTripForm) {
  // Whole doubles are written without a point up to the change of form: 1e14 has all its digits,
  // 1e15 becomes 1e+15. Small ones change between 0.0001 and 1e-05. NaN has no JSON form and
  // becomes null. JsonFloat keeps a float short: 0.1f widened to a double would need the digits
  // 0.10000000149011612.
  struct Case {
    Json value;
    const char* text;
  } cases[] = {
      {3600.0, "3600"},
      {-2.0, "-2"},
      {0.0, "0"},
      {0.1, "0.1"},
      {1.5e-5, "1.5e-05"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {123456.789, "123456.789"},
      {1e14, "100000000000000"},
      {1e15, "1e+15"},
      {2.5e300, "2.5e+300"},
      {1.0 / 3.0, "0.3333333333333333"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {int64_t(9007199254740993), "9007199254740993"},  // not exact as a double
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
      {std::numeric_limits<uint64_t>::max(), "18446744073709551615"},
      {engine::JsonFloat(0.1f), "0.1"},
      {engine::JsonFloat(3600.0f), "3600"},
      {engine::JsonFloat(1.1f), "1.1"},
      {engine::JsonFloat(1e-7f), "1e-07"},
      {engine::JsonFloat(123.456f), "123.456"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::DumpJson(c.value), c.text);
}

TEST(Json, ValuesSurviveWriteAndRead) {
  Json record = {{"big", int64_t(9007199254740993)},
                 {"real", 0.30000000000000004},
                 {"float", engine::JsonFloat(0.7f)},
                 {"tiny", 5e-324},
                 {"whole", 3600.0},
                 {"text", "line\nquote\"é"}};
  auto back = engine::ParseJson(engine::DumpJson(record));
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)["big"].get<int64_t>(), 9007199254740993);
  EXPECT_EQ((*back)["real"].get<double>(), 0.30000000000000004);
  // The float was written as 0.7; reading gives the nearest double to that, and narrowing it
  // returns the same float.
  EXPECT_EQ(float((*back)["float"].get<double>()), 0.7f);
  EXPECT_EQ((*back)["tiny"].get<double>(), 5e-324);
  // 3600.0 is written as 3600, so the kind changes on the way, and a reader must not rely on
  // finding a double.
  EXPECT_EQ(engine::JsonToInt64((*back)["whole"], -1), 3600);  // read back as an integer
  EXPECT_EQ((*back)["text"], "line\nquote\"é");
  // Whatever the kinds became, writing the value again must give the same text, so loading and
  // saving does not alter a record.
  EXPECT_EQ(engine::DumpJson(*back), engine::DumpJson(record));
}

TEST(Json, EveryDoubleReadsBackExactly) {
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> scaled(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    double value;
    // Copying random bits into a double reaches every exponent, from the tiniest values to the
    // largest, as well as NaN and the infinities.
    std::memcpy(&value, &bits, sizeof value);
    // Odd rounds take ordinary sizes instead: half of them plain values within a million, half
    // multiples of 1/64. About one in 64 of the latter is whole, which gives the check for a
    // missing point something to work on.
    if (i % 2) value = i % 4 == 1 ? scaled(random) : std::round(scaled(random)) / 64;
    // JSON has no number for NaN or an infinity, so these cannot read back.
    if (!std::isfinite(value)) continue;
    const std::string text = engine::DumpJson(value);
    auto back = engine::ParseJson(text);
    ASSERT_TRUE(back) << text;
    ASSERT_EQ(back->get<double>(), value) << text;
    if (value == std::trunc(value) && std::abs(value) < 1e15) {
      ASSERT_EQ(text.find('.'), std::string::npos) << text;
    }
  }
}

TEST(Json, EscapesTextsLikeTheStandardWriter) {
  const std::string text = std::string("a\"b\\c/\b\f\n\r\t\x01\x1f\x7f") + "ü€😀";
  EXPECT_EQ(engine::DumpJson(text), Json(text).dump());
  // Bytes that are not UTF-8 (a lone continuation byte, a cut sequence, an encoded surrogate)
  // become U+FFFD instead of failing the whole save.
  EXPECT_EQ(engine::DumpJson(std::string("a\x80z\xE2\x82\xED\xA0\x80")),
            "\"a\xEF\xBF\xBDz\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

TEST(Json, RejectsMalformedTextWithAMessage) {
  // The last two are less obvious: 1e999 is well formed but too large for a double, and {} [] is a
  // complete value with more text after it.
  for (const char* text : {"", "{", R"({"a":1,})", "[1 2]", "{\"a\":\"\xff\"}", "nul", "1e999", "{} []"}) {
    std::string error;
    EXPECT_FALSE(engine::ParseJson(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(Json, RejectsDeepNestingBeforeBuildingTheTree) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // No limit is passed, so this and the next refusal fix the default at 64.
  EXPECT_TRUE(engine::ParseJson(nested(64)));
  std::string error;
  EXPECT_FALSE(engine::ParseJson(nested(65), &error));
  EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
  EXPECT_FALSE(engine::ParseJson(nested(1000000)));  // would crash if it were built and copied
  // Brackets inside texts do not count.
  EXPECT_TRUE(engine::ParseJson("[\"" + std::string(100, '[') + "\\\"{{\"]"));
  // The limit counts containers: two objects fit within 2, while the empty array in the next text
  // is already a third level.
  EXPECT_TRUE(engine::ParseJson(R"({"a":{"b":1}})", nullptr, 2));
  EXPECT_FALSE(engine::ParseJson(R"({"a":{"b":[]}})", nullptr, 2));
}

// Every JSON file is read through one function, and a bad one is reported in one form: the file,
// what is wrong, and where. The message never quotes the text (a settings file holds pass phrases).
TEST(Json, ReadJsonFileNamesTheFileWhatIsWrongAndWhere) {
  testing_support::TempDir dir;
  struct Case {
    const char* what;
    std::string text;  // empty: no file at all
    std::string message;
  };
  const std::string noValue =
      "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal";
  const Case cases[] = {
      {"missing file", "", "no such file"},
      {"bad literal", "{\n  \"a\": 1,\n  \"b\": x\n}",
       "syntax error while parsing value - invalid literal at line 3, column 8"},
      {"cut short", "{\"a\": ", noValue + " at line 1, column 7"},
      {"blank", " \n", noValue + " at line 2, column 1"},
      {"open text", "{\"adminPassword\": \"hunter2",
       "syntax error while parsing value - invalid string: missing closing quote at line 1, column 27"},
      {"too deep", "{\"a\":\n" + std::string(64, '[') + std::string(64, ']') + "}",
       "nested deeper than 64 levels at line 2, column 64"},
      {"not an object", "[1, 2]", "not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = (dir.path() / (std::string(c.what) + ".json")).string();
    // The blank file has a space and a newline, so it is written; only the first row goes without
    // a file.
    if (!c.text.empty()) {
      ASSERT_TRUE(engine::Files::WriteText(file, c.text));
    }
    std::string error;
    EXPECT_EQ(engine::ReadJsonFile(file, &error), std::nullopt);
    // The message is compared whole, so any piece of the file's text slipping into it would fail
    // here.
    EXPECT_EQ(error, file + ": " + c.message);
  }

  // A good file reads, also with the byte-order mark an editor may put first; a text read by
  // other means (a deciphered save) gets the same checks under the name it is given.
  const auto good = dir.path() / "good.json";
  ASSERT_TRUE(engine::Files::WriteText(good, "\xEF\xBB\xBF{\"a\": [1]}"));
  std::string error;
  EXPECT_EQ(engine::ReadJsonFile(good, &error), Json::parse(R"({"a":[1]})"));
  // [1] is valid JSON, so this refusal comes from the demand for an object and not from the
  // parser.
  EXPECT_EQ(engine::ParseJsonText("[1]", "Bob's record", &error), std::nullopt);
  EXPECT_EQ(error, "Bob's record: not a JSON object");
}

TEST(Json, TolerantReaders) {
  // The readers below get -1 as their fallback, so -1 in a row means the value could not be
  // converted. A number past the range of int64_t gives the fallback, not the nearest limit. A
  // text counts as a number only if all of it is one: "17" does, "12abc" does not, and "1.25" does
  // only for a double. Booleans are not numbers here.
  struct Case {
    Json value;
    int64_t asInt;
    double asDouble;
    const char* asText;
  } cases[] = {
      {42, 42, 42, "42"},
      {2.5, 2, 2.5, "2.5"},  // halves round to even
      {3.5, 4, 3.5, "3.5"},
      {-2.5, -2, -2.5, "-2.5"},
      {1e30, -1, 1e30, "1e+30"},  // out of range
      {std::numeric_limits<uint64_t>::max(), -1, 18446744073709551615.0, "18446744073709551615"},
      {"17", 17, 17, "17"},
      {"1.25", -1, 1.25, "1.25"},
      {"12abc", -1, -1, "12abc"},
      {true, -1, -1, "True"},
      {false, -1, -1, "False"},
      {nullptr, -1, -1, ""},
      {Json::array({1, "a"}), -1, -1, R"([1,"a"])"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::JsonToInt64(c.value, -1), c.asInt) << c.value.dump();
    EXPECT_EQ(engine::JsonToDouble(c.value, -1), c.asDouble) << c.value.dump();
    EXPECT_EQ(engine::JsonToText(c.value), c.asText) << c.value.dump();
  }
}

}  // namespace
