/*
 * Checks the engine's cipher, DES in two-key EDE form with Base64 text around it, in three ways.
 * Its output is compared with the openssl command where that is installed, and with fixed vectors
 * everywhere. Damaged text, wrong keys and keys of the wrong size must give an empty result rather
 * than wrong data. FindOnPath and RunOpenssl serve the comparison: the first locates the program,
 * the second runs it and collects its output. The last test covers the Base64 functions alone.
 */
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/cipher.h"
#include "engine/services/log.h"
#include "tests/support/test_paths.h"

// POSIX leaves this declaration to the program; it is passed on so that the child gets the same
// environment.
extern char** environ;

namespace {

// Sixteen bytes: two DES keys of eight bytes, K1 and then K2.
constexpr std::string_view kKey = "t3st-k3y0-ab12cd";

// The bytes are read as unsigned char, since a negative char would give an index outside kDigits.
// For example, 'K' is 0x4b and becomes "4b".
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// Tries the PATH entries in order and returns the first match with its directory, because
// posix_spawn does not search PATH itself. An unset PATH counts as empty and finds nothing.
std::optional<std::string> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return std::nullopt;
}

// Runs the openssl command directly (no shell) on the input, given as a file so that a large text
// cannot fill the pipe while the command is blocked writing its output; returns its standard output.
std::optional<std::string> RunOpenssl(const std::string& program, std::vector<std::string> args,
                                      std::string_view input) {
  testing_support::TempDir dir;
  const std::string inputFile = dir.str() + "/input.bin";
  // The temporary stream closes at the end of this statement, so the whole input is on disk before
  // the child opens it.
  std::ofstream(inputFile, std::ios::binary).write(input.data(), std::streamsize(input.size()));
  args.insert(args.end(), {"-in", inputFile});
  int fromChild[2];
  if (::pipe(fromChild) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the order they are added: the pipe must become standard output before its
  // original descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  for (int fd : {fromChild[0], fromChild[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not change from here until the child
  // is started.
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fromChild[1]);
  std::string output;
  char buffer[4096];
  // Reading ends when no write end is open, which is why the parent has closed its own. It also
  // comes before waitpid: a child with more output than the pipe holds would otherwise block and
  // not exit.
  for (ssize_t got; (got = ::read(fromChild[0], buffer, sizeof buffer)) > 0;) output.append(buffer, size_t(got));
  ::close(fromChild[0]);
  // Checked after both ends are closed, so a failed start leaks no descriptor, and before waitpid,
  // which needs a real child.
  if (spawned != 0) return std::nullopt;
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

TEST(Cipher, MatchesTheOpensslCommand) {
  const auto openssl = FindOnPath("openssl");
  if (!openssl) GTEST_SKIP() << "the openssl command is not installed; the fixed vectors still run";
  // Two-key EDE equals three-key EDE with the key K1 K2 K1.
  const std::string key3 = Hex(kKey) + Hex(kKey.substr(0, 8));
  // A large text of an odd length is enciphered in pieces side by side; the result must not change.
  std::string large;
  for (int i = 0; large.size() < 300 * 1024 + 5; ++i) large += "{\"Territory" + std::to_string(i) + "\":[1,2,3]},";
  for (std::string_view plain :
       {std::string_view(""), std::string_view("12345678"), std::string_view("Hello, Redoubt"),
        std::string_view("Příliš žluťoučký kůň 😀"), std::string_view(R"({"Resources":{"coins":3600,"titanium":0.1}})"),
        std::string_view(large)}) {
    // The command takes its key as hex digits. -nosalt keeps the output free of a salt header, and
    // -A puts the Base64 on one line, so the texts can be compared directly.
    auto expected = RunOpenssl(*openssl, {"enc", "-des-ede3", "-K", key3, "-nosalt", "-base64", "-A"}, plain);
    ASSERT_TRUE(expected) << plain.substr(0, 40);
    EXPECT_EQ(engine::EncryptToBase64(plain, kKey), *expected) << plain.substr(0, 40);
    EXPECT_EQ(engine::DecryptFromBase64(*expected, kKey), std::string(plain)) << plain.substr(0, 40);
  }
}

TEST(Cipher, FixedVectorsAndPaddingSizes) {
  // Computed once with the openssl command; they hold where it is not installed.
  EXPECT_EQ(engine::EncryptToBase64("", kKey), "eFvcOQtYRFU=");                      // one whole block of padding
  EXPECT_EQ(engine::EncryptToBase64("12345678", kKey), "9o2kgYgFdWZ4W9w5C1hEVQ==");  // a full extra block
  EXPECT_EQ(engine::EncryptToBase64("Hello, Redoubt", kKey), "9zFaZGg9sqaX3MU4AvoO6w==");
  // Lengths 0 to 17 cross two block borders. Padding adds 1 to 8 bytes: 7 gives 8 bytes, 8 gives
  // 16, and 16 and 17 both give 24.
  for (size_t length = 0; length <= 17; ++length) {
    const std::string plain(length, 'x');
    const std::string sealed = engine::EncryptToBase64(plain, kKey);
    EXPECT_EQ(engine::Base64Decode(sealed)->size(), (length / 8 + 1) * 8) << length;
    EXPECT_EQ(engine::EncryptToBase64(plain, kKey), sealed) << "the same input gives the same output";
    EXPECT_EQ(engine::DecryptFromBase64(sealed, kKey), plain);
  }
}

TEST(Cipher, DamagedOrForeignInputGivesNothing) {
  const std::string sealed = engine::EncryptToBase64("Hello, Redoubt", kKey);
  ASSERT_EQ(sealed, "9zFaZGg9sqaX3MU4AvoO6w==");
  std::string lastBlockFlipped = sealed;
  // Character 12 starts the fourth group of four, which holds bytes 9 to 11. They belong to the
  // second and last block, so that whole block deciphers to something else.
  lastBlockFlipped[12] = lastBlockFlipped[12] == 'A' ? 'B' : 'A';  // the padding no longer checks out
  // The cut text decodes to 12 bytes and "AAAA" to 3, neither a whole number of blocks. Empty text
  // fails as well, because even an empty plain text is enciphered to one block.
  for (std::string_view bad : {std::string_view(lastBlockFlipped), std::string_view("9zFaZGg9sqaX3MU4"),  // cut
                               std::string_view("9zFaZGg9sqaX3MU4AvoO6w="), std::string_view("not base64!"),
                               std::string_view(""), std::string_view("AAAA")}) {
    EXPECT_EQ(engine::DecryptFromBase64(bad, kKey), std::nullopt) << bad;
  }
  // DES ignores the lowest bit of each key byte, so the wrong key differs in another bit.
  EXPECT_EQ(engine::DecryptFromBase64(sealed, "t3st-k3y0-ab12cf"), std::nullopt) << "wrong key";
}

TEST(Cipher, ALargeTextDecipheredInPiecesKeepsTheChecksOfTheWhole) {
  std::string large;
  for (int i = 0; large.size() < 300 * 1024 + 3; ++i) large += "{\"Troop" + std::to_string(i) + "\":7},";
  const std::string sealed = engine::EncryptToBase64(large, kKey);
  EXPECT_EQ(engine::DecryptFromBase64(sealed, kKey), large);
  // The padding lies in the last piece only: a wrong key or a damaged last block still gives nothing.
  EXPECT_EQ(engine::DecryptFromBase64(sealed, "t3st-k3y0-ab12cf"), std::nullopt) << "wrong key";
  std::string damaged = sealed;
  // The sixth character from the end lies in the last group but one, so it is not a '=' sign, and
  // the bytes it encodes are at most five from the end, inside the last block.
  damaged[damaged.size() - 6] = damaged[damaged.size() - 6] == 'A' ? 'B' : 'A';
  EXPECT_EQ(engine::DecryptFromBase64(damaged, kKey), std::nullopt) << "damaged last block";
}

TEST(Cipher, KeyOfTheWrongSizeIsReportedNotFatal) {
  engine::LogBook::Clear();
  EXPECT_EQ(engine::EncryptToBase64("text", "short"), "");
  // A key of 24 bytes is refused too, although triple DES has a form with three keys. Each of the
  // two calls logs one error.
  EXPECT_EQ(engine::DecryptFromBase64("eFvcOQtYRFU=", std::string(24, 'k')), std::nullopt);
  EXPECT_EQ(engine::LogBook::Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(engine::LogBook::Contains("must be 16 bytes"));
}

TEST(Base64, EncodesAndDecodesStrictly) {
  struct Case {
    std::string_view bytes, text;
  } cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
               {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string_view("\xff\xfe\x00", 3), "//4A"}};
  // The last case is given with its length, since its zero byte would otherwise end the text
  // early.
  for (const auto& c : cases) {
    EXPECT_EQ(engine::Base64Encode(c.bytes), c.text);
    EXPECT_EQ(engine::Base64Decode(c.text), std::string(c.bytes));
  }
  EXPECT_EQ(engine::Base64Decode("Zm9v\r\nYg==\n"), "foob") << "blanks and line breaks are skipped";
  // "Zh==" has the right shape, but 'h' is 33 and leaves a 1 in the four unused low bits; "Zg=="
  // with 'g' as 32 is the one accepted spelling. The others have a wrong length, misplaced '='
  // signs or characters outside the alphabet.
  for (std::string_view bad : {"Zm9", "Zg=", "Z===", "Zg==Zg==", "Zm=v", "Zh==", "Zm9-", "Zm9v\x80"}) {
    EXPECT_EQ(engine::Base64Decode(bad), std::nullopt) << bad;
  }
}

}  // namespace
