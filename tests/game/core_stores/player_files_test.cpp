// Nickname checks and per-player paths, the one gate every per-player file name passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/log.h"
#include "game/core/player_files.h"
#include "tests/game/core_stores/stores_fixture.h"

namespace {

using engine::LogBook;
using game::PlayerFiles;

class PlayerFilesTest : public core_stores_test::StoresTest {};

TEST_F(PlayerFilesTest, NicknamesArePlainFileNamesOfBoundedLength) {
  // Names at the edge of the rule: 32 characters is the longest accepted here, a single space may
  // stand between words, and letters beyond ASCII pass as well-formed UTF-8.
  const std::vector<std::string> valid = {"Unknown",   "a",   "Player_1",     "x-Y-z", "007", std::string(32, 'k'),
                                          "Bob Smith", "ňuf", "Žluťoučký kůň"};
  for (const std::string& nick : valid) EXPECT_TRUE(PlayerFiles::IsValidNickname(nick)) << nick;
  // Besides separators and dots, these cover spaces at either end or doubled, a lone UTF-8 lead
  // byte (C5), an overlong encoding of "/" (C0 AF), and 33 characters, one past the longest valid
  // name. The last entry passes its length of 5 because a plain literal would end at the zero byte
  // and leave "ab", a harmless name.
  const std::vector<std::string> invalid = {"",
                                            "a\n",
                                            ".",
                                            "..",
                                            "../x",
                                            "a/b",
                                            "a\\b",
                                            " Bob",
                                            "Bob ",
                                            "Bob  Smith",
                                            "x.dat",
                                            "\xC5",
                                            "\xC0\xAF",
                                            std::string(33, 'k'),
                                            std::string(200, 'a'),
                                            std::string("ab\0cd", 5)};
  for (const std::string& nick : invalid) EXPECT_FALSE(PlayerFiles::IsValidNickname(nick)) << nick;
}

TEST_F(PlayerFilesTest, PathsJoinNicknameAndSuffixInsideTheDataFolder) {
  EXPECT_EQ(PlayerFiles::PathFor("Unknown", PlayerFiles::kSavedGame), PathOf("UnknownSavedGame.dat"));
  EXPECT_EQ(PlayerFiles::PathFor("Bob", PlayerFiles::kStreamingAssets), PathOf("BobStreamingAssets"));
  // An empty nickname is no error here: the path is the bare suffix, with no fallback to
  // "Unknown".
  EXPECT_EQ(PlayerFiles::PathFor("", PlayerFiles::kSavedGameData), PathOf("SavedGameData.dat"))
      << "no identity loaded yet";
  // Checked before the rejected nicknames below, which add log entries of their own.
  EXPECT_EQ(LogBook::Count(engine::LogLevel::Exception), 0u);

  // A rejected nickname falls back to "Unknown", so the path stays in the data folder, and the
  // refusal is logged.
  EXPECT_EQ(PlayerFiles::PathFor("../../etc", PlayerFiles::kBattleHistoryLog), PathOf("UnknownBattleHistoryLog.dat"));
  EXPECT_TRUE(LogBook::HasId("MoEKFs7wZd"));
  EXPECT_EQ(PlayerFiles::CheckedNickname("a/b"), "Unknown");
  EXPECT_TRUE(LogBook::HasId("5TGPyFbLhc"));
}

TEST_F(PlayerFilesTest, SetAsideNeverReplacesAnEarlierCopy) {
  // The file is written anew on each pass because setting it aside moves it away.
  for (const char* content : {"first", "second", "third"}) {
    Write("BobSavedGame.dat", content);
    EXPECT_FALSE(PlayerFiles::SetAsideCorrupt(PathOf("BobSavedGame.dat")).empty());
  }
  // The plain name goes to the first copy; later ones take the next free number before ".corrupt",
  // so the oldest content survives.
  EXPECT_EQ(Read("BobSavedGame.dat.corrupt"), "first");
  EXPECT_EQ(Read("BobSavedGame.dat.1.corrupt"), "second");
  EXPECT_EQ(Read("BobSavedGame.dat.2.corrupt"), "third");
  EXPECT_FALSE(Has("BobSavedGame.dat"));

  // With nothing to move, the result is empty and the failure is logged.
  EXPECT_EQ(PlayerFiles::SetAsideCorrupt(PathOf("NoSuchFile.dat")), "");
  EXPECT_TRUE(LogBook::HasId("jTiYytEtt7"));
}

}  // namespace
