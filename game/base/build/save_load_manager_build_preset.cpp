// The place menu's preset button: the missing defence buildings go where the player had them on
// this territory when the game was last saved here (the base file's "presetTowers", read into
// presetTowersDic when the menu was opened), one drop at a time.
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/base/build/place_menu_kinds.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/json_extension.h"

namespace game {

namespace {

// A preset position nearer than this to one already used for the kind counts as taken.
constexpr float kMinPresetSpacing = 1;

struct PresetRecord {
  int towerType;
  engine::Vector3 position;
};

// The records that name a kind and a position; the others (the player's own file) are logged and
// left out.
std::vector<PresetRecord> UsableRecords(const engine::Json& presetTowers) {
  std::vector<PresetRecord> usable;
  if (!presetTowers.is_array()) return usable;
  for (size_t i = 0; i < presetTowers.size(); ++i) {
    const engine::Json& record = presetTowers[i];
    const engine::Json kind = record.is_object() ? record.value("towerType", engine::Json()) : engine::Json();
    std::optional<engine::Vector3> position =
        record.is_object() ? JSONExtension::DictionaryToVector3(record.value("position", engine::Json()))
                           : std::nullopt;
    if (position && !(std::isfinite(position->x) && std::isfinite(position->y) && std::isfinite(position->z)))
      position.reset();
    if (!kind.is_number_integer() || !position) {
      engine::LogException(engine::GameError("pR7sKe2VnQ - Preset tower record " + std::to_string(i) +
                                             " has no usable \"towerType\" or \"position\"; it is skipped."));
      continue;
    }
    usable.push_back({int(kind.get<int64_t>()), *position});
  }
  return usable;
}

// The first record of the kind lying kMinPresetSpacing or more from every used position.
std::optional<engine::Vector3> FreePresetPosition(const std::vector<PresetRecord>& records, int towerType,
                                                  const std::vector<engine::Vector3>& used) {
  for (const PresetRecord& record : records) {
    if (record.towerType != towerType) continue;
    bool taken = false;
    for (const engine::Vector3& position : used)
      taken |= engine::Vector3::Distance(record.position, position) < kMinPresetSpacing;
    if (!taken) return record.position;
  }
  return std::nullopt;
}

}  // namespace

void SaveLoadManager::PresetTowersSet() { StartCoroutine(PresetTowers()); }

engine::Routine SaveLoadManager::PresetTowers() {
  if (placeMenu) placeMenu->SetActive(false);
  const std::vector<PresetRecord> records = UsableRecords(*presetTowersDic);
  for (TOWER_TYPES kind : place_menu_kinds::kKinds) {
    const int towerType = int(kind);
    std::vector<engine::Vector3> usedPostions;
    for (const auto& [level, missing] : newTowerLevelAvail(towerType)) {
      for (int n = 0; n < missing; ++n) {
        bool instantiate = true;
        if (const std::optional<engine::Vector3> position = FreePresetPosition(records, towerType, usedPostions)) {
          TowerModelManager* pool = TowerModelManager::i.get();
          engine::Ref<engine::GameObject> inst =
              pool ? pool->InstantiateTowerWithProperModel(kind, level, -1) : nullptr;
          if (inst) {
            if (Tower* tower = inst->GetComponent<Tower>(); tower && tower->Level() != level) tower->SetLevel(level);
            WireBuilding(inst.get(), towerType);
            inst->transform()->SetPosition(*position);
            inst->SetName(towerNames[size_t(towerType)]);
            ++towersCount[size_t(towerType)];
            instantiate = false;
            co_await pool->StartCoroutine(pool->TowerTerrainPopUpAnim(inst.get()));
          }
          if (buildMenu) buildMenu->SetActive(false);
          if (inst) helperTowers.push_back(inst);
          usedPostions.push_back(*position);
        }
        // Not waited for: the free placement drops its building beside this routine.
        if (instantiate) AssignRightTypeVoid(towerType, level, true);
      }
    }
  }
  FinishPlacingAll(false);
}

}  // namespace game
