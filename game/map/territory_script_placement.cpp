// The map's carrier of the free-place search, and the home scene's handling of enemy bases whose
// build grid changed since the last start.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/terrain.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/combat/towers/free_place_search.h"
#include "game/combat/towers/ray_to_ground.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/map/territory_script.h"

namespace game {

namespace {

const engine::Collider* GroundOf(const SaveLoadManager& manager) {
  return manager.terrain ? manager.terrain->GetComponent<engine::Collider>() : nullptr;
}

// An empty text gives one empty part, and neighbouring separators give an empty part between them.
// "a,b" is cut at index 1 into "a" and "b", the last piece being added after the loop because no
// separator ends it.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

// The zero vector is the answer both without a manager and when no cell is free, so callers such
// as ChangeHomeTerritory compare the result with zero to detect failure.
engine::Vector3 TerritoryScript::newItemPos() {
  SaveLoadManager* manager = Manager();
  if (!manager) return {};
  // The real grid is active only for the length of the search. Every path after this line reaches
  // the switch-off below, so an early return added in between would leave the grid on.
  if (manager->realGrid) manager->realGrid->SetActive(true);
  RayToGround* probe = TowerModelManager::i ? TowerModelManager::i->rayToGroundHelper.get() : nullptr;
  auto groundCheck = [probe](engine::Vector3 cell) {
    // Without a probe each cell passes the ground check, and the choice rests on the other
    // arguments of the search.
    if (!probe) return true;
    // The probe is moved to the candidate cell before it is asked, raised by 0.01: a cell at
    // height 2 is tested from 2.01.
    probe->transform()->SetPosition({cell.x, cell.y + 0.01f, cell.z});
    return probe->CheckGround(false);
  };
  std::optional<engine::Vector3> cell = free_place_search::NearestFreeCell(
      manager->grids, free_place_search::StandingBuildings(manager->helperTowers), GroundOf(*manager), groundCheck);
  if (!cell) engine::Log("Can\u00b4t find nearest grid");
  if (manager->realGrid) manager->realGrid->SetActive(false);
  return cell.value_or(engine::Vector3{});
}

// The counterpart of newItemPos for mines: it searches the path points instead of the grid cells
// and leaves the real grid alone. A missing manager and a failed search both end in the logged
// exception and the zero vector.
engine::Vector3 TerritoryScript::newMinePos() {
  SaveLoadManager* manager = Manager();
  std::optional<engine::Vector3> point;
  if (manager)
    point = free_place_search::NearestFreePathPoint(
        manager->helpListPathPoints, free_place_search::StandingBuildings(manager->helperTowers), GroundOf(*manager));
  if (!point) engine::LogException(engine::GameError("qyGbYCRAfo - Can\u00b4t find nearest waypoint for Mine."));
  return point.value_or(engine::Vector3{});
}

engine::Vector3 TerritoryScript::NewItemPosCloserGrid() {
  SaveLoadManager* manager = Manager();
  if (!manager) return {};
  for (const auto& cell : manager->grids) {
    if (!cell) continue;
    for (const auto& building : manager->helperTowers)
      if (building &&
          engine::Vector3::Distance(building->transform()->position(), cell->transform()->position()) < 1.0f)
        return cell->transform()->position();
  }
  return {};
}

void TerritoryScript::CheckStreamingAssetsFiles() {
  const std::string changed = PlayerData::GetString(player_data_keys::kGridVersion, "OK");
  // The stored value is reset before the work starts, so a list of changed bases is handled and
  // announced once; the next call reads "OK" and returns.
  PlayerData::SetString(player_data_keys::kGridVersion, "OK");
  if (changed == "OK") return;
  const std::vector<std::string> names = Split(changed, ',');

  for (size_t j = 0; j < territoryInfo.size(); ++j) {
    Values& territory = territoryInfo[j].second;
    for (const std::string& name : names) {
      if (name != territory.Enemy) continue;
      if (territory.Status == int(TerritoryStatus::Home) && TowerModelManager::i) {
        // The buildings go to new places of the new grid; the records follow at the next save.
        for (const auto& [object, entry] : std::vector(TowerModelManager::i->PlayersTowerDic)) {
          // The loop runs over a copy of the pool's list, and an entry whose object is gone is
          // passed over.
          if (!object) continue;
          const Tower* tower = object->GetComponent<Tower>();
          // TOWER8 stands on a path point, all other kinds on a grid cell. An object without a
          // Tower component is treated like the other kinds.
          const bool mine = tower && tower->towerType == TOWER_TYPES::TOWER8;
          object->transform()->SetPosition(mine ? newMinePos() : newItemPos());
        }
      } else if (territory.Status == int(TerritoryStatus::Conquered)) {
        // A conquered territory loses its building records. ShowExclamation then compares 0 with
        // the home's defence count, so the "!" appears on its button unless that count is 0 as
        // well.
        territory.towers = engine::Json::array();
      }
    }
  }

  // The notice does not depend on a match above: it is shown whenever the stored value was not
  // "OK", and it lists all the names read.
  SaveLoadManager* manager = Manager();
  ModalDialogUI* dialog = manager ? manager->modalDialog.get() : nullptr;
  if (!dialog) return;
  std::string listed;
  // The separator is put before each name but the first, so "a" and "b" become "a, b".
  for (const std::string& name : names) listed += (listed.empty() ? "" : ", ") + name;
  dialog->ResetDialog();
  if (dialog->title) dialog->title->text = LanguageManager::getString("baseChangedTit");
  if (dialog->desc)
    dialog->desc->text =
        LanguageManager::getString("baseChangedDesc1") + listed + LanguageManager::getString("baseChangedDesc2");
  if (dialog->btn1Text) dialog->btn1Text->text = LanguageManager::getString("ok");
  if (dialog->btn2) dialog->btn2->gameObject()->SetActive(false);
  // The handlers run later, when the dialog may be gone, so they hold a Ref and test it instead of
  // keeping the raw pointer.
  engine::Ref<ModalDialogUI> shown(dialog);
  auto close = [shown] {
    if (shown) shown->CloseDialog(dialog_ids::kBaseChanged);
  };
  if (dialog->btn1) dialog->btn1->onClick.AddListener(close);
  // Dismissing the dialog takes the same path as the OK button, so both close it under the same
  // identifier.
  dialog->OnDismiss(close);
  dialog->ShowDialog(dialog_ids::kBaseChanged);
}

}  // namespace game
