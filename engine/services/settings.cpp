/*
 * Keeps the settings in one static JSON object that the getters read by top-level key. Load builds
 * a fresh object from the shipped file, lays the user's file over it after both have passed
 * DropBadSettings, and only then replaces the store. A getter falls back to its default when the
 * key is absent or holds another kind of value, so callers need no check that Load has run.
 */
#include "engine/services/settings.h"

#include <nlohmann/json.hpp>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/settings_checks.h"
#include "engine/services/test_resets.h"

namespace engine {
namespace {

// Built on first use, and an object from the start, so lookups and Set work before Load.
Json& Values() {
  static Json values = Json::object();
  return values;
}

// The pointer leads into the store itself, so use it before the next Load, Set or Reset.
const Json* Find(std::string_view key) {
  const Json& values = Values();
  auto it = values.find(std::string(key));
  return it == values.end() ? nullptr : &*it;
}

// The file's object, or nothing (logged) when it cannot be read or is not a JSON object.
std::optional<Json> ReadSettingsFile(const std::filesystem::path& file) {
  std::string error;
  std::optional<Json> values = ReadJsonFile(file, &error);
  if (!values) LogError("Settings: skipping " + error);
  return values;
}

// Only a pair of objects is merged; lists and plain values replace the old one whole. {"a": {"x":
// 1, "y": 2}} with {"a": {"y": 3}} gives {"a": {"x": 1, "y": 3}}. The source is left moved from.
void MergeInto(Json& target, Json&& source) {
  for (auto& [key, value] : source.items()) {
    auto it = target.find(key);
    if (it != target.end() && it->is_object() && value.is_object()) {
      MergeInto(*it, std::move(value));
    } else {
      target[key] = std::move(value);
    }
  }
}

}  // namespace

void Settings::Load(const std::filesystem::path& assetsDir, const std::filesystem::path& overrideFile) {
  Json values = Json::object();
  const std::filesystem::path shippedFile = assetsDir / "settings.json";
  if (auto defaults = ReadSettingsFile(shippedFile)) {
    values = std::move(*defaults);
    // With an empty object to compare against, no entry has a kind to match, so just the form
    // rules apply.
    DropBadSettings(values, Json::object(), shippedFile.string());
  }
  if (!overrideFile.empty()) {
    if (!Files::Exists(overrideFile)) {
      Log("Settings: no user settings at " + overrideFile.string());
    } else if (auto overrides = ReadSettingsFile(overrideFile)) {
      // Must come before the merge: afterwards the shipped values to compare with, and to fall
      // back on, would be overwritten.
      DropBadSettings(*overrides, values, overrideFile.string());
      MergeInto(values, std::move(*overrides));
    }
  }
  // Runs even when no file could be read, which leaves the store empty.
  Values() = std::move(values);
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
  const Json* value = Find(key);
  return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

// A number written as a text, such as "5", is not converted and gives the default.
int64_t Settings::GetInt(std::string_view key, int64_t defaultValue) {
  const Json* value = Find(key);
  return value && value->is_number() ? JsonToInt64(*value, defaultValue) : defaultValue;
}

double Settings::GetDouble(std::string_view key, double defaultValue) {
  const Json* value = Find(key);
  return value && value->is_number() ? value->get<double>() : defaultValue;
}

Json Settings::GetJson(std::string_view key) {
  const Json* value = Find(key);
  return value ? *value : Json();
}

void Settings::Set(std::string_view key, Json value) { Values()[std::string(key)] = std::move(value); }

void Settings::Reset() { Values() = Json::object(); }
REDOUBT_REGISTER_TEST_RESET(Settings::Reset);

}  // namespace engine
