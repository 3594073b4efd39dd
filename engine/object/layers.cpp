/*
 * Keeps one shared table of 32 layer names, built in until a project file replaces them, and turns
 * names into slot numbers and bit masks.
 */
#include "engine/object/layers.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"

namespace engine {
namespace {

std::array<std::string, 32> Defaults() {
  std::array<std::string, 32> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = Defaults();
  return names;
}

}  // namespace

bool Layers::Load(const std::string& projectFile) {
  std::string error;
  std::optional<Json> read = ReadJsonFile(projectFile, &error);
  // Checked before the table is touched, so a failed load leaves the current names in place.
  if (read && read->contains("layers") && !(*read)["layers"].is_array()) {
    read.reset();
    error = projectFile + ": \"layers\" is not a list";
  }
  if (!read) {
    LogError("Layers: the layer names stay as they are: " + error);
    return false;
  }
  const Json& j = *read;
  auto& names = Names();
  // Starting from the built-in names keeps those of an earlier load from lingering.
  names = Defaults();
  if (!j.contains("layers")) return true;
  // Entries past slot 31 are ignored; an empty or non-string one keeps the built-in name, so ["",
  // "Foo"] changes only slot 1.
  for (size_t i = 0; i < 32 && i < j["layers"].size(); ++i)
    if (j["layers"][i].is_string() && !j["layers"][i].get<std::string>().empty())
      names[i] = j["layers"][i].get<std::string>();
  return true;
}

int Layers::NameToLayer(std::string_view name) {
  auto& names = Names();
  // Unnamed slots never match, so an empty name gives -1; among duplicates the lowest slot wins.
  for (int i = 0; i < 32; ++i)
    if (!names[i].empty() && names[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // Unknown names add no bit; with the built-in names, "Water" and "UI" give 16 | 32 = 48.
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}

void Layers::ResetForTests() { Names() = Defaults(); }
REDOUBT_REGISTER_TEST_RESET(Layers::ResetForTests);

}  // namespace engine
