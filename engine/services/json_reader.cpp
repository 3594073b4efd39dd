#include "engine/services/json_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/utf8.h"

namespace engine {
namespace {

// Nesting read by recursion stops here whatever the caller allows, so the stack stays small.
constexpr int kRecursionLimit = 256;

// Bytes a text carries as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> MakePlainBytes() {
  std::array<bool, 256> table{};
  for (int c = 0x20; c < 0x80; ++c) table[c] = c != '"' && c != '\\';
  return table;
}
constexpr auto kPlainBytes = MakePlainBytes();

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool IsPlain(char c) { return kPlainBytes[static_cast<unsigned char>(c)]; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf8(char32_t codePoint, std::string& out) {
  if (codePoint < 0x80) {
    out += char(codePoint);
  } else if (codePoint < 0x800) {
    out += char(0xC0 | (codePoint >> 6));
    out += char(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += char(0xE0 | (codePoint >> 12));
    out += char(0x80 | ((codePoint >> 6) & 0x3F));
    out += char(0x80 | (codePoint & 0x3F));
  } else {
    out += char(0xF0 | (codePoint >> 18));
    out += char(0x80 | ((codePoint >> 12) & 0x3F));
    out += char(0x80 | ((codePoint >> 6) & 0x3F));
    out += char(0x80 | (codePoint & 0x3F));
  }
}

class Reader {
 public:
  Reader(std::string_view text, int maxDepth)
      : at_(text.data()), end_(text.data() + text.size()), maxDepth_(std::min(maxDepth, kRecursionLimit)) {}

  bool ReadDocument(Json& out) {
    if (at_ != end_ && static_cast<unsigned char>(*at_) == 0xEF) {
      if (end_ - at_ < 3 || std::memcmp(at_, "\xEF\xBB\xBF", 3) != 0) return false;
      at_ += 3;
    }
    SkipSpace();
    if (!ReadValue(out)) return false;
    SkipSpace();
    return Peek() == '\0';
  }

 private:
  // The byte at the read position, or NUL at the end (a NUL byte is never part of a value).
  char Peek() const { return at_ != end_ ? *at_ : '\0'; }

  void SkipSpace() {
    while (at_ != end_ && IsSpace(*at_)) ++at_;
  }

  bool ReadValue(Json& out) {
    switch (Peek()) {
      case '{': return ReadObject(out);
      case '[': return ReadArray(out);
      case '"': {
        std::string_view text;
        if (!ReadString(text)) return false;
        out = Json::string_t(text);
        return true;
      }
      case 't': out = true; return ReadWord("true");
      case 'f': out = false; return ReadWord("false");
      case 'n': out = nullptr; return ReadWord("null");
      default: return ReadNumber(out);
    }
  }

  bool ReadWord(std::string_view word) {
    if (size_t(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0) return false;
    at_ += word.size();
    return true;
  }

  // The members are gathered on a stack shared by all levels and moved into the object at its end,
  // so its storage is allocated once and no key is copied when it grows.
  bool ReadObject(Json& out) {
    if (++depth_ > maxDepth_) return false;
    ++at_;
    const size_t first = members_.size();
    SkipSpace();
    if (Peek() == '}') {
      ++at_;
    } else {
      for (;;) {
        if (Peek() != '"') return false;
        std::string_view key;
        if (!ReadString(key)) return false;
        // A key given again keeps its first place and takes the later value.
        size_t slot = first;
        while (slot != members_.size() && members_[slot].first != key) ++slot;
        if (slot == members_.size()) members_.emplace_back(std::string(key), nullptr);
        SkipSpace();
        if (Peek() != ':') return false;
        ++at_;
        SkipSpace();
        Json value;
        if (!ReadValue(value)) return false;
        members_[slot].second = std::move(value);
        SkipSpace();
        if (Peek() == '}') break;
        if (Peek() != ',') return false;
        ++at_;
        SkipSpace();
      }
      ++at_;
    }
    out = Json(Json::value_t::object);
    auto& object = *out.get_ptr<Json::object_t*>();
    object.reserve(members_.size() - first);
    for (auto member = members_.begin() + std::ptrdiff_t(first); member != members_.end(); ++member)
      object.emplace_back(std::move(member->first), std::move(member->second));
    members_.erase(members_.begin() + std::ptrdiff_t(first), members_.end());
    --depth_;
    return true;
  }

  bool ReadArray(Json& out) {
    if (++depth_ > maxDepth_) return false;
    ++at_;
    const size_t first = elements_.size();
    SkipSpace();
    if (Peek() == ']') {
      ++at_;
    } else {
      for (;;) {
        Json element;
        if (!ReadValue(element)) return false;
        elements_.push_back(std::move(element));
        SkipSpace();
        if (Peek() == ']') break;
        if (Peek() != ',') return false;
        ++at_;
        SkipSpace();
      }
      ++at_;
    }
    const auto begin = elements_.begin() + std::ptrdiff_t(first);
    out = Json::array_t(std::make_move_iterator(begin), std::make_move_iterator(elements_.end()));
    elements_.erase(begin, elements_.end());
    --depth_;
    return true;
  }

  // Reads the text whose opening quote is at the read position. The result points into the JSON
  // text when it holds no escape, otherwise into a buffer that the next text reuses.
  bool ReadString(std::string_view& result) {
    const char* run = ++at_;
    bool escaped = false;
    for (;;) {
      while (at_ != end_ && IsPlain(*at_)) ++at_;
      if (at_ == end_) return false;
      const char c = *at_;
      if (c == '"') break;
      if (static_cast<unsigned char>(c) >= 0x80) {
        const size_t length = Utf8::SequenceLength(std::string_view(at_, size_t(end_ - at_)));
        if (length == 0) return false;
        at_ += length;
        continue;
      }
      if (c != '\\') return false;  // a control character
      if (!escaped) buffer_.clear();
      escaped = true;
      buffer_.append(run, at_);
      if (!ReadEscape()) return false;
      run = at_;
    }
    if (escaped) {
      buffer_.append(run, at_);
      result = buffer_;
    } else {
      result = std::string_view(run, size_t(at_ - run));
    }
    ++at_;
    return true;
  }

  // Reads the escape whose backslash is at the read position into the buffer.
  bool ReadEscape() {
    ++at_;
    if (at_ == end_) return false;
    const char c = *at_++;
    switch (c) {
      case '"':
      case '\\':
      case '/': buffer_ += c; return true;
      case 'b': buffer_ += '\b'; return true;
      case 'f': buffer_ += '\f'; return true;
      case 'n': buffer_ += '\n'; return true;
      case 'r': buffer_ += '\r'; return true;
      case 't': buffer_ += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    int codePoint = ReadHex4();
    if (codePoint < 0 || (codePoint >= 0xDC00 && codePoint <= 0xDFFF)) return false;
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
      // The high half of a pair: the low half must follow as an escape of its own.
      if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
      at_ += 2;
      const int low = ReadHex4();
      if (low < 0xDC00 || low > 0xDFFF) return false;
      codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(char32_t(codePoint), buffer_);
    return true;
  }

  // The four hex digits at the read position, or -1.
  int ReadHex4() {
    if (end_ - at_ < 4) return -1;
    int value = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexValue(at_[i]);
      if (digit < 0) return -1;
      value = value * 16 + digit;
    }
    at_ += 4;
    return value;
  }

  static const char* SkipDigits(const char* p, const char* end) {
    while (p != end && IsDigit(*p)) ++p;
    return p;
  }

  // A number as JSON writes it: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  bool ReadNumber(Json& out) {
    const char* start = at_;
    const char* p = at_;
    const bool negative = p != end_ && *p == '-';
    if (negative) ++p;
    if (p == end_ || !IsDigit(*p)) return false;
    p = *p == '0' ? p + 1 : SkipDigits(p, end_);
    bool whole = true;
    if (p != end_ && *p == '.') {
      whole = false;
      if (++p == end_ || !IsDigit(*p)) return false;
      p = SkipDigits(p, end_);
    }
    if (p != end_ && (*p == 'e' || *p == 'E')) {
      whole = false;
      if (++p != end_ && (*p == '+' || *p == '-')) ++p;
      if (p == end_ || !IsDigit(*p)) return false;
      p = SkipDigits(p, end_);
    }
    at_ = p;
    // A whole number that does not fit its 64-bit kind is read as a double.
    if (whole && negative) {
      int64_t value = 0;
      if (std::from_chars(start, p, value).ec == std::errc()) {
        out = Json::number_integer_t(value);
        return true;
      }
    } else if (whole) {
      uint64_t value = 0;
      if (std::from_chars(start, p, value).ec == std::errc()) {
        out = Json::number_unsigned_t(value);
        return true;
      }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(start, p, value);
    if (error != std::errc() || end != p) return false;
    out = value;
    return true;
  }

  const char* at_;
  const char* end_;
  const int maxDepth_;
  int depth_ = 0;
  std::string buffer_;
  std::vector<std::pair<std::string, Json>> members_;
  std::vector<Json> elements_;
};

}  // namespace

std::optional<Json> QuickParseJson(std::string_view text, int maxDepth) {
  std::optional<Json> value(std::in_place);
  Reader reader(text, maxDepth);
  if (!reader.ReadDocument(*value)) return std::nullopt;
  return value;
}

}  // namespace engine
