#include "game/core/stores/player_files.h"

#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/services/utf8.h"
#include "game/core/stores/player_data.h"

namespace game {

namespace {

bool IsNicknameCharacter(char32_t c) { return c == U'_' || c == U'-' || engine::Utf8::IsLetterOrDigit(c); }

// Tried in turn before giving up; far more than a player will ever collect.
constexpr int kMaxCorruptCopies = 1000;

}  // namespace

// Decided on code points, never on bytes: an invisible, control or format character (a no-break
// space, a zero-width space, a direction override, a line separator, a byte-order mark) would make
// two names look alike or a file name a player cannot see, so only the characters the header
// lists pass.
bool PlayerFiles::IsValidNickname(std::string_view nickname) {
  if (nickname.empty() || nickname.front() == ' ' || nickname.back() == ' ') return false;
  std::size_t characters = 0;
  bool afterBlank = false;
  for (const engine::Utf8::Character& c : engine::Utf8::Characters(nickname)) {
    if (!c.valid || ++characters > kMaxNicknameLength) return false;
    const bool blank = c.codePoint == U' ';
    if (blank ? afterBlank : !IsNicknameCharacter(c.codePoint)) return false;
    afterBlank = blank;
  }
  return true;
}

std::string PlayerFiles::CheckedNickname(std::string_view nickname) {
  if (IsValidNickname(nickname)) return std::string(nickname);
  engine::LogException(
      engine::GameError("5TGPyFbLhc - Nickname refused: it may hold only letters and digits of any script, "
                        "\"_\", \"-\" and single blanks between words (1 to 32 characters); going on as "
                        "\"Unknown\"."));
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
