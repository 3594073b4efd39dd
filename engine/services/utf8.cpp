/*
 * Walks UTF-8 text one sequence at a time, with SequenceLength giving the bytes to step over and 0
 * for a malformed place. Where text is counted, cut or repaired, a malformed byte is stepped over
 * singly as one character, so the loops always advance and agree on where characters begin.
 */
#include "engine/services/utf8.h"

#include <algorithm>
#include <iterator>

namespace engine::Utf8 {
namespace {

struct CodePointRange {
  char32_t first, last;
};

// Letters and decimal digits, sorted and merged: {first, last} pairs.
constexpr CodePointRange kLettersAndDigits[] = {
#include "engine/services/unicode_letters.inc"
};

}  // namespace

// Masks the length marker off the lead byte, then appends six bits from each following byte. For
// C3 A9: C3 & 1F is 3, and 3 << 6 | 29 gives E9.
Character DecodeAt(std::string_view text, std::size_t at) {
  const std::size_t length = SequenceLength(text, at);
  if (length == 0) return {kReplacementCharacter, text.substr(at, 1), false};
  // Going through unsigned char keeps bytes from 80 up from turning into huge values where char is
  // signed.
  const auto byte = [&](std::size_t k) { return char32_t(static_cast<unsigned char>(text[at + k])); };
  static constexpr char32_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t codePoint = byte(0) & kLeadBits[length];
  for (std::size_t k = 1; k < length; ++k) codePoint = codePoint << 6 | (byte(k) & 0x3F);
  return {codePoint, text.substr(at, length), true};
}

bool IsValid(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) at += std::max<std::size_t>(SequenceLength(text, at), 1);
  return count;
}

// The result is a view into the caller's text, which must outlive it, and never ends inside a
// valid sequence.
std::string_view TruncateToCharacters(std::string_view text, std::size_t maxCharacters) {
  std::size_t at = 0;
  for (std::size_t count = 0; at < text.size() && count < maxCharacters; ++count)
    at += std::max<std::size_t>(SequenceLength(text, at), 1);
  return text.substr(0, at);
}

std::string ReplaceInvalid(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (const std::size_t length = SequenceLength(text, at)) {
      out.append(text.substr(at, length));
      at += length;
    } else {
      out.append(kReplacementBytes);
      ++at;
    }
  }
  return out;
}

// Needs the ranges sorted and without overlap. With 30-39 followed by 41-5A, the search for 3A
// lands on the second range, whose start lies above it, so the answer is false.
bool IsLetterOrDigit(char32_t codePoint) {
  // The first range that does not end before the code point.
  auto range = std::lower_bound(std::begin(kLettersAndDigits), std::end(kLettersAndDigits), codePoint,
                                [](const CodePointRange& r, char32_t c) { return r.last < c; });
  return range != std::end(kLettersAndDigits) && range->first <= codePoint;
}

}  // namespace engine::Utf8
