// The UTF-8 reader: which byte sequences are characters, how a text with refused bytes is walked,
// counted, cut and repaired, and which code points are letters or digits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/utf8.h"

namespace {

namespace Utf8 = engine::Utf8;

struct SequenceCase {
  const char* name;
  // Held as std::string because a plain literal would end at its first NUL; the Nul row gives its
  // length explicitly for that reason.
  std::string bytes;
  std::size_t length;  // of the well-formed sequence at the start; 0: refused
  // Compared only when length is above 0; refused rows expect the replacement character, whatever
  // stands here.
  char32_t codePoint;  // when well-formed
};

// Refused rows sit next to the valid limits. C0 AF would decode to 0x2F, a slash that has a
// one-byte form; ED A0 80 to D800, the first surrogate; F4 90 80 80 to 110000, one past the last
// code point. A decoder that only joins payload bits would accept all three.
const std::vector<SequenceCase> kSequences = {
    // Well-formed, at both ends of every length.
    {"Nul", std::string("\0", 1), 1, 0x0},
    {"AsciiLetter", "A", 1, 0x41},
    {"AsciiHighest", "\x7F", 1, 0x7F},
    {"TwoBytesLowest", "\xC2\x80", 2, 0x80},
    {"TwoBytesAccentedE", "\xC3\xA9", 2, 0xE9},
    {"TwoBytesHighest", "\xDF\xBF", 2, 0x7FF},
    {"ThreeBytesLowest", "\xE0\xA0\x80", 3, 0x800},
    {"ThreeBytesEuro", "\xE2\x82\xAC", 3, 0x20AC},
    {"ThreeBytesBelowSurrogates", "\xED\x9F\xBF", 3, 0xD7FF},
    {"ThreeBytesAboveSurrogates", "\xEE\x80\x80", 3, 0xE000},
    {"ThreeBytesHighest", "\xEF\xBF\xBF", 3, 0xFFFF},
    {"FourBytesLowest", "\xF0\x90\x80\x80", 4, 0x10000},
    {"FourBytesEmoji", "\xF0\x9F\x98\x80", 4, 0x1F600},
    {"FourBytesHighest", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
    {"FollowedByMore", "\xC3\xA9z", 2, 0xE9},
    // Overlong forms.
    {"OverlongTwoBytesSlash", "\xC0\xAF", 0, 0},
    {"OverlongTwoBytesHighest", "\xC1\xBF", 0, 0},
    {"OverlongThreeBytesSlash", "\xE0\x80\xAF", 0, 0},
    {"OverlongThreeBytesHighest", "\xE0\x9F\xBF", 0, 0},
    {"OverlongFourBytesSlash", "\xF0\x80\x80\xAF", 0, 0},
    {"OverlongFourBytesHighest", "\xF0\x8F\xBF\xBF", 0, 0},
    // Encoded surrogates.
    {"SurrogateFirst", "\xED\xA0\x80", 0, 0},
    {"SurrogateLowHalf", "\xED\xB0\x80", 0, 0},
    {"SurrogateLast", "\xED\xBF\xBF", 0, 0},
    // Past U+10FFFF.
    {"PastLastCodePoint", "\xF4\x90\x80\x80", 0, 0},
    {"LeadF5", "\xF5\x80\x80\x80", 0, 0},
    {"LeadF7", "\xF7\xBF\xBF\xBF", 0, 0},
    {"FiveBytes", "\xF8\x88\x80\x80\x80", 0, 0},
    {"ByteFE", "\xFE", 0, 0},
    {"ByteFF", "\xFF", 0, 0},
    // Cut short.
    {"TwoBytesAlone", "\xC3", 0, 0},
    {"ThreeBytesMissingOne", "\xE2\x82", 0, 0},
    {"FourBytesMissingOne", "\xF0\x9F\x98", 0, 0},
    {"ContinuationReplacedByAscii", "\xE2\x82z", 0, 0},
    {"LeadBeforeLead", "\xC3\xC3\xA9", 0, 0},
    // Stray continuation bytes.
    {"StrayLowestContinuation", "\x80", 0, 0},
    {"StrayHighestContinuation", "\xBF", 0, 0},
    {"StrayBeforeLetter", "\x9Fz", 0, 0},
};

TEST(Utf8Test, SequencesAreReadOrRefusedByteExactly) {
  for (const SequenceCase& c : kSequences) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8::SequenceLength(c.bytes), c.length);
    const Utf8::Character character = Utf8::DecodeAt(c.bytes, 0);
    EXPECT_EQ(character.valid, c.length > 0);
    EXPECT_EQ(character.codePoint, c.length > 0 ? c.codePoint : Utf8::kReplacementCharacter);
    // A refused sequence uses up one byte, not its intended length, so reading resumes at the next
    // byte. In E2 82 followed by z, the z therefore survives as a character of its own.
    EXPECT_EQ(character.bytes, c.bytes.substr(0, c.length > 0 ? c.length : 1)) << "a refused byte stands alone";
    if (c.length == 0) {
      EXPECT_FALSE(Utf8::IsValid(c.bytes));
      // Only the first three bytes are compared, because what follows depends on the row: later
      // refused bytes get replacements of their own, and valid ones are kept.
      EXPECT_EQ(Utf8::ReplaceInvalid(c.bytes).substr(0, 3), Utf8::kReplacementBytes);
    } else if (c.length == c.bytes.size()) {
      // Reached only when the sequence fills the whole text, which leaves out the FollowedByMore
      // row.
      EXPECT_TRUE(Utf8::IsValid(c.bytes));
      EXPECT_EQ(Utf8::ReplaceInvalid(c.bytes), c.bytes);
    }
  }
  // The second argument is a byte offset; at the end of the text the answer is 0 instead of a read
  // beyond it.
  EXPECT_EQ(Utf8::SequenceLength("ab", 2), 0u) << "past the end";
}

TEST(Utf8Test, RefusedBytesAreOneCharacterEachWhenWalkingCountingCuttingAndReplacing) {
  // a, é, a stray continuation, 😀, then a euro sign cut short (two refused bytes).
  const std::string text = "a\xC3\xA9\x80\xF0\x9F\x98\x80\xE2\x82";
  std::vector<char32_t> codePoints;
  std::vector<std::string> pieces;
  for (const Utf8::Character& c : Utf8::Characters(text)) {
    codePoints.push_back(c.codePoint);
    // Copies the bytes into a string. Joined in order, the pieces give the original text back, so
    // walking loses nothing even where bytes are refused.
    pieces.emplace_back(c.bytes);
  }
  EXPECT_EQ(codePoints, (std::vector<char32_t>{0x61, 0xE9, 0xFFFD, 0x1F600, 0xFFFD, 0xFFFD}));
  EXPECT_EQ(pieces, (std::vector<std::string>{"a", "\xC3\xA9", "\x80", "\xF0\x9F\x98\x80", "\xE2", "\x82"}));
  EXPECT_EQ(Utf8::CountCharacters(text), 6u);
  EXPECT_FALSE(Utf8::IsValid(text));
  // Each refused byte grows from one byte to three, so ten bytes become sixteen; code that keeps
  // byte offsets cannot reuse them after the repair.
  EXPECT_EQ(Utf8::ReplaceInvalid(text), "a\xC3\xA9\xEF\xBF\xBD\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_TRUE(Utf8::IsValid(Utf8::ReplaceInvalid(text)));

  EXPECT_EQ(Utf8::TruncateToCharacters(text, 0), "");
  EXPECT_EQ(Utf8::TruncateToCharacters(text, 2), "a\xC3\xA9");
  // Cutting does not repair: the stray 0x80 counts as one character and stays in the result.
  EXPECT_EQ(Utf8::TruncateToCharacters(text, 4), "a\xC3\xA9\x80\xF0\x9F\x98\x80");
  // A limit above the character count returns the text whole.
  EXPECT_EQ(Utf8::TruncateToCharacters(text, 99), text);

  const std::string valid = "Žluťoučký kůň 😀";
  EXPECT_EQ(Utf8::ReplaceInvalid(valid), valid);
  EXPECT_EQ(Utf8::CountCharacters(valid), 15u);
  EXPECT_TRUE(Utf8::IsValid(""));
  EXPECT_EQ(Utf8::CountCharacters(""), 0u);
  // The loop body must not run at all; it exists only to report a failure if it does.
  for (const Utf8::Character& c : Utf8::Characters("")) ADD_FAILURE() << "the empty text has no character " << c.bytes;
}

TEST(Utf8Test, CutByCharactersNeverEndsInsideOne) {
  // The hundredth byte is the first of "ž": a cut of 100 bytes would end inside it.
  const std::string reply = std::string(99, '9') + "\xC5\xBE and more";
  // The limit counts characters, so 99 digits and the two-byte letter are kept: 100 characters in
  // 101 bytes.
  EXPECT_EQ(Utf8::TruncateToCharacters(reply, 100), std::string(99, '9') + "\xC5\xBE");
  EXPECT_TRUE(Utf8::IsValid(Utf8::TruncateToCharacters(reply, 100)));
}

TEST(Utf8Test, LettersAndDigitsOfEveryScriptAndNothingElse) {
  struct Case {
    char32_t codePoint;
    bool letterOrDigit;
  };
  // Digits of other scripts count, as do letters beyond U+FFFF such as U+10400. Number-like signs
  // such as superscript two and the Roman numeral one do not, nor does a combining accent alone.
  // The fillers in the last rows are letters by Unicode category yet are expected to be refused,
  // so a plain category lookup would not pass.
  const Case cases[] = {
      {U'A', true},    {U'z', true},    {U'0', true},    {U'9', true},      {0xE9, true} /* é */,
      {0x17E, true},   {0x416, true},   {0x5D0, true},   {0x4E2D, true},    {0x2B0, true} /* modifier h */,
      {0x661, true},   {0x966, true},   {0x1D7CE, true}, {0x10400, true},   {U'/', false},
      {U':', false},   {U' ', false},   {U'_', false},   {U'-', false},     {U'.', false},
      {0x0, false},    {0x85, false},   {0xA0, false},   {0xAD, false},     {0xB2, false} /* superscript 2 */,
      {0x301, false},  {0x2028, false}, {0x200B, false}, {0x202E, false},   {0x2160, false} /* roman one */,
      {0x3000, false}, {0xFEFF, false}, {0xE000, false}, {0x10FFFF, false}, {0x115F, false} /* fillers */,
      {0x1160, false}, {0x3164, false}, {0xFFA0, false},
  };
  for (const Case& c : cases) {
    // The cast makes the code point print as a number, so a failing row is named in the usual U+
    // hexadecimal form.
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << std::uppercase << uint32_t(c.codePoint));
    EXPECT_EQ(Utf8::IsLetterOrDigit(c.codePoint), c.letterOrDigit);
  }
}

}  // namespace
