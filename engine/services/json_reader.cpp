#include "engine/services/json_reader.h"

#include <algorithm>
#include <array>
#include <bit>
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

// Half of a shipped file's bytes are indentation, and most of the rest sit in texts: both are
// skipped eight bytes at a time. A word is loaded in memory order, so its first byte is its lowest.
static_assert(std::endian::native == std::endian::little);
constexpr uint64_t kOnes = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x8080808080808080;

uint64_t LoadEight(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// How many of the eight bytes come before the first one that is not a space (8 when none is).
int LeadingSpaces(uint64_t word) {
  const uint64_t others = word ^ (kOnes * ' ');
  return others == 0 ? 8 : std::countr_zero(others) / 8;
}

// How many of the eight bytes come before the first one that is not plain (8 when all are). Each
// test marks the high bit of a byte of its kind; a mark can also fall on a byte after a true one
// (a borrow runs on), never before it, so the first mark is exact.
int LeadingPlain(uint64_t word) {
  const uint64_t quote = word ^ (kOnes * '"');
  const uint64_t backslash = word ^ (kOnes * '\\');
  const uint64_t marks =
      (((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) | ((word - kOnes * 0x20) & ~word) | word) &
      kHighBits;
  return marks == 0 ? 8 : std::countr_zero(marks) / 8;
}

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

// The stacks a reader gathers members and elements on, and its buffer for texts with escapes. They
// keep their storage from one text to the next, since a start reads a few hundred files in a row.
struct Scratch {
  std::string buffer;
  std::vector<std::pair<std::string, Json>> members;
  std::vector<Json> elements;
};

// Each Read function returns the value it read, built where the caller keeps it; on a refusal it
// sets failed_ and returns null, and every caller returns at once.
class Reader {
 public:
  Reader(std::string_view text, int maxDepth, Scratch& scratch)
      : at_(text.data()),
        end_(text.data() + text.size()),
        maxDepth_(std::min(maxDepth, kRecursionLimit)),
        buffer_(scratch.buffer),
        members_(scratch.members),
        elements_(scratch.elements) {}
  // A refused text leaves nothing behind.
  ~Reader() {
    members_.clear();
    elements_.clear();
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  std::optional<Json> ReadDocument() {
    if (at_ != end_ && static_cast<unsigned char>(*at_) == 0xEF) {
      if (end_ - at_ < 3 || std::memcmp(at_, "\xEF\xBB\xBF", 3) != 0) return std::nullopt;
      at_ += 3;
    }
    SkipSpace();
    std::optional<Json> value(ReadValue());
    SkipSpace();
    if (failed_ || Peek() != '\0') return std::nullopt;
    return value;
  }

 private:
  // The byte at the read position, or NUL at the end (a NUL byte is never part of a value).
  char Peek() const { return at_ != end_ ? *at_ : '\0'; }

  void SkipSpace() {
    for (;;) {
      while (end_ - at_ >= 8) {
        const int spaces = LeadingSpaces(LoadEight(at_));
        at_ += spaces;
        if (spaces < 8) break;
      }
      if (at_ == end_ || !IsSpace(*at_)) return;
      ++at_;  // a line feed, tab or carriage return, or a space near the end
    }
  }

  Json Refuse() {
    failed_ = true;
    return nullptr;
  }

  Json ReadValue() {
    switch (Peek()) {
      case '{': return ReadObject();
      case '[': return ReadArray();
      case '"': {
        const std::string_view text = ReadString();
        if (failed_) return nullptr;
        return Json(text);
      }
      case 't': return ReadWord("true") ? Json(true) : Refuse();
      case 'f': return ReadWord("false") ? Json(false) : Refuse();
      case 'n': return ReadWord("null") ? Json(nullptr) : Refuse();
      default: return ReadNumber();
    }
  }

  bool ReadWord(std::string_view word) {
    if (size_t(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0) return false;
    at_ += word.size();
    return true;
  }

  // The members are gathered on a stack shared by all levels and moved into the object at its end,
  // so its storage is allocated once and no key is copied when it grows.
  Json ReadObject() {
    if (++depth_ > maxDepth_) return Refuse();
    ++at_;
    const size_t first = members_.size();
    SkipSpace();
    if (Peek() == '}') {
      ++at_;
    } else {
      for (;;) {
        if (Peek() != '"') return Refuse();
        std::string key(ReadString());
        if (failed_) return nullptr;
        SkipSpace();
        if (Peek() != ':') return Refuse();
        ++at_;
        SkipSpace();
        Json value = ReadValue();
        if (failed_) return nullptr;
        // A key given again keeps its first place and takes the later value.
        size_t slot = first;
        while (slot != members_.size() && members_[slot].first != key) ++slot;
        if (slot == members_.size()) {
          members_.emplace_back(std::move(key), std::move(value));
        } else {
          members_[slot].second = std::move(value);
        }
        SkipSpace();
        if (Peek() == '}') break;
        if (Peek() != ',') return Refuse();
        ++at_;
        SkipSpace();
      }
      ++at_;
    }
    Json result(Json::value_t::object);
    auto& object = *result.get_ptr<Json::object_t*>();
    object.reserve(members_.size() - first);
    for (auto member = members_.begin() + std::ptrdiff_t(first); member != members_.end(); ++member)
      object.emplace_back(std::move(member->first), std::move(member->second));
    members_.erase(members_.begin() + std::ptrdiff_t(first), members_.end());
    --depth_;
    return result;
  }

  Json ReadArray() {
    if (++depth_ > maxDepth_) return Refuse();
    ++at_;
    const size_t first = elements_.size();
    SkipSpace();
    if (Peek() == ']') {
      ++at_;
    } else {
      for (;;) {
        elements_.push_back(ReadValue());
        if (failed_) return nullptr;
        SkipSpace();
        if (Peek() == ']') break;
        if (Peek() != ',') return Refuse();
        ++at_;
        SkipSpace();
      }
      ++at_;
    }
    const auto begin = elements_.begin() + std::ptrdiff_t(first);
    Json result(Json::array_t(std::make_move_iterator(begin), std::make_move_iterator(elements_.end())));
    elements_.erase(begin, elements_.end());
    --depth_;
    return result;
  }

  // Reads the text whose opening quote is at the read position. The result points into the JSON
  // text when it holds no escape, otherwise into a buffer that the next text reuses.
  std::string_view ReadString() {
    const char* run = ++at_;
    bool escaped = false;
    for (;;) {
      while (end_ - at_ >= 8) {
        const int plain = LeadingPlain(LoadEight(at_));
        at_ += plain;
        if (plain < 8) break;
      }
      while (at_ != end_ && IsPlain(*at_)) ++at_;
      if (at_ == end_) return RefuseText();
      const char c = *at_;
      if (c == '"') break;
      if (static_cast<unsigned char>(c) >= 0x80) {
        const size_t length = Utf8::SequenceLength(std::string_view(at_, size_t(end_ - at_)));
        if (length == 0) return RefuseText();
        at_ += length;
        continue;
      }
      if (c != '\\') return RefuseText();  // a control character
      if (!escaped) buffer_.clear();
      escaped = true;
      buffer_.append(run, at_);
      if (!ReadEscape()) return RefuseText();
      run = at_;
    }
    std::string_view result(run, size_t(at_ - run));
    if (escaped) {
      buffer_.append(run, at_);
      result = buffer_;
    }
    ++at_;
    return result;
  }

  std::string_view RefuseText() {
    failed_ = true;
    return {};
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
  Json ReadNumber() {
    const char* start = at_;
    const char* p = at_;
    const bool negative = p != end_ && *p == '-';
    if (negative) ++p;
    if (p == end_ || !IsDigit(*p)) return Refuse();
    p = *p == '0' ? p + 1 : SkipDigits(p, end_);
    bool whole = true;
    if (p != end_ && *p == '.') {
      whole = false;
      if (++p == end_ || !IsDigit(*p)) return Refuse();
      p = SkipDigits(p, end_);
    }
    if (p != end_ && (*p == 'e' || *p == 'E')) {
      whole = false;
      if (++p != end_ && (*p == '+' || *p == '-')) ++p;
      if (p == end_ || !IsDigit(*p)) return Refuse();
      p = SkipDigits(p, end_);
    }
    at_ = p;
    // A whole number that does not fit its 64-bit kind is read as a double.
    if (whole && negative) {
      int64_t value = 0;
      if (std::from_chars(start, p, value).ec == std::errc()) return Json::number_integer_t(value);
    } else if (whole) {
      uint64_t value = 0;
      if (std::from_chars(start, p, value).ec == std::errc()) return Json::number_unsigned_t(value);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(start, p, value);
    if (error != std::errc() || end != p) return Refuse();
    return value;
  }

  const char* at_;
  const char* end_;
  const int maxDepth_;
  int depth_ = 0;
  bool failed_ = false;
  std::string& buffer_;
  std::vector<std::pair<std::string, Json>>& members_;
  std::vector<Json>& elements_;
};

}  // namespace

std::optional<Json> QuickParseJson(std::string_view text, int maxDepth) {
  thread_local Scratch scratch;
  return Reader(text, maxDepth, scratch).ReadDocument();
}

}  // namespace engine
