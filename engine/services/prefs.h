#pragma once
// Device preferences: small whole numbers and texts that belong to the device rather than to a
// player (language, debug switches). Kept in "prefs.json" in the config folder, rewritten
// atomically on every change. A key holds one value: setting an int where a text was (or the other
// way round) replaces it, and reading it as the other kind gives the default.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Uses "prefs.json" in this folder (created when first written) and loads what it holds. A file
  // that cannot be read as preferences is logged, moved aside to "prefs.json.corrupt" and ignored.
  static void SetFolder(const std::filesystem::path& folder);
  // In memory only, no folder, nothing stored.
  static void ResetForTests();
};

}  // namespace engine
