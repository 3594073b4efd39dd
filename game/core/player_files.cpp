#include "game/core/player_files.h"

#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "game/core/player_data.h"

namespace game {

namespace {

bool IsAsciiNicknameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The length in bytes of a well-formed UTF-8 sequence of two to four bytes at `s`, else 0.
size_t Utf8SequenceLength(std::string_view s) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  auto continuation = [&](size_t i) { return i < s.size() && (byte(i) & 0xC0) == 0x80; };
  unsigned char b = byte(0);
  size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
  for (size_t i = 1; i < n; ++i)
    if (!continuation(i)) return 0;
  return n;
}

// Tried in turn before giving up; far more than a player will ever collect.
constexpr int kMaxCorruptCopies = 1000;

}  // namespace

// Letters (also accented ones), digits, "_", "-" and single blanks between words: every such name
// is one plain file name, so it can never lead outside the data folder.
bool PlayerFiles::IsValidNickname(std::string_view nickname) {
  if (nickname.empty() || nickname.front() == ' ' || nickname.back() == ' ') return false;
  size_t characters = 0;
  for (size_t i = 0; i < nickname.size(); ++characters) {
    char c = nickname[i];
    if (IsAsciiNicknameCharacter(c)) {
      ++i;
    } else if (c == ' ') {
      if (nickname[i + 1] == ' ') return false;
      ++i;
    } else if (size_t n = Utf8SequenceLength(nickname.substr(i))) {
      i += n;
    } else {
      return false;
    }
  }
  return characters <= kMaxNicknameLength;
}

std::string PlayerFiles::CheckedNickname(std::string_view nickname) {
  if (IsValidNickname(nickname)) return std::string(nickname);
  engine::LogException(
      engine::GameError("5TGPyFbLhc - Nickname refused: it may hold only letters, digits, \"_\", \"-\" "
                        "and single blanks between words (1 to 32 characters); going on as \"Unknown\"."));
  return std::string(kUnknownNickname);
}

std::string PlayerFiles::PathFor(std::string_view nickname, std::string_view suffix) {
  std::string name;
  if (nickname.empty() || IsValidNickname(nickname)) {
    name = nickname;
  } else {
    engine::LogException(
        engine::GameError("MoEKFs7wZd - A per-player file was asked for with a nickname that is "
                          "not valid; using \"Unknown\" instead."));
    name = kUnknownNickname;
  }
  return engine::Application::persistentDataPath() + "/" + name + std::string(suffix);
}

std::string PlayerFiles::PathForCurrentPlayer(std::string_view suffix) {
  return PathFor(PlayerData::playerNickName, suffix);
}

std::string PlayerFiles::SetAsideCorrupt(const std::string& file) {
  for (int copy = 0; copy < kMaxCorruptCopies; ++copy) {
    std::string target = file + (copy == 0 ? "" : "." + std::to_string(copy)) + ".corrupt";
    // Never over an earlier copy: each one may be the only trace of some progress.
    if (engine::Files::Exists(target) || engine::Files::DirectoryExists(target)) continue;
    if (engine::Files::Move(file, target)) return target;
    break;
  }
  engine::LogException(engine::GameError("jTiYytEtt7 - A damaged file could not be moved aside: " + file));
  return {};
}

}  // namespace game
