// The start-up's upkeep of the player's enemy base copies, run just before the home scene loads:
// copies older than this build requires (requiredTowerAndGridVersion, "Base.towerVer.gridVer" per
// territory) are replaced by the shipped files; the bases whose grid version changed since the
// saved record are listed in the key-value text "GridVersion" ("OK" when none, else the names
// joined by ","), so that the home scene can move the player's buildings; and the saved record's
// territories take the required versions.
//
// - A copy whose "TGVersion" equals the required text is left alone.
// - A copy without "TGVersion" is replaced and listed.
// - Otherwise a copy whose tower version differs is replaced; when the saved record's grid version
//   differs, the copy is replaced (once) and listed.
// - A missing copy is logged and not recreated; a required base that is not one of this build's
//   territory bases (`enemies`) is logged and names no file.
// - Without a saved record: "GridVersion" := "OK" and nothing else.
#include <algorithm>
#include <map>
#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/core/loading/loading_script.h"
#include "game/core/stores/map_section.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/player_files.h"
#include "game/core/stores/save_load.h"
#include "game/core/stores/save_sections.h"
#include "game/map/enemy_base_files.h"

namespace game {

namespace {

using enemy_base_files::VersionPart;

bool SamePart(const std::string& a, const std::string& b, int part) {
  const auto pa = VersionPart(a, part), pb = VersionPart(b, part);
  return pa && pb && *pa == *pb;
}

// The saved version of each base named in the record's map.
std::map<std::string, std::string> SavedVersions(const engine::Json& record) {
  std::map<std::string, std::string> versions;
  const engine::Json* map = map_section::In(record);
  const engine::Json* list = map ? map_section::Territories(*map) : nullptr;
  if (!list) return versions;
  for (const engine::Json& entry : *list) {
    if (!entry.is_object()) continue;
    const map_section::Territory territory = map_section::Read(entry);
    versions[territory.enemy] = territory.tgVersion.value_or(territory.enemy + ".1.1");
  }
  return versions;
}

// The record with every section in the save's order and the required versions in its map.
void UpdateInternalTGversionInSaveData(const std::vector<std::string>& required) {
  std::optional<engine::Json> record = SaveLoad::Load();
  if (!record) return;
  engine::Json updated = save_sections::InSaveOrder(*record);
  if (auto map = updated.find(map_section::kName); map != updated.end() && map->is_object())
    if (engine::Json* list = map_section::Territories(*map))
      for (size_t i = 0; i < list->size() && i < required.size(); ++i)
        if ((*list)[i].is_object()) (*list)[i][map_section::kTGVersion] = required[i];
  const std::string cipherText = SaveLoad::Encrypt(engine::DumpJson(updated));
  if (!cipherText.empty())
    engine::Files::WriteText(PlayerFiles::PathForCurrentPlayer(PlayerFiles::kSavedGame), cipherText);
}

}  // namespace

void LoadingScript::ControlStreamingAssetsVersions() {
  if (!SaveLoad::CanLoadGame()) {
    PlayerData::SetString(player_data_keys::kGridVersion, "OK");
    return;
  }
  std::optional<engine::Json> record = SaveLoad::Load();
  if (!record) {
    // Unreadable (set aside and logged by the store): the home scene starts as a new game.
    PlayerData::SetString(player_data_keys::kGridVersion, "OK");
    return;
  }
  const std::map<std::string, std::string> saved = SavedVersions(*record);

  std::string changed = "OK";
  auto list = [&changed](const std::string& name) { changed = changed == "OK" ? name : changed + "," + name; };
  for (const std::string& required : requiredTowerAndGridVersion) {
    const std::string baseName = VersionPart(required, 0).value_or("");
    if (std::find(enemies.begin(), enemies.end(), baseName) == enemies.end() ||
        !enemy_base_files::IsUsableName(baseName)) {
      engine::LogException(
          engine::GameError("Lp6SxH1vGc - A required base version names no base of this build; "
                            "it is skipped."));
      continue;
    }
    std::optional<engine::Json> copy = enemy_base_files::ReadPlayerCopy(baseName);
    if (!copy) {
      engine::Log("UpdateOfStreamAsset: CanLoadGame True but file does not exist");
      continue;
    }
    const std::optional<std::string> version = enemy_base_files::TGVersionOf(*copy);
    if (!version) {
      enemy_base_files::ReplaceWithShipped(baseName);
      list(baseName);
      continue;
    }
    if (*version == required) continue;
    if (!SamePart(*version, required, 1)) enemy_base_files::ReplaceWithShipped(baseName);
    auto savedVersion = saved.find(baseName);
    const std::string before = savedVersion != saved.end() ? savedVersion->second : std::string();
    if (!SamePart(before, required, 2)) {
      enemy_base_files::ReplaceWithShipped(baseName);
      list(baseName);
    }
  }
  UpdateInternalTGversionInSaveData(requiredTowerAndGridVersion);
  PlayerData::SetString(player_data_keys::kGridVersion, changed);
}

}  // namespace game
