#pragma once
// The game-state record: the JSON object of named save sections (one per manager) that describes
// a player's whole campaign, kept in memory while it is assembled and stored enciphered in
// "<nickname>SavedGame.dat". The store knows nothing of the sections' contents.
//
// The same cipher serves every enciphered file of the game: UTF-8 JSON text, two-key Triple DES in
// ECB mode with PKCS7 padding, as Base64. Its key is the build setting "cipherPassPhrase"; it keeps
// casual eyes off the saved files and is not a protection of anything.
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/json.h"

namespace game {

class SaveLoad {
 public:
  // The record being assembled for the next Save. Entries are only added or replaced, never
  // removed, so a section stored once is written by every later Save of the run. Keys keep the
  // position of their first insertion.
  static engine::Json objectList;
  // The player's folder of enemy base copies, set by Clear before it walks that folder.
  static std::string streamingAssetsPath;

  // True when the current player's record file exists.
  static bool CanLoadGame();
  // Stores the value under the key, replacing an earlier value of the same key.
  static void AddSaveList(const std::string& key, engine::Json value);
  // Writes the whole record, enciphered, as the new content of the record file (one atomic
  // write). False, with a logged id, when nothing could be written; the old file then stays.
  static bool Save();
  // A new object holding the whole stored record; nothing when there is no record file (logged
  // "KvDtCl1KIw"), when there is no usable key (see KeyUsableFor; the file stays as it is) or when
  // the file is damaged: it is then moved aside to a ".corrupt" name and logged, and the caller
  // goes on as without a record.
  static std::optional<engine::Json> Load();

  // True when the pass phrase setting gives the cipher a usable key. Without one the cipher cannot
  // tell a good file from a damaged one, so no file is judged: a reader checks KeyUsableFor first,
  // which logs "OcKf0qqJWG" with the file's name when the key is not usable, and then leaves the
  // file as it is (never set aside).
  static bool HasUsableKey();
  static bool KeyUsableFor(const std::string& file);
  // Plain text to Base64 cipher text. Empty only when the pass phrase setting is unusable (logged).
  static std::string Encrypt(std::string_view plain);
  // The reverse; nothing when the text is not Base64 or does not decipher under the key (wrong
  // length, bad padding).
  static std::optional<std::string> Decrypt(std::string_view cipherText);
  // Deciphers and parses a stored file's text with the checks of every JSON file read (depth-limited,
  // as it comes from outside). Nothing unless the result is one JSON object; *error then says why,
  // as "<sourceName>: <what is wrong>" (never the file's content).
  static std::optional<engine::Json> DecryptObject(std::string_view cipherText, std::string_view sourceName,
                                                   std::string* error);

  // Wipes the current player's local progress: the record and its online copy, the backups of the
  // enemy base copies, the replays of the battle history, the history and the key-value store.
  // Nothing happens when the player has no record file.
  static void Clear();

  static void ResetForTests();
};

}  // namespace game
