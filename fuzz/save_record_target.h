#pragma once
// The game-state record reader: the record file is loaded as the game loads it, and whatever loads
// is written back as the next save writes it and must load again as the same values. (Equal as
// values, not as text: a whole real such as -0.0 is written "-0" and reads back as the number 0.)
// A file that does not load is set aside, never lost.
#include <nlohmann/json.hpp>

#include "engine/services/files.h"
#include "fuzz/store_inputs.h"

namespace fuzz_support {

inline void ReadRecordFile(std::string_view input, StoreInput form) {
  PlaceStoreFile(game::PlayerFiles::kSavedGame, input, form);
  game::PlayerData::LoadData(kNickname, "Missing", false, "Missing");
  const std::string path = game::PlayerFiles::PathForCurrentPlayer(game::PlayerFiles::kSavedGame);
  std::optional<engine::Json> record = game::SaveLoad::Load();
  if (!record) {
    if (engine::Files::Exists(path) || !engine::Files::Exists(path + ".corrupt"))
      Fail("a record that does not load was not set aside");
    return;
  }
  if (!record->is_object()) Fail("a record that is not an object was loaded");
  game::SaveLoad::objectList = *record;
  if (!game::SaveLoad::Save()) Fail("a loaded record could not be saved");
  std::optional<engine::Json> again = game::SaveLoad::Load();
  if (!again || *again != *record) Fail("a saved record loads differently");
}

}  // namespace fuzz_support
