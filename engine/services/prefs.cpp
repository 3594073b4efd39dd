/*
 * Holds the preferences as one JSON object in memory and mirrors it to a file once a folder is
 * set. Getters read only the memory copy; setters and deletions change it first and then have
 * Store write the whole object out. SetFolder is the one place that reads the file, filtering its
 * entries through IsPreference.
 */
#include "engine/services/prefs.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";

struct PrefsState {
  Json values = Json::object();
  std::filesystem::path folder;  // empty: in memory only
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

// The pointer leads into the live object, so use it before the next set or delete.
const Json* Find(std::string_view key) {
  const Json& values = State().values;
  auto it = values.find(std::string(key));
  return it == values.end() ? nullptr : &*it;
}

// Without a folder, or when it cannot be created, the change stays in memory only.
void Store() {
  auto& state = State();
  if (state.folder.empty() || !Files::CreateDirectory(state.folder)) return;
  Files::WriteText(state.folder / kFileName, DumpJson(state.values));
}

// Only whole numbers of the int range and texts are preferences; anything else in the file is dropped.
bool IsPreference(const Json& value) {
  if (value.is_string()) return true;
  if (!value.is_number_integer()) return false;
  // The fallback lies outside the int range, so a value that yields it is rejected too. 2147483647
  // passes, 3000000000 does not.
  const int64_t number = JsonToInt64(value, std::numeric_limits<int64_t>::min());
  return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// A missing file is a normal first start and gives an empty object without a warning. Dropped
// entries remain in the file until the next Store rewrites it.
Json LoadFile(const std::filesystem::path& file) {
  Json values = Json::object();
  if (!Files::Exists(file)) return values;
  std::string error;
  std::optional<Json> parsed = ReadJsonFile(file, &error);
  if (!parsed) {
    auto aside = file;
    // += extends the file name itself, where /= would add a path level. The move matters because
    // the next Store writes to the original name.
    aside += ".corrupt";
    LogWarning("Prefs: ignoring " + error + ", kept as " + aside.string());
    Files::Move(file, aside);
    return values;
  }
  for (auto& [key, value] : parsed->items()) {
    if (IsPreference(value)) {
      values[key] = std::move(value);
    } else {
      LogWarning("Prefs: dropping the entry \"" + key + "\" of " + file.string() + ": not an int or a text");
    }
  }
  return values;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
  const Json* value = Find(key);
  // The cast loses nothing: loaded numbers passed IsPreference and SetInt takes an int.
  return value && value->is_number_integer() ? int(JsonToInt64(*value, defaultValue)) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  const Json* value = Find(key);
  return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
  State().values[std::string(key)] = value;
  Store();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  State().values[std::string(key)] = value;
  Store();
}

bool Prefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void Prefs::DeleteKey(std::string_view key) {
  // erase returns how many entries went, so deleting an absent key writes no file.
  if (State().values.erase(std::string(key)) > 0) Store();
}

void Prefs::DeleteAll() {
  State().values = Json::object();
  Store();
}

// The loaded values replace those in memory rather than merging with them, so anything set earlier
// is lost from memory.
void Prefs::SetFolder(const std::filesystem::path& folder) {
  auto& state = State();
  state.folder = folder;
  state.values = LoadFile(folder / kFileName);
}

// Store is not called, so a file already on disk stays as it is.
void Prefs::ResetForTests() {
  auto& state = State();
  state.folder.clear();
  state.values = Json::object();
}
REDOUBT_REGISTER_TEST_RESET(Prefs::ResetForTests);

}  // namespace engine
