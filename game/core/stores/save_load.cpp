/*
 * Keeps the saved game as one JSON object in memory and moves it to and from an enciphered file.
 * Sections gathered by AddSaveList go out through Save, which dumps, enciphers and writes them in
 * that order. Load runs the path backwards and returns a new object, leaving objectList as it is.
 * File path and pass phrase are asked for on each call and not held in the class. Clear works on
 * the files of the current player and leaves the record in memory alone.
 */
#include "game/core/stores/save_load.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/services/application.h"
#include "engine/services/cipher.h"
#include "engine/services/date_time.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "engine/services/test_resets.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_files.h"

namespace game {

using engine::Json;

// Starts as an object and not as null, so a Save before any AddSaveList writes "{}", which Load
// accepts; it would refuse a null.
Json SaveLoad::objectList = Json::object();
std::string SaveLoad::streamingAssetsPath;

namespace {

// The pass phrase of every enciphered file; its UTF-8 bytes are the 16-byte key. Read on every
// call so that each encipherment starts from the key alone. Never logged.
std::string hash() { return engine::Settings::GetString("cipherPassPhrase"); }

// Worked out on each call and not cached, so the path follows a change of the current player.
std::string RecordPath() { return PlayerFiles::PathForCurrentPlayer(PlayerFiles::kSavedGame); }

// An enemy base copy that carries "BackUp" goes back to the state the backup describes.
void RestoreEnemyBaseBackup(const std::string& file) {
  std::string error;
  std::optional<Json> base = engine::ReadJsonFile(file, &error);
  if (!base) {
    engine::LogException(
        engine::GameError("XMY7ReSPpV - Enemy base copy cannot be read and is left as it is: " + error));
    return;
  }
  auto backup = base->find("BackUp");
  // A copy without a backup has nothing to go back to; this is a normal case and is not logged.
  if (backup == base->end()) return;
  // Both entries are checked before anything is built: operator[] on a missing key would give
  // null, and the rewrite below would then replace the copy's real state with it.
  if (!backup->is_object() || !backup->contains("towers") || !backup->contains("NewPossibleTowers")) {
    engine::LogException(
        engine::GameError("bzb1VGw3vy - Enemy base copy has an incomplete backup, left as it is: " + file));
    return;
  }
  // Built from nothing, so the copy's other entries, "BackUp" included, are dropped. A second run
  // over the same file finds no backup and returns early.
  Json restored = Json::object();
  restored["towers"] = (*backup)["towers"];
  restored["NewPossibleTowers"] = (*backup)["NewPossibleTowers"];
  restored["LastExp"] = 0.0;
  if (!engine::Files::WriteText(file, engine::DumpJson(restored)))
    engine::LogException(
        engine::GameError("L5dwhXORRg - Enemy base copy could not be restored from its backup: " + file));
}

// Deletes the replay file of every battle listed in the history, defences first.
void DeleteReplaysOfHistory(const std::string& historyFile) {
  std::string error;
  std::optional<Json> history = engine::ReadJsonFile(historyFile, &error);
  if (!history) {
    engine::LogException(engine::GameError("LfO3HYWcNm - Battle history cannot be read; its replays stay: " + error));
    return;
  }
  // Each name serves twice, as the key of a list in the history and as the start of the replay
  // files' names, so the two must stay the same.
  for (const char* listName : {"Defense", "Attack"}) {
    auto list = history->find(listName);
    // A missing list or one of the wrong type is passed over without a log entry, and the other
    // list is still handled.
    if (list == history->end() || !list->is_array()) continue;
    for (const Json& battle : *list) {
      // value() throws on anything but an object, and get_ref below throws on anything but a
      // string. Both are checked first, so a malformed battle ends in the logged skip and the loop
      // goes on.
      const Json date = battle.is_object() ? battle.value("Date", Json()) : Json();
      std::optional<engine::DateTime> start =
          date.is_string() ? engine::DateTime::Parse(date.get_ref<const std::string&>()) : std::nullopt;
      if (!start) {
        engine::LogException(
            engine::GameError("uTlThGfFja - A battle of the history has no readable date; its replay stays."));
        continue;
      }
      // Only the fixed list name and digits and letters of the date make up the name.
      engine::Files::Delete(engine::Application::persistentDataPath() + "/" + listName + "_" +
                            start->ToString("yyyy-MM-dd-hh-mm-ss-tt") + ".dat");
    }
  }
}

}  // namespace

bool SaveLoad::CanLoadGame() { return engine::Files::Exists(RecordPath()); }

// Indexing creates a new key or finds the old one, so adding and replacing are the same step.
// Nothing reaches the file until Save.
void SaveLoad::AddSaveList(const std::string& key, Json value) { objectList[key] = std::move(value); }

bool SaveLoad::Save() {
  // The whole text is enciphered in memory before the file is touched, so a failure here leaves
  // the stored record as it was.
  const std::string cipherText = Encrypt(engine::DumpJson(objectList));
  // Even a record without sections dumps to "{}", so empty cipher text means an unusable key and
  // not an empty record.
  if (cipherText.empty()) {
    engine::LogException(engine::GameError("AVrLZ5uBsg - Game not saved: the cipher pass phrase is not usable."));
    return false;
  }
  if (!engine::Files::WriteText(RecordPath(), cipherText)) {
    engine::LogException(engine::GameError("aeEaIzjDxZ - Game not saved: the record file could not be written."));
    return false;
  }
  return true;
}

std::optional<Json> SaveLoad::Load() {
  const std::string path = RecordPath();
  if (!engine::Files::Exists(path)) {
    engine::LogException(engine::GameError("KvDtCl1KIw - Saved Game not exists."));
    return std::nullopt;
  }
  // Has to come before the decipher step: under an unusable key an intact file would fail there
  // and be moved aside as damaged.
  if (!KeyUsableFor(path)) return std::nullopt;
  // Preset with the reason for a failed read, the one failure DecryptObject is not called for; its
  // own failures replace this text.
  std::string why = path + ": cannot be read";
  std::optional<std::string> text = engine::Files::ReadText(path);
  std::optional<Json> record = text ? DecryptObject(*text, path, &why) : std::nullopt;
  if (!record) {
    // Moved before logging so that the message can give the new name; an empty name leaves that
    // part out.
    const std::string aside = PlayerFiles::SetAsideCorrupt(path);
    engine::LogException(engine::GameError("h1GphfHTF4 - Saved Game is damaged (" + why + "); going on without it" +
                                           (aside.empty() ? "." : ", kept as " + aside + ".")));
  }
  // Empty after damage, so the caller gets the same result as for a missing file and only the log
  // tells the two apart.
  return record;
}

bool SaveLoad::HasUsableKey() { return engine::IsUsableKey(hash()); }

bool SaveLoad::KeyUsableFor(const std::string& file) {
  if (HasUsableKey()) return true;
  engine::LogException(engine::GameError("OcKf0qqJWG - The cipher pass phrase setting is not usable; " + file +
                                         " is not read and stays as it is."));
  return false;
}

std::string SaveLoad::Encrypt(std::string_view plain) { return engine::EncryptToBase64(plain, hash()); }

std::optional<std::string> SaveLoad::Decrypt(std::string_view cipherText) {
  return engine::DecryptFromBase64(cipherText, hash());
}

std::optional<Json> SaveLoad::DecryptObject(std::string_view cipherText, std::string_view sourceName,
                                            std::string* error) {
  std::optional<std::string> plain = Decrypt(cipherText);
  if (!plain) {
    // Decrypt reports no reason, so the text is made here; for a parse failure the pointer goes on
    // to ParseJsonText. A null pointer is allowed at this step.
    if (error) *error = std::string(sourceName) + ": does not decipher";
    return std::nullopt;
  }
  return engine::ParseJsonText(*plain, sourceName, error);
}

void SaveLoad::Clear() {
  if (!CanLoadGame()) return;
  engine::Files::Delete(RecordPath());
  engine::Files::Delete(PlayerFiles::PathForCurrentPlayer(PlayerFiles::kSavedGameOnline));

  // The phone's folder of enemy base copies. (A desktop player build would use the shipped asset
  // folder instead; this game always runs as the phone game, and that folder is read-only.)
  streamingAssetsPath = PlayerFiles::PathForCurrentPlayer(PlayerFiles::kStreamingAssets);
  if (engine::Files::DirectoryExists(streamingAssetsPath))
    for (const std::string& name : engine::Files::ListFiles(streamingAssetsPath, "*.dat"))
      RestoreEnemyBaseBackup(streamingAssetsPath + "/" + name);

  const std::string historyFile = PlayerFiles::PathForCurrentPlayer(PlayerFiles::kBattleHistoryLog);
  // The history is what names the replays, so it is read before its own file is deleted; in the
  // other order they would stay behind with nothing to find them by.
  if (engine::Files::Exists(historyFile)) DeleteReplaysOfHistory(historyFile);
  engine::Files::Delete(historyFile);
  PlayerData::DeleteAll();
}

// Statics outlive a single test, so both return to their starting values, the record to an empty
// object and not to null.
void SaveLoad::ResetForTests() {
  objectList = Json::object();
  streamingAssetsPath.clear();
}
REDOUBT_REGISTER_TEST_RESET(SaveLoad::ResetForTests);

}  // namespace game
