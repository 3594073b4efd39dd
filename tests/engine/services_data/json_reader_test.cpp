// The quick reader must give exactly what nlohmann's parser gives, kinds of numbers included, for
// every text it accepts, and must leave every text it does not read to the full parser, whose
// messages the callers show.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/json_reader.h"
#include "tests/support/test_paths.h"

using engine::Json;

namespace {

// Equal as values and as kinds: nlohmann's own == takes 1, 1u and 1.0 as equal, and 0.0 as -0.0.
testing::AssertionResult Same(const Json& got, const Json& expected, const std::string& at = "top") {
  // The kind is compared first: once both sides agree, the get_ptr calls below cannot return null
  // and the double case compares two stored doubles.
  if (got.type() != expected.type())
    return testing::AssertionFailure() << at << ": " << got.type_name() << " instead of " << expected.type_name();
  switch (expected.type()) {
    case Json::value_t::object: {
      const auto& a = *got.get_ptr<const Json::object_t*>();
      const auto& b = *expected.get_ptr<const Json::object_t*>();
      // Equal sizes are needed before the walk below, which tests only x against its end and would
      // otherwise run y past its own.
      if (a.size() != b.size())
        return testing::AssertionFailure() << at << ": " << a.size() << " keys, not " << b.size();
      // Both objects are walked in step, so the same keys and values in another order count as a
      // difference.
      for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
        if (x->first != y->first)
          return testing::AssertionFailure() << at << ": key \"" << x->first << "\" instead of \"" << y->first << '"';
        // The place grows with the descent, so a failure deep inside names its path, such as
        // top.a[1].c. The first difference found ends the comparison.
        if (auto same = Same(x->second, y->second, at + "." + y->first); !same) return same;
      }
      return testing::AssertionSuccess();
    }
    case Json::value_t::array: {
      if (got.size() != expected.size())
        return testing::AssertionFailure() << at << ": " << got.size() << " elements, not " << expected.size();
      for (size_t i = 0; i < got.size(); ++i)
        if (auto same = Same(got[i], expected[i], at + "[" + std::to_string(i) + "]"); !same) return same;
      return testing::AssertionSuccess();
    }
    case Json::value_t::number_float: {
      const double a = got.get<double>(), b = expected.get<double>();
      // The bytes are compared because 0.0 and -0.0 differ only in the sign bit, which == ignores.
      if (std::memcmp(&a, &b, sizeof a) != 0)
        return testing::AssertionFailure() << at << ": " << a << " instead of " << b;
      return testing::AssertionSuccess();
    }
    // Integers, texts, booleans and null end up here. Their kinds already agree, so == can no
    // longer mix 1 with 1u or 1.0.
    default:
      if (got != expected)
        return testing::AssertionFailure() << at << ": " << got.dump() << " instead of " << expected.dump();
      return testing::AssertionSuccess();
  }
}

// What the full parser reads, or a discarded value when it refuses the text.
Json FullParse(const std::string& text) { return Json::parse(text, nullptr, false); }

TEST(JsonReader, ReadsTrickyTextsAsTheFullParserDoes) {
  using namespace std::string_literals;
  // Rows with a NUL byte carry the s suffix, since a string built from a plain literal would end
  // at that NUL. Several numbers sit on rounding edges: 9007199254740993.0 is 2^53 + 1, halfway
  // between two doubles, and rounds to the even one, 9007199254740992. "-0" is an integer without
  // a sign, while "-0.0" is a double that keeps it.
  const std::string texts[] = {
      // numbers and their kinds
      "0",
      "-0",
      "0.0",
      "-0.0",
      "7",
      "-7",
      "1E2",
      "1e+2",
      "1e-2",
      "-1.5E-3",
      "123.456e7",
      "18446744073709551615",  // the largest unsigned
      "18446744073709551616",  // one past it: a double
      "9223372036854775807",
      "9223372036854775808",
      "-9223372036854775808",
      "-9223372036854775809",  // below the smallest integer: a double
      "123456789012345678901234567890",
      "1.7976931348623157e308",
      "2.2250738585072014e-308",
      "0.1000000000000000055511151231257827021181583404541015625",
      "9007199254740993.0",
      "[0.30000000000000004,1e22,5e-300,100000000000000000000000]",
      // texts
      R"("")",
      R"("\"\\\/\b\f\n\r\t")",
      R"("\u0000a\u0000")",
      R"("\u00e9\u20AC\uFFFF")",
      R"("\ud83d\ude00 and \uD83D\uDE00")",
      R"("\uDBFF\uDFFF")",
      "\"é€😀\"",
      "\"\x7f\"",
      "\"\xC2\x80 \xDF\xBF \xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF\"",
      R"("a text longer than fifteen bytes\nwith an escape in its middle and one at its end\t")",
      // literals, containers, spaces
      "true",
      "false",
      "null",
      "[true,false,null]",
      "[[],{},[{}],{\"\":\"\"},[[[]]]]",
      " \t\r\n{ \"a\" : [ 1 , -2.5 , \"x\" ] ,\n\t\"b\" : { } } \r\n",
      R"({"outer":{"inner":[{"k":1},{"k":2}]},"list":[1,[2,[3]]]})",
      // a key given again keeps its first place and its last value
      R"({"a":1,"b":2,"a":3})",
      R"({"a":{"x":1},"b":0,"a":[2]})",
      R"({"a":[1],"a":{"b":1,"b":{"c":2}}})",
      R"({"\u0061":1,"a":2})",
      // a byte-order mark first; a NUL byte ends the text
      "\xEF\xBB\xBF{\"a\":1}",
      "\xEF\xBB\xBF 5",
      "{\"a\":1}\0 anything after"s,
      "[1] \0"s,
  };
  // Spaces and letters are skipped eight bytes at a time: runs of every length up to two steps,
  // each ended by a byte of every other kind.
  std::vector<std::string> runs;
  // Two steps of eight make 16, so 17 also covers two full steps with a byte left over. A run of 9
  // takes one step and one single byte, and 0 has the ending byte at once.
  for (size_t n = 0; n <= 17; ++n) {
    const std::string spaces(n, ' '), letters(n, 'a');
    // Here the space runs end at a quote, a comma, a tab, a newline and the end of the text, and
    // the letter run ends at the closing quote.
    runs.push_back("[" + spaces + "\"" + letters + "\"" + spaces + "," + spaces + "\t1" + spaces + "\n]" + spaces);
    // Here the letter runs end at a backslash or at the first byte of a two-byte character, and
    // the space runs end at a colon or a bracket.
    runs.push_back("{\"" + letters + "\\n" + letters + "é" + letters + "\\u0041\"" + spaces + ":\r\n" + spaces + "[]}");
  }
  std::vector<std::string> all(std::begin(texts), std::end(texts));
  all.insert(all.end(), runs.begin(), runs.end());
  for (const std::string& text : all) {
    SCOPED_TRACE(text);
    const Json expected = FullParse(text);
    // A row the full parser refused would have no value to compare with, so the tables may hold
    // only texts it accepts.
    ASSERT_FALSE(expected.is_discarded());
    const std::optional<Json> quick = engine::QuickParseJson(text, 64);
    ASSERT_TRUE(quick);
    EXPECT_TRUE(Same(*quick, expected));
    // The trees must also come out alike in writing, both from nlohmann's writer and from the
    // engine's own.
    EXPECT_EQ(quick->dump(), expected.dump());
    EXPECT_EQ(engine::DumpJson(*quick), engine::DumpJson(expected));
  }
}

// Numbers past the double's range are the full parser's: it refuses the large ones with its own
// message and reads the tiny ones as zero.
TEST(JsonReader, LeavesNumbersPastTheDoublesRangeToTheFullParser) {
  // 2.4703282292062327e-324 lies just below half the smallest positive double, so it rounds to
  // zero. 1.7976931348623159e308 lies beyond the halfway point between the largest double and
  // 2^1024, so it overflows, though its digits differ from the largest double's only in the last
  // place.
  for (const std::string text :
       {"1e-400", "[-1e-400]", "2.4703282292062327e-324", "1e400", "[-2e308]", "1.7976931348623159e308"}) {
    SCOPED_TRACE(text);
    // The quick reader hands over both directions, too large and too small; ParseJson then has to
    // reach the full parser's verdict on its own.
    EXPECT_FALSE(engine::QuickParseJson(text, 64));
    const Json expected = FullParse(text);
    const std::optional<Json> parsed = engine::ParseJson(text);
    if (expected.is_discarded()) {
      EXPECT_FALSE(parsed);
    } else {
      ASSERT_TRUE(parsed);
      // Same compares doubles by their bits, so the sign of the zero read from -1e-400 counts as
      // well.
      EXPECT_TRUE(Same(*parsed, expected));
    }
  }
}

TEST(JsonReader, EveryShippedFileReadsAsTheFullParserReadsIt) {
  int compared = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testing_support::AssetsDir())) {
    const std::string extension = entry.path().extension().string();
    // Entries that are not regular files are skipped too, so a folder whose name ends in .dat is
    // not opened as a text.
    if (!entry.is_regular_file() || (extension != ".json" && extension != ".dat")) continue;
    SCOPED_TRACE(entry.path().string());
    const std::optional<std::string> text = engine::Files::ReadText(entry.path());
    ASSERT_TRUE(text);
    const Json expected = FullParse(*text);
    const std::optional<Json> quick = engine::QuickParseJson(*text, 64);
    // Agreement is required both ways: a file the full parser refuses must be refused here too.
    // Such a file is then skipped, as there is no value to compare.
    ASSERT_EQ(bool(quick), !expected.is_discarded());
    if (!quick) continue;
    EXPECT_TRUE(Same(*quick, expected));
    EXPECT_EQ(engine::DumpJson(*quick), engine::DumpJson(expected));
    ++compared;
  }
  // Without a lower bound the test would pass on a folder where nothing was compared.
  EXPECT_GT(compared, 350);  // scenes, templates, layouts, language and base files
}

// Small texts changed at random, byte by byte: whatever the quick reader accepts, the full parser
// accepts as the same value, and the other way round (numbers past the double's range aside, which
// the texts here cannot form).
TEST(JsonReader, AgreesWithTheFullParserOnChangedTexts) {
  // Between them the seeds hold a repeated key, escapes, a surrogate pair, a negative zero and a
  // byte-order mark, so small changes land close to the special cases. They are taken in turn,
  // 10000 rounds each.
  const std::string seeds[] = {
      R"({"a":[1,-2.5e3,true,null],"b":{"c":"x\u00e9\n"},"a":0})",
      R"([{"k":"\ud83d\ude00"},[],{},-0,0.5,"é"])",
      "\xEF\xBB\xBF {\"name\": \"Tower\", \"level\": 12, \"pos\": [1.5, 0, -4]}\n",
  };
  // The NUL written inside the literal is one of the bytes to draw; the one that ends the literal
  // is left out below by sizeof less one. Bytes above 0x7F are drawn singly, which breaks UTF-8
  // sequences as well as extending them.
  const char alphabet[] = "{}[],:\"\\u0123456789abcdefABCDEF.eE+- \t\n\r\0\x7f\xc3\xa9\xed\xa0\xef\xbb\xbf\xf0\x9f";
  // The seed is fixed and the draws use the remainder instead of a distribution, whose results may
  // differ between standard libraries. A failing text therefore turns up again in the next run.
  std::mt19937 random(20261228);
  int accepted = 0;
  for (int round = 0; round < 30000; ++round) {
    std::string text = seeds[round % std::size(seeds)];
    const int changes = 1 + int(random() % 3);
    for (int c = 0; c < changes; ++c) {
      // The position may equal the size. An insertion then appends, while an erasure or a
      // replacement has no byte to act on and does nothing.
      const size_t at = random() % (text.size() + 1);
      const char byte = alphabet[random() % (sizeof alphabet - 1)];
      switch (random() % 3) {
        case 0: text.insert(text.begin() + std::ptrdiff_t(at), byte); break;
        case 1:
          if (at < text.size()) text.erase(at, 1);
          break;
        default:
          if (at < text.size()) text[at] = byte;
      }
    }
    const Json expected = FullParse(text);
    const std::optional<Json> quick = engine::QuickParseJson(text, 64);
    // PrintToString escapes NUL and control bytes, which would be lost or garbled if the text were
    // printed as it is.
    ASSERT_EQ(bool(quick), !expected.is_discarded()) << testing::PrintToString(text);
    if (!quick) continue;
    ASSERT_TRUE(Same(*quick, expected)) << testing::PrintToString(text);
    ++accepted;
  }
  // Most of the worth lies in comparing accepted values, so the test fails if the changes leave
  // too few texts readable.
  EXPECT_GT(accepted, 1000);
}

// The texts the quick reader refuses at each of its checks: the message and place are the full
// parser's, as they were before the quick reader.
TEST(JsonReader, RefusedTextsKeepTheFullParsersMessages) {
  using namespace std::string_literals;
  // The four openings name what the parser was reading when it stopped, so a row also fixes the
  // state, not only the complaint.
  const std::string value = "syntax error while parsing value - ";
  const std::string array = "syntax error while parsing array - ";
  const std::string key = "syntax error while parsing object key - ";
  const std::string separator = "syntax error while parsing object separator - ";
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"[1,2,]", value + "unexpected ']'; expected '[', '{', or a literal at line 1, column 6"},
      {"{\"a\":1,}", key + "unexpected '}'; expected string literal at line 1, column 8"},
      {"{\"a\" 1}", separator + "unexpected number literal; expected ':' at line 1, column 6"},
      {"{1:2}", key + "unexpected number literal; expected string literal at line 1, column 2"},
      {"[01]", array + "unexpected number literal; expected ']' at line 1, column 3"},
      {"-", value + "invalid number; expected digit after '-' at line 1, column 2"},
      {"-x", value + "invalid number; expected digit after '-' at line 1, column 2"},
      {"1.", value + "invalid number; expected digit after '.' at line 1, column 3"},
      {"1.e5", value + "invalid number; expected digit after '.' at line 1, column 3"},
      {"1e+", value + "invalid number; expected digit after exponent sign at line 1, column 4"},
      {R"("\x")", value + "invalid string: forbidden character after backslash at line 1, column 3"},
      {R"("\u12G4")", value + "invalid string: '\\u' must be followed by 4 hex digits at line 1, column 6"},
      {R"("\ud800")",
       value + "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF at line 1, column 8"},
      {R"("\ud800x")",
       value + "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF at line 1, column 8"},
      {R"("\ud800\u0041")",
       value + "invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF at line 1, column 13"},
      {R"("\udc00")",
       value + "invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF at line 1, column 7"},
      {"\"\xC0\xAF\"", value + "invalid string: ill-formed UTF-8 byte at line 1, column 2"},
      {"\"\xED\xA0\x80\"", value + "invalid string: ill-formed UTF-8 byte at line 1, column 3"},
      {"\"\xF4\x90\x80\x80\"", value + "invalid string: ill-formed UTF-8 byte at line 1, column 3"},
      {"\"\xE2\x82\"", value + "invalid string: ill-formed UTF-8 byte at line 1, column 4"},
      {"\"a\tb\"",
       value + "invalid string: control character U+0009 (HT) must be escaped to \\u0009 or \\t at line 1, column 3"},
      {"\"open", value + "invalid string: missing closing quote at line 1, column 6"},
      {"\xEF\xBB{}", value + "invalid BOM; must be 0xEF 0xBB 0xBF if given at line 1, column 3"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF{}", value + "invalid literal at line 1, column 4"},
      {"{}{}", value + "unexpected '{'; expected end of input at line 1, column 3"},
      {"[1]x", value + "invalid literal at line 1, column 4"},
      {"tru", value + "invalid literal at line 1, column 4"},
      {"nulL", value + "invalid literal at line 1, column 4"},
      {"\0"s, value + "unexpected end of input; expected '[', '{', or a literal at line 1, column 1"},
      {"[1\0]"s, array + "unexpected end of input; expected ']' at line 1, column 3"},
      {"[1e400]", "number overflow parsing"},
      {"{\"a\":1\n,\"b\":\n}", value + "unexpected '}'; expected '[', '{', or a literal at line 3, column 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    // The quick reader has to refuse each row itself; if it accepted one, ParseJson would have no
    // reason to ask the full parser for a message.
    EXPECT_FALSE(engine::QuickParseJson(c.text, 64));
    std::string error;
    EXPECT_FALSE(engine::ParseJson(c.text, &error));
    EXPECT_EQ(error, c.message);
  }
}

TEST(JsonReader, NestingAtTheLimitIsReadAndOnePastItRefused) {
  // A depth of 3 gives [[[]]], so the innermost container is empty and still counts as a level.
  const auto arrays = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
  const auto objects = [](int depth) {
    std::string text;
    // A depth of 2 gives {"k":{"k":1}}; the number in the middle adds no level.
    for (int i = 0; i < depth; ++i) text += "{\"k\":";
    text += "1";
    return text + std::string(size_t(depth), '}');
  };
  struct Case {
    std::string text;
    int limit;
    bool read;
  };
  // Only containers count. [{"a":[1]}] is an array, an object and an array, three levels, and one
  // more bracket pair makes four. A bare 7 is read within 0 levels, while even an empty [] needs
  // one.
  const Case cases[] = {
      {arrays(64), 64, true},     {arrays(65), 64, false},      {objects(64), 64, true}, {objects(65), 64, false},
      {"[{\"a\":[1]}]", 3, true}, {"[{\"a\":[[]]}]", 3, false}, {"7", 0, true},          {"[]", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " within " + std::to_string(c.limit));
    const std::optional<Json> quick = engine::QuickParseJson(c.text, c.limit);
    ASSERT_EQ(bool(quick), c.read);
    std::string error;
    // ParseJson gets the same limit and must not let the full parser read what the quick reader
    // refused for its depth.
    const std::optional<Json> parsed = engine::ParseJson(c.text, &error, c.limit);
    ASSERT_EQ(bool(parsed), c.read);
    if (c.read) {
      EXPECT_TRUE(Same(*quick, FullParse(c.text)));
    } else {
      // Searching backwards from position 0 can match only at the start, so this tests the
      // beginning of the message. The column is left open, as it differs from row to row.
      EXPECT_EQ(error.rfind("nested deeper than " + std::to_string(c.limit) + " levels at line 1, column ", 0), 0u)
          << error;
    }
  }
  // A caller that allows more than the quick reader's own recursion still gets the text read.
  const std::optional<Json> deep = engine::ParseJson(arrays(1000), nullptr, 2000);
  ASSERT_TRUE(deep);
  EXPECT_TRUE(Same(*deep, FullParse(arrays(1000))));
  // Even with 2000 levels allowed, the quick reader refuses 1000, so the value read above came
  // from the full parser.
  EXPECT_FALSE(engine::QuickParseJson(arrays(1000), 2000));
}

}  // namespace
