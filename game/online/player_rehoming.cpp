/*
 * Moves a player's local files from one nickname to another, deleting the old ones last. Rehome
 * checks both names, has the record decrypted, renamed and encrypted again, copies the store and
 * the battle history as they are, and then moves the folder of base copies. A failed step returns
 * false before the final deletions, so the old record, store and history are still there for
 * another call.
 */
#include "game/online/player_rehoming.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/core/stores/player_files.h"
#include "game/core/stores/save_load.h"

namespace game::player_rehoming {

namespace {

// The old record under the new names; false when it exists but cannot be read or the new one
// cannot be written. A player without a record has none to move.
bool WriteRecord(const std::string& from, const std::string& to, const std::string& nickname,
                 const std::string& email) {
  if (!engine::Files::Exists(from)) return true;
  if (!SaveLoad::KeyUsableFor(from)) return false;
  std::string why = from + ": cannot be read";
  std::optional<std::string> text = engine::Files::ReadText(from);
  std::optional<engine::Json> record = text ? SaveLoad::DecryptObject(*text, from, &why) : std::nullopt;
  if (!record) {
    engine::LogException(engine::GameError("Px5mRk7DwQ - The record to move is damaged (" + why + ")."));
    return false;
  }
  (*record)["PlayerNickName"] = nickname;
  (*record)["PlayerMultiEmail"] = email;
  // Empty cipher text counts as a failed encryption; writing it would leave an empty record under
  // the new name.
  const std::string cipherText = SaveLoad::Encrypt(engine::DumpJson(*record));
  return !cipherText.empty() && engine::Files::WriteText(to, cipherText);
}

bool CopyIfPresent(const std::string& from, const std::string& to) {
  return !engine::Files::Exists(from) || engine::Files::Copy(from, to);
}

// The folder renamed when the target does not exist, else its files moved in one by one; the old
// folder goes once it is empty.
bool MoveFolder(const std::string& from, const std::string& to) {
  if (!engine::Files::DirectoryExists(from)) return true;
  if (!engine::Files::DirectoryExists(to)) return engine::Files::Move(from, to);
  bool moved = true;
  // The move stands before `&& moved` so that one failure does not keep the remaining files from
  // being tried.
  for (const std::string& name : engine::Files::ListFiles(from))
    moved = engine::Files::Move(from + "/" + name, to + "/" + name) && moved;
  // A subfolder still in the old folder keeps it from being deleted, without making the move fail.
  if (moved && engine::Files::ListFiles(from).empty() && engine::Files::ListDirectories(from).empty())
    engine::Files::DeleteDirectory(from);
  return moved;
}

}  // namespace

bool Rehome(const std::string& oldNickname, const std::string& newNickname, const std::string& email) {
  if (!PlayerFiles::IsValidNickname(oldNickname) || !PlayerFiles::IsValidNickname(newNickname)) {
    engine::LogException(engine::GameError("Nd3wQx8LfT - A nickname to move files between is refused; no file moves."));
    return false;
  }
  auto oldPath = [&](std::string_view suffix) { return PlayerFiles::PathFor(oldNickname, suffix); };
  auto newPath = [&](std::string_view suffix) { return PlayerFiles::PathFor(newNickname, suffix); };
  // The chain stops at the first failure; files already written under the new name are not removed
  // again.
  const bool written =
      WriteRecord(oldPath(PlayerFiles::kSavedGame), newPath(PlayerFiles::kSavedGame), newNickname, email) &&
      CopyIfPresent(oldPath(PlayerFiles::kSavedGameData), newPath(PlayerFiles::kSavedGameData)) &&
      CopyIfPresent(oldPath(PlayerFiles::kBattleHistoryLog), newPath(PlayerFiles::kBattleHistoryLog));
  if (!written) {
    engine::LogException(
        engine::GameError("Yh6tCz1MvB - The player's files could not be written under the new "
                          "nickname; the old ones stay."));
    return false;
  }
  // With equal names the record has just been rewritten in place with the given e-mail address;
  // going on would delete it.
  if (oldNickname == newNickname) return true;
  if (!MoveFolder(oldPath(PlayerFiles::kStreamingAssets), newPath(PlayerFiles::kStreamingAssets))) {
    engine::LogException(
        engine::GameError("Fs9vLb4NqH - Not every enemy base copy could be moved to the new nickname's folder."));
    return false;
  }
  // The online copy is deleted without having been carried over; the other three already stand
  // under the new name if they existed.
  for (std::string_view suffix : {PlayerFiles::kSavedGame, PlayerFiles::kSavedGameData, PlayerFiles::kSavedGameOnline,
                                  PlayerFiles::kBattleHistoryLog})
    engine::Files::Delete(oldPath(suffix));
  return true;
}

}  // namespace game::player_rehoming
