#pragma once
// The key-value store reader: the player's file is loaded as the game loads it, every value is read
// through each typed getter, and the maps are written back as the next set writes them; what was
// written loads back as the same values (a real -0 is written "-0" and reads back as the number 0).
// A file that does not load is set aside, never lost.
#include <nlohmann/json.hpp>

#include "engine/services/files.h"
#include "fuzz/store_inputs.h"

namespace fuzz_support {

inline engine::Json StoreMaps() {
  using game::PlayerData;
  return engine::Json{
      {"stringList", PlayerData::stringList}, {"intList", PlayerData::intList}, {"floatList", PlayerData::floatList}};
}

inline void ReadKeyValueFile(std::string_view input, StoreInput form) {
  using game::PlayerData;
  PlaceStoreFile(game::PlayerFiles::kSavedGameData, input, form);
  PlayerData::LoadData(kNickname, "Missing", false, "Missing");
  const std::string path = game::PlayerFiles::PathForCurrentPlayer(game::PlayerFiles::kSavedGameData);
  if (!engine::Files::Exists(path) && !engine::Files::Exists(path + ".corrupt"))
    Fail("a player data file that does not load was not set aside");

  const engine::Json maps = StoreMaps();
  for (const auto& [name, map] : maps.items()) {
    if (!map.is_object()) Fail("a map of the store is not an object");
    for (const auto& item : map.items()) {
      PlayerData::GetString(item.key());
      PlayerData::GetString(item.key(), "none");
      PlayerData::GetInt(item.key());
      PlayerData::GetInt(item.key(), -1);
      PlayerData::GetFloat(item.key());
      PlayerData::GetFloat(item.key(), -1);
    }
  }

  if (!PlayerData::SaveData()) Fail("loaded player data could not be saved");
  const std::optional<std::string> file = engine::Files::ReadText(path);
  const std::optional<std::string> written = file ? game::SaveLoad::Decrypt(*file) : std::nullopt;
  if (!written) Fail("saved player data does not decipher");
  PlayerData::LoadData(kNickname, "Missing", false, "Missing");
  if (StoreMaps() != engine::Json::parse(*written)) Fail("saved player data loads back differently");
}

}  // namespace fuzz_support
