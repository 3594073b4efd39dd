#pragma once
// The current player's small named values (settings, tutorial marks, counters, values that scenes
// hand to each other) in three maps by kind, and the player's identity. Every set rewrites the
// whole enciphered file "<nickname>SavedGameData.dat" at once; reads never touch the file.
//
// The file holds {"stringList": {...}, "intList": {...}, "floatList": {...}} in this order, keys
// in insertion order, whole numbers as JSON integers and reals as the shortest text of their
// single-precision value. The same key may live in two or three maps: each kind is its own map.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/json.h"

namespace game {

class PlayerData {
 public:
  // Key to text, to whole number, to real; each a JSON object keeping insertion order.
  static engine::Json stringList;
  static engine::Json intList;
  static engine::Json floatList;

  // The identity, set only by LoadData. Empty texts until the first load; the nickname names
  // every per-player file ("Unknown" for a player without an account).
  static std::string playerNickName;
  static std::string playerMultiEmail;  // "Missing" without an account; never logged
  static std::string googleID;          // "Missing" without an account
  static bool newPlayerInGame;
  // Written only by the identity object's connectivity poll.
  static bool isConnected;

  // Switches to a player: sets the identity, empties the maps and refills them from that player's
  // file when it exists. A nickname that is not valid is logged and replaced by "Unknown". A file
  // that cannot be deciphered or understood is moved aside to a ".corrupt" name and logged; the
  // player then starts with empty maps, as without a file. Without a usable cipher key the file is
  // not judged: it stays as it is and the maps stay empty.
  static void LoadData(std::string_view playerNick, std::string_view multiEmail, bool isNewPlayer,
                       std::string_view googleIDIn);
  // Writes the three maps as the whole file (one atomic write); false (logged) when it failed.
  static bool SaveData();

  static void SetString(const std::string& key, std::string value);
  static void SetInt(const std::string& key, int32_t value);
  static void SetFloat(const std::string& key, float value);

  // The stored value, or the default when the map of that kind has no such key (silently).
  static std::string GetString(const std::string& key, std::string_view defaultValue);
  static int32_t GetInt(const std::string& key, int32_t defaultValue);
  static float GetFloat(const std::string& key, float defaultValue);
  // For keys whose absence is a fault: logged with an id, then nothing / -1 / -1.
  static std::optional<std::string> GetString(const std::string& key);
  static int32_t GetInt(const std::string& key);
  static float GetFloat(const std::string& key);

  // Empties the maps and deletes the player's file; the identity stays.
  static void DeleteAll();
  // Removes the key from every map; the file follows with the next set.
  static void DeleteKey(const std::string& key);

  // false: the cached flag of the poll. true: asks the game server's "/connCheck" now, on the
  // calling thread (with the time-out of the setting "probeTimeoutSeconds"), and returns its
  // verdict; the cached flag is not changed. Without a server address it fails at once.
  static bool CheckConnection(bool provideCheck);
  // The probe's request: the first 80 characters of the reply to a GET of the resource (a path on
  // the game server, or a full address) when its status is 200 to 298, otherwise the empty text.
  static std::string GetHtmlFromUri(const std::string& resource);

  // The value under the key, or the default when the map (a save section) has none.
  static engine::Json GetDataFromDic(const engine::Json& dict, const std::string& keyValue,
                                     const engine::Json& defaultValue);

  static void ResetForTests();
};

}  // namespace game
