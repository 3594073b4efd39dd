/*
 * Checks the file functions against real temporary folders: replacing writes, text and raw
 * reading, failures, copying, moving, deleting and filtered listings. The tests that touch the
 * disk each make their own TempDir, so they share no files. The log book is shared state, so the
 * failure test clears it before it counts entries. Steps within a test build on one another; the
 * writes that later checks depend on use ASSERT, which stops the test there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/files.h"
#include "engine/services/log.h"
#include "tests/support/test_paths.h"

namespace Files = engine::Files;
using testing_support::TempDir;

namespace {

TEST(Files, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
  TempDir dir;
  const auto file = dir.path() / "PlayerSavedGame.dat";
  EXPECT_FALSE(Files::Exists(file));
  EXPECT_EQ(Files::ReadText(file), std::nullopt);

  // The first text is longer than the second, so a write that did not truncate would leave a tail
  // behind "second".
  ASSERT_TRUE(Files::WriteText(file, "a much longer first version"));
  ASSERT_TRUE(Files::WriteText(file, "second"));
  EXPECT_EQ(Files::ReadText(file), "second");
  // The explicit length 4 keeps the leading NUL, at which a plain C string would end. 0xFF is not
  // valid UTF-8, and the CR LF pair would show up any newline translation.
  const std::string binary("\0\xff\r\n", 4);
  ASSERT_TRUE(Files::WriteBytes(file, binary));
  EXPECT_EQ(Files::ReadBytes(file), binary);
  ASSERT_TRUE(Files::WriteText(file, ""));
  // An empty file gives an empty text, which callers can tell from the nullopt of a missing file.
  EXPECT_EQ(Files::ReadText(file), "");
  EXPECT_EQ(Files::ListFiles(dir.path()), std::vector<std::string>{"PlayerSavedGame.dat"});
}

TEST(Files, TextIsUtf8WithoutByteOrderMark) {
  TempDir dir;
  const auto file = dir.path() / "text.json";
  ASSERT_TRUE(Files::WriteText(file, "Příliš"));
  EXPECT_EQ(std::filesystem::file_size(file), 9u);  // UTF-8 bytes only, no mark written
  ASSERT_TRUE(Files::WriteBytes(file, "\xEF\xBB\xBF{}"));
  EXPECT_EQ(Files::ReadText(file), "{}") << "a mark written by an editor is dropped on reading";
  // Raw reading hands back the three mark bytes, so only ReadText strips them.
  EXPECT_EQ(Files::ReadBytes(file), "\xEF\xBB\xBF{}");
}

TEST(Files, FailuresAreLoggedAndReportedNotThrown) {
  TempDir dir;
  engine::LogBook::Clear();
  EXPECT_FALSE(Files::WriteText(dir.path() / "missing" / "file.txt", "x"));
  ASSERT_TRUE(Files::CreateDirectory(dir.path() / "sub"));
  EXPECT_FALSE(Files::WriteText(dir.path() / "sub", "x")) << "a folder cannot be overwritten by a file";
  EXPECT_TRUE(Files::DirectoryExists(dir.path() / "sub"));
  EXPECT_EQ(Files::ReadText(dir.path() / "sub"), std::nullopt);
  EXPECT_TRUE(Files::ListFiles(dir.path() / "missing").empty());
  EXPECT_FALSE(Files::Delete(dir.path() / "sub")) << "Delete refuses folders";
  // Five calls above fail: two writes, the read of a folder, the listing of a missing folder and
  // the deletion of a folder. The bound is a lower one, so a failure may log more than one entry.
  EXPECT_GE(engine::LogBook::Count(engine::LogLevel::Error), 5u);
  EXPECT_TRUE(engine::LogBook::Contains("file.txt"));
  EXPECT_TRUE(Files::ListFiles(dir.path()).empty()) << "a failed write leaves no temporary behind";
}

TEST(Files, FoldersAndFileOperations) {
  TempDir dir;
  const auto nested = dir.path() / "a" / "b" / "c";
  ASSERT_TRUE(Files::CreateDirectory(nested));
  EXPECT_TRUE(Files::CreateDirectory(nested)) << "an existing folder is fine";
  EXPECT_TRUE(Files::DirectoryExists(nested));
  EXPECT_FALSE(Files::Exists(nested)) << "Exists is for files";

  ASSERT_TRUE(Files::WriteText(nested / "one.dat", "1"));
  ASSERT_TRUE(Files::Copy(nested / "one.dat", dir.path() / "copy.dat"));
  EXPECT_EQ(Files::ReadText(dir.path() / "copy.dat"), "1");
  // Different content goes in first; otherwise a Copy that left the old file alone would pass
  // unnoticed.
  ASSERT_TRUE(Files::WriteText(dir.path() / "copy.dat", "old"));
  ASSERT_TRUE(Files::Copy(nested / "one.dat", dir.path() / "copy.dat")) << "Copy replaces";
  EXPECT_EQ(Files::ReadText(dir.path() / "copy.dat"), "1");

  ASSERT_TRUE(Files::Move(dir.path() / "copy.dat", dir.path() / "moved.dat"));
  EXPECT_FALSE(Files::Exists(dir.path() / "copy.dat"));
  EXPECT_TRUE(Files::Exists(dir.path() / "moved.dat"));
  ASSERT_TRUE(Files::Move(dir.path() / "a", dir.path() / "renamed"));
  EXPECT_EQ(Files::ReadText(dir.path() / "renamed" / "b" / "c" / "one.dat"), "1");

  EXPECT_TRUE(Files::Delete(dir.path() / "moved.dat"));
  EXPECT_FALSE(Files::Exists(dir.path() / "moved.dat"));
  EXPECT_TRUE(Files::Delete(dir.path() / "moved.dat")) << "a missing file is not an error";
  // The folder still holds b/c/one.dat, so the deletion has to take the whole tree.
  EXPECT_TRUE(Files::DeleteDirectory(dir.path() / "renamed"));
  EXPECT_FALSE(Files::DirectoryExists(dir.path() / "renamed"));
  EXPECT_TRUE(Files::DeleteDirectory(dir.path() / "renamed"));
}

TEST(Files, ListingIsTopLevelFilteredAndSorted) {
  TempDir dir;
  // "A.dat" and "a.dat" are two files only where the file system tells case apart; elsewhere one
  // would overwrite the other and the count of 8 would fail.
  for (const char* name : {"b.dat", "A.dat", "a.dat", "notes.txt", "x.dat.bak", "ab.dat", "a", ".hidden.dat"}) {
    ASSERT_TRUE(Files::WriteText(dir.path() / name, name));
  }
  ASSERT_TRUE(Files::CreateDirectory(dir.path() / "StreamingAssets" / "inner"));
  // This folder's name fits "*.dat", yet it must stay out of the file listings.
  ASSERT_TRUE(Files::CreateDirectory(dir.path() / "folder.dat"));
  ASSERT_TRUE(Files::WriteText(dir.path() / "StreamingAssets" / "deep.dat", ""));

  using Names = std::vector<std::string>;
  // Order is by byte value: '.' before 'A' before 'a', and "a.dat" before "ab.dat" because '.' is
  // below 'b'.
  EXPECT_EQ(Files::ListFiles(dir.path(), "*.dat"), (Names{".hidden.dat", "A.dat", "a.dat", "ab.dat", "b.dat"}));
  EXPECT_EQ(Files::ListFiles(dir.path(), "?.dat"), (Names{"A.dat", "a.dat", "b.dat"}));
  EXPECT_EQ(Files::ListFiles(dir.path()).size(), 8u);
  EXPECT_EQ(Files::ListDirectories(dir.path()), (Names{"StreamingAssets", "folder.dat"}));
}

// A pattern has to cover the whole name. In "a.dat.dat" a star that stopped at "a" would leave the
// second ".dat" over, so it must stretch to "a.dat". A star may stand for nothing, a question mark
// may not.
TEST(Files, PatternMatching) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"Save.dat", "*.dat", true},
      {"Save.dat", "*", true},
      {"", "*", true},
      {"Save.dat", "*.da", false},
      {"Save.data", "*.dat", false},
      {"a.dat.dat", "*.dat", true},
      {"abc", "a?c", true},
      {"ac", "a?c", false},
      {"abcbd", "a*b*d", true},
      {"abcbe", "a*b*d", false},
      {"Defense_x.dat", "*_*.dat", true},
      {"Save.DAT", "*.dat", false},
      {"a*b", "a*b", true},
      {"aXb", "a\\*b", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Files::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

}  // namespace
