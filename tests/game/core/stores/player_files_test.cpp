// Nickname checks and per-player paths, the one gate every per-player file name passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/log.h"
#include "game/core/stores/player_files.h"
#include "tests/game/core/stores/stores_fixture.h"

namespace {

using engine::LogBook;
using game::PlayerFiles;

// Runs a table of nicknames through the check, then looks at the paths built from a nickname and a
// suffix, and last at how a damaged file is moved to a new name. The StoresTest base gives each
// test an empty data folder, and PathOf, Read, Write and Has all work inside it. The path test
// depends on its order: it counts logged exceptions before it passes the refused nicknames.
class PlayerFilesTest : public core_stores_test::StoresTest {};

// The limit of 32 counts characters, not bytes: 32 two-byte letters (64 bytes) pass, while 33
// ASCII letters (33 bytes) fail.
TEST_F(PlayerFilesTest, NicknamesAreVisibleLettersDigitsAndSingleBlanksOfBoundedLength) {
  struct Case {
    const char* name;
    // A std::string because the Nul row holds a zero byte: built with length 5 it keeps "ab", the
    // zero and "cd", where a char pointer would end after "ab".
    std::string nickname;
    bool valid;
  };
  std::string letters32, letters33;
  for (int i = 0; i < 32; ++i) letters32 += "ž";  // 32 characters in 64 bytes
  letters33 = letters32 + "ž";
  // The last rows are malformed UTF-8, which must be refused and not repaired: an overlong slash,
  // for one, would become a path separator in a lenient decoder.
  const Case cases[] = {
      {"Unknown", "Unknown", true},
      {"OneLetter", "a", true},
      {"Underscore", "Player_1", true},
      {"Dashes", "x-Y-z", true},
      {"Digits", "007", true},
      {"ThirtyTwoAscii", std::string(32, 'k'), true},
      {"BlankBetweenWords", "Bob Smith", true},
      {"Czech", "ňuf", true},
      {"CzechWords", "Žluťoučký kůň", true},
      {"Cyrillic", "Иван", true},
      {"Chinese", "李小龙", true},
      {"ArabicIndicDigits", "٣٤", true},
      {"ThirtyTwoTwoByteLetters", letters32, true},
      {"Empty", "", false},
      {"LineBreak", "a\n", false},
      {"Tab", "a\tb", false},
      {"Dot", ".", false},
      {"DotDot", "..", false},
      {"ParentFolder", "../x", false},
      {"Slash", "a/b", false},
      {"Backslash", "a\\b", false},
      {"LeadingBlank", " Bob", false},
      {"TrailingBlank", "Bob ", false},
      {"DoubleBlank", "Bob  Smith", false},
      {"BlankAlone", " ", false},
      {"BlanksAlone", "   ", false},
      {"Extension", "x.dat", false},
      {"ThirtyThreeAscii", std::string(33, 'k'), false},
      {"ThirtyThreeTwoByteLetters", letters33, false},
      {"Long", std::string(200, 'a'), false},
      {"Nul", std::string("ab\0cd", 5), false},
      {"NoBreakSpaceAlone", "\xC2\xA0", false},
      {"NoBreakSpaceBetweenWords", "Bob\xC2\xA0Smith", false},
      {"IdeographicSpace", "\xE3\x80\x80", false},
      {"ZeroWidthSpace", "\xE2\x80\x8B", false},
      {"ZeroWidthSpaceInName", "Tom\xE2\x80\x8Bmy", false},
      {"RightToLeftOverride", "\xE2\x80\xAEtoM", false},
      {"LineSeparator", "a\xE2\x80\xA8z", false},
      {"NextLine", "a\xC2\x85z", false},
      {"ByteOrderMark", "\xEF\xBB\xBFTom", false},
      {"HangulFiller", "\xE3\x85\xA4", false},
      {"EncodedSurrogate", "a\xED\xA0\x80", false},
      {"PastLastCodePoint", "a\xF4\x90\x80\x80", false},
      {"TwoByteLeadAlone", "\xC5", false},
      {"OverlongSlash", "\xC0\xAF", false},
      {"StrayContinuation", "Bob\x80", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlayerFiles::IsValidNickname(c.nickname), c.valid);
  }
}

TEST_F(PlayerFilesTest, PathsJoinNicknameAndSuffixInsideTheDataFolder) {
  EXPECT_EQ(PlayerFiles::PathFor("Unknown", PlayerFiles::kSavedGame), PathOf("UnknownSavedGame.dat"));
  EXPECT_EQ(PlayerFiles::PathFor("Bob", PlayerFiles::kStreamingAssets), PathOf("BobStreamingAssets"));
  // An empty nickname fails IsValidNickname, yet PathFor does not turn it into "Unknown": the file
  // name is then the bare suffix.
  EXPECT_EQ(PlayerFiles::PathFor("", PlayerFiles::kSavedGameData), PathOf("SavedGameData.dat"))
      << "no identity loaded yet";
  EXPECT_EQ(LogBook::Count(engine::LogLevel::Exception), 0u);

  // A refused nickname is replaced whole, not stripped of its bad characters, so nothing of it
  // reaches the path.
  EXPECT_EQ(PlayerFiles::PathFor("../../etc", PlayerFiles::kBattleHistoryLog), PathOf("UnknownBattleHistoryLog.dat"));
  EXPECT_TRUE(LogBook::HasId("MoEKFs7wZd"));
  EXPECT_EQ(PlayerFiles::CheckedNickname("a/b"), "Unknown");
  EXPECT_EQ(PlayerFiles::CheckedNickname("\xC2\xA0"), "Unknown") << "a no-break space alone looks like no name";
  EXPECT_TRUE(LogBook::HasId("5TGPyFbLhc"));
}

TEST_F(PlayerFilesTest, SetAsideNeverReplacesAnEarlierCopy) {
  // Each round writes to the same path, so the second and third meet copies set aside before.
  for (const char* content : {"first", "second", "third"}) {
    Write("BobSavedGame.dat", content);
    EXPECT_FALSE(PlayerFiles::SetAsideCorrupt(PathOf("BobSavedGame.dat")).empty());
  }
  EXPECT_EQ(Read("BobSavedGame.dat.corrupt"), "first");
  EXPECT_EQ(Read("BobSavedGame.dat.1.corrupt"), "second");
  EXPECT_EQ(Read("BobSavedGame.dat.2.corrupt"), "third");
  // The file is moved, not copied, which leaves its name free for a new save.
  EXPECT_FALSE(Has("BobSavedGame.dat"));

  // An empty result means nothing was set aside; a successful move returns a non-empty text, as
  // checked in the loop.
  EXPECT_EQ(PlayerFiles::SetAsideCorrupt(PathOf("NoSuchFile.dat")), "");
  EXPECT_TRUE(LogBook::HasId("jTiYytEtt7"));
}

}  // namespace
