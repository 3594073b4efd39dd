#pragma once
// Build settings: the shipped defaults in assets/settings.json, then single entries overridden by
// the user's file (settings.json in the config folder, or the one named by --settings). An entry
// of the user's file replaces the default of the same name; where both are objects they are merged
// key by key, so a user file may set "gameServices": {"email": ...} alone. Addresses and secrets
// live only in these files, never in code.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/json.h"

namespace engine {

class Settings {
 public:
  // Loads <assetsDir>/settings.json, then overrideFile when it is given and exists. A malformed
  // file is logged and skipped: a broken user file leaves the defaults in force. A single entry of
  // the wrong kind or form is refused and logged, and its shipped value stays (settings_checks.h).
  // Replaces whatever was loaded before.
  static void Load(const std::filesystem::path& assetsDir, const std::filesystem::path& overrideFile = {});

  // The value under key when it has the asked kind, otherwise the default. GetInt takes whole
  // numbers (a real is rounded half to even); GetDouble any number.
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static int64_t GetInt(std::string_view key, int64_t defaultValue = 0);
  static double GetDouble(std::string_view key, double defaultValue = 0);
  // The value as stored (objects such as "gameServices"); null when absent.
  static Json GetJson(std::string_view key);

  // Sets a value as it is, unchecked: the program's own choice (tests), not a file's.
  static void Set(std::string_view key, Json value);
  // Forgets everything loaded or set.
  static void Reset();
};

}  // namespace engine
