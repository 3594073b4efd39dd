#pragma once
// The one place where per-player file and folder paths are made. A player's files live in the
// persistent data folder, named by the nickname followed directly by a fixed suffix
// ("UnknownSavedGame.dat"). Nicknames come from files and server replies, so a name is checked
// before it may name anything (IsValidNickname). That keeps every path inside the data folder
// ("..", "/" and "\" cannot pass) and every name visible: no blank other than U+0020, no control
// or format character.
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

class PlayerFiles {
 public:
  // The nickname of a player without an account.
  static constexpr std::string_view kUnknownNickname = "Unknown";
  static constexpr std::size_t kMaxNicknameLength = 32;

  // The fixed suffixes of the per-player files and of the enemy base folder.
  static constexpr std::string_view kSavedGame = "SavedGame.dat";
  static constexpr std::string_view kSavedGameOnline = "SavedGameOnline.dat";
  static constexpr std::string_view kSavedGameData = "SavedGameData.dat";
  static constexpr std::string_view kBattleHistoryLog = "BattleHistoryLog.dat";
  static constexpr std::string_view kStreamingAssets = "StreamingAssets";

  // Well-formed UTF-8 of 1 to kMaxNicknameLength characters (code points), each a letter or a
  // decimal digit of any script (Unicode general categories L* and Nd, as Utf8::IsLetterOrDigit
  // reads them: without the invisible Hangul fillers), "_", "-" or the blank U+0020. Blanks only
  // single and between words, so never at either end. Nothing else passes.
  static bool IsValidNickname(std::string_view nickname);
  // The nickname when it is valid; otherwise the refusal is logged (without the name itself, which
  // may be anything) and the player counts as having no nickname: "Unknown".
  static std::string CheckedNickname(std::string_view nickname);

  // The persistent data folder, "/", the nickname and the suffix (a fixed text of the code). The
  // empty nickname stands for "no identity loaded yet" and gives the bare suffix; any other name
  // that is not valid is logged and replaced by "Unknown".
  static std::string PathFor(std::string_view nickname, std::string_view suffix);
  // The same for the current player (PlayerData::playerNickName).
  static std::string PathForCurrentPlayer(std::string_view suffix);

  // Moves a file that cannot be read or understood out of the way, to its name followed by
  // ".corrupt" (or ".1.corrupt", ".2.corrupt", ... when that is taken), so that the game can go on
  // as without the file while the bytes stay for recovery. Returns the new path, or the empty text
  // when the file could not be moved (logged).
  static std::string SetAsideCorrupt(const std::string& file);
};

}  // namespace game
