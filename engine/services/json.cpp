#include "engine/services/json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/services/files.h"
#include "engine/services/json_reader.h"
#include "engine/services/utf8.h"

namespace engine {
namespace {

// Where the first array or object that nests deeper than maxDepth opens, or npos when none does.
// Brackets inside texts are skipped; for malformed text the answer does not matter, the parser
// rejects it anyway.
size_t FirstTooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > maxDepth) return i;
        break;
      case ']':
      case '}': --depth; break;
      default: break;
    }
  }
  return std::string_view::npos;
}

// " at line L, column C" for the byte at offset (both counted from 1, columns in bytes).
std::string PlaceOf(std::string_view text, size_t offset) {
  const std::string_view before = text.substr(0, std::min(offset, text.size()));
  const size_t line = 1 + size_t(std::count(before.begin(), before.end(), '\n'));
  const size_t lineStart = before.rfind('\n');
  const size_t column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  return " at line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's account of what is wrong, without its "[json.exception...] parse error at ...: "
// lead and without the parts that quote the text ("; last read: '...'", the digits of a number
// too large), so a message never carries a file's content.
std::string WhatIsWrong(const Json::exception& e, bool isParseError) {
  std::string_view what = e.what();
  if (const size_t lead = what.find("] "); lead != std::string_view::npos) what.remove_prefix(lead + 2);
  if (isParseError) {
    if (const size_t colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
    what = what.substr(0, what.find("; last read:"));
  } else {
    what = what.substr(0, what.find(" '"));
  }
  return std::string(what);
}

// Appends to a string through a raw pointer: the string is grown ahead of need and cut to the
// written length at the end, so writing a character costs no capacity check of its own.
class TextWriter {
 public:
  explicit TextWriter(std::string& out) : out_(out), end_(out.size()) {}
  ~TextWriter() { out_.resize(end_); }
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Room for n more bytes; write them at the result and then call Commit with the new end.
  char* Reserve(size_t n) {
    if (end_ + n > out_.size()) [[unlikely]]
      Grow(n);
    return out_.data() + end_;
  }
  void Commit(const char* newEnd) { end_ = size_t(newEnd - out_.data()); }
  void Put(char c) {
    *Reserve(1) = c;
    ++end_;
  }
  void Put(std::string_view text) {
    std::memcpy(Reserve(text.size()), text.data(), text.size());
    end_ += text.size();
  }

 private:
  [[gnu::noinline]] void Grow(size_t n) { out_.resize(std::max(out_.size() * 2, end_ + n + 4096)); }

  std::string& out_;
  size_t end_;
};

template <typename Int>
void WriteInteger(Int value, TextWriter& w) {
  char* at = w.Reserve(24);
  w.Commit(std::to_chars(at, at + 24, value).ptr);
}

// Shortest round-trip digits, laid out in fixed notation for decimal exponents -4..14 (so whole
// values have no decimal point) and in exponent notation beyond.
void WriteDouble(double value, TextWriter& w) {
  if (!std::isfinite(value)) {
    w.Put("null");
    return;
  }
  // Whole values of the fixed range are the common case (counts, seconds) and print as integers.
  if (value > -1e15 && value < 1e15 && value == double(int64_t(value)) && !(value == 0 && std::signbit(value))) {
    WriteInteger(int64_t(value), w);
    return;
  }
  char buffer[32];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
  const char* mantissa = buffer[0] == '-' ? buffer + 1 : buffer;  // d[.ddd]e(+|-)xx
  const char* e = mantissa + 1;
  while (*e != 'e') ++e;
  int exponent = 0;
  for (const char* c = e + 2; c < end; ++c) exponent = exponent * 10 + (*c - '0');
  if (e[1] == '-') exponent = -exponent;
  if (exponent >= 15 || exponent < -4) {
    w.Put(std::string_view(buffer, size_t(end - buffer)));
    return;
  }
  const char* fraction = e > mantissa + 1 ? mantissa + 2 : e;  // digits after the first one
  const size_t fractionLength = size_t(e - fraction);
  char* out = w.Reserve(32);
  if (mantissa != buffer) *out++ = '-';
  if (exponent >= 0) {
    const size_t movedBeforePoint = std::min(size_t(exponent), fractionLength);
    *out++ = *mantissa;
    out = std::copy(fraction, fraction + movedBeforePoint, out);
    out = std::fill_n(out, size_t(exponent) - movedBeforePoint, '0');
    if (movedBeforePoint < fractionLength) {
      *out++ = '.';
      out = std::copy(fraction + movedBeforePoint, e, out);
    }
  } else {
    *out++ = '0';
    *out++ = '.';
    out = std::fill_n(out, size_t(-exponent - 1), '0');
    *out++ = *mantissa;
    out = std::copy(fraction, e, out);
  }
  w.Commit(out);
}

// Bytes a text cannot carry as they are: control characters, the quote, the backslash, and the
// start of anything that is not plain ASCII (checked as UTF-8).
constexpr std::array<bool, 256> MakeNeedsCare() {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
  return table;
}
constexpr auto kNeedsCare = MakeNeedsCare();

void WriteString(std::string_view text, TextWriter& w) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Room for the text as it is and the quotes; every escape makes room for what it adds.
  char* out = w.Reserve(text.size() + 2);
  *out++ = '"';
  size_t runStart = 0;  // bytes copied as they are go out in runs
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!kNeedsCare[c]) {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      if (size_t length = Utf8::SequenceLength(text, i)) {
        i += length;
        continue;
      }
    }
    out = std::copy(text.data() + runStart, text.data() + i, out);
    w.Commit(out);
    out = w.Reserve(text.size() - i + 8);
    if (c >= 0x80) {
      out = std::copy_n("\xEF\xBF\xBD", 3, out);  // U+FFFD for a byte that is not UTF-8
    } else {
      *out++ = '\\';
      switch (c) {
        case '"': *out++ = '"'; break;
        case '\\': *out++ = '\\'; break;
        case '\b': *out++ = 'b'; break;
        case '\f': *out++ = 'f'; break;
        case '\n': *out++ = 'n'; break;
        case '\r': *out++ = 'r'; break;
        case '\t': *out++ = 't'; break;
        default:
          out = std::copy_n("u00", 3, out);
          *out++ = kHex[c >> 4];
          *out++ = kHex[c & 0xF];
      }
    }
    runStart = ++i;
  }
  out = std::copy(text.data() + runStart, text.data() + text.size(), out);
  *out++ = '"';
  w.Commit(out);
}

void WriteValue(const Json& value, TextWriter& w) {
  switch (value.type()) {
    case Json::value_t::object: {
      w.Put('{');
      bool first = true;
      for (const auto& [key, member] : *value.get_ptr<const Json::object_t*>()) {
        if (!first) w.Put(',');
        first = false;
        WriteString(key, w);
        w.Put(':');
        WriteValue(member, w);
      }
      w.Put('}');
      break;
    }
    case Json::value_t::array: {
      w.Put('[');
      bool first = true;
      for (const auto& element : *value.get_ptr<const Json::array_t*>()) {
        if (!first) w.Put(',');
        first = false;
        WriteValue(element, w);
      }
      w.Put(']');
      break;
    }
    case Json::value_t::string: WriteString(*value.get_ptr<const Json::string_t*>(), w); break;
    case Json::value_t::boolean: w.Put(*value.get_ptr<const bool*>() ? "true" : "false"); break;
    case Json::value_t::number_integer: WriteInteger(*value.get_ptr<const int64_t*>(), w); break;
    case Json::value_t::number_unsigned: WriteInteger(*value.get_ptr<const uint64_t*>(), w); break;
    case Json::value_t::number_float: WriteDouble(*value.get_ptr<const double*>(), w); break;
    // Binary values never come from JSON text; like null they have no text of their own here.
    case Json::value_t::binary:
    case Json::value_t::discarded:
    case Json::value_t::null: w.Put("null"); break;
  }
}

template <typename Number>
bool ParseWholeText(const std::string& text, Number& result) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, result);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error, int maxDepth) {
  // Nearly every text is well formed and read in one pass. What the quick reader refuses is read
  // again by the depth scan and the full parser, for their messages and places.
  if (std::optional<Json> value = QuickParseJson(text, maxDepth)) return value;
  if (const size_t tooDeep = FirstTooDeep(text, maxDepth); tooDeep != std::string_view::npos) {
    if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels" + PlaceOf(text, tooDeep);
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // The parser counts bytes read, so the byte it stopped at is one before.
    if (error) *error = WhatIsWrong(e, true) + PlaceOf(text, e.byte > 0 ? e.byte - 1 : 0);
  } catch (const Json::exception& e) {
    if (error) *error = WhatIsWrong(e, false);
  }
  return std::nullopt;
}

std::optional<Json> ParseJsonText(std::string_view text, std::string_view sourceName, std::string* error) {
  std::string problem;
  std::optional<Json> value = ParseJson(text, &problem);
  if (value && !value->is_object()) {
    value.reset();
    problem = "not a JSON object";
  }
  if (!value && error) *error = std::string(sourceName) + ": " + problem;
  return value;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string* error) {
  const auto fail = [&](const char* problem) -> std::optional<Json> {
    if (error) *error = file.string() + ": " + problem;
    return std::nullopt;
  };
  // Checked first so that an absent file, which several callers expect, is not logged as a failure.
  if (!Files::Exists(file)) return fail("no such file");
  std::optional<std::string> text = Files::ReadText(file);
  if (!text) return fail("cannot be read");
  return ParseJsonText(*text, file.string(), error);
}

void DumpJsonTo(const Json& value, std::string& out) {
  TextWriter writer(out);
  WriteValue(value, writer);
}

std::string DumpJson(const Json& value) {
  std::string out;
  DumpJsonTo(value, out);
  return out;
}

Json JsonFloat(float value) {
  if (!std::isfinite(value)) return Json(double(value));
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double nearest = 0;
  std::from_chars(buffer, written.ptr, nearest);
  return Json(nearest);
}

int64_t JsonToInt64(const Json& value, int64_t defaultValue) {
  switch (value.type()) {
    case Json::value_t::number_integer: return value.get<int64_t>();
    case Json::value_t::number_unsigned: {
      const uint64_t u = value.get<uint64_t>();
      return u <= uint64_t(std::numeric_limits<int64_t>::max()) ? int64_t(u) : defaultValue;
    }
    case Json::value_t::number_float: {
      const double rounded = std::nearbyint(value.get<double>());  // the default mode rounds half to even
      if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) return defaultValue;
      return int64_t(rounded);
    }
    case Json::value_t::string: {
      int64_t parsed = 0;
      return ParseWholeText(value.get_ref<const std::string&>(), parsed) ? parsed : defaultValue;
    }
    default: return defaultValue;
  }
}

double JsonToDouble(const Json& value, double defaultValue) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    double parsed = 0;
    return ParseWholeText(value.get_ref<const std::string&>(), parsed) ? parsed : defaultValue;
  }
  return defaultValue;
}

std::string JsonToText(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string: return value.get<std::string>();
    case Json::value_t::boolean: return value.get<bool>() ? "True" : "False";
    case Json::value_t::null:
    case Json::value_t::discarded: return {};
    default: return DumpJson(value);
  }
}

}  // namespace engine
