#include "game/online/player_rehoming.h"

#include <string_view>

#include "engine/services/files.h"
#include "engine/services/log.h"
#include "game/core/stores/player_files.h"
#include "game/core/stores/save_load.h"

namespace game {

namespace {

bool CopyIfThere(const std::string& from, const std::string& to) {
  return !engine::Files::Exists(from) || engine::Files::Copy(from, to);
}

// The old folder's files (and folders) into the new one; the old folder stays.
bool CopyFolderInto(const std::string& from, const std::string& to) {
  if (!engine::Files::CreateDirectory(to)) return false;
  for (const std::string& name : engine::Files::ListFiles(from))
    if (!engine::Files::Copy(from + "/" + name, to + "/" + name)) return false;
  for (const std::string& name : engine::Files::ListDirectories(from))
    if (!CopyFolderInto(from + "/" + name, to + "/" + name)) return false;
  return true;
}

bool MoveFolder(const std::string& from, const std::string& to) {
  if (!engine::Files::DirectoryExists(from)) return true;
  if (!engine::Files::DirectoryExists(to)) return engine::Files::Move(from, to);
  if (!CopyFolderInto(from, to)) return false;
  return engine::Files::DeleteDirectory(from);
}

bool Fail(const std::string& what) {
  engine::LogException(engine::GameError("Rh4mX8pLqT - The player's files could not follow the new name (" + what +
                                         "); the old files stay."));
  return false;
}

}  // namespace

bool RehomePlayerFiles(const std::string& oldNickname, const std::string& newNickname, const engine::Json* record,
                       const std::string& email) {
  auto oldPath = [&](std::string_view suffix) { return PlayerFiles::PathFor(oldNickname, suffix); };
  auto newPath = [&](std::string_view suffix) { return PlayerFiles::PathFor(newNickname, suffix); };

  if (record) {
    engine::Json renamed = *record;
    renamed["PlayerNickName"] = newNickname;
    renamed["PlayerMultiEmail"] = email;
    const std::string cipherText = SaveLoad::Encrypt(engine::DumpJson(renamed));
    if (cipherText.empty() || !engine::Files::WriteText(newPath(PlayerFiles::kSavedGame), cipherText))
      return Fail("the game-state record");
  }
  if (oldNickname == newNickname) return true;
  if (!CopyIfThere(oldPath(PlayerFiles::kSavedGameData), newPath(PlayerFiles::kSavedGameData)))
    return Fail("the key-value store");
  if (!CopyIfThere(oldPath(PlayerFiles::kBattleHistoryLog), newPath(PlayerFiles::kBattleHistoryLog)))
    return Fail("the battle history");
  if (!MoveFolder(oldPath(PlayerFiles::kStreamingAssets), newPath(PlayerFiles::kStreamingAssets)))
    return Fail("the enemy base copies");
  for (std::string_view suffix : {PlayerFiles::kSavedGame, PlayerFiles::kSavedGameData, PlayerFiles::kSavedGameOnline,
                                  PlayerFiles::kBattleHistoryLog})
    engine::Files::Delete(oldPath(suffix));
  return true;
}

}  // namespace game
