// "MultiplayerEnemyScene": garrisoning a won territory with copies of the home base's defence
// towers, one by one from the menu or all at once, each at the nearest free grid cell (a mine at
// the nearest free path point). A tower finds no room: dialog 13, nothing built, the rest still
// offered. When nothing is left to place, the home button finishes the garrison.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/terrain.h"
#include "engine/platform/touch_camera.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/base/build/place_menu_row.h"
#include "game/battle/pickable_on_multi_enemy_territory.h"
#include "game/combat/special/energy_booster_script.h"
#include "game/combat/special/mine_script.h"
#include "game/combat/towers/building_recorder.h"
#include "game/combat/towers/free_place_search.h"
#include "game/combat/towers/ray_to_ground.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/weapons/howitzer.h"
#include "game/core/anim/menu_pop_up_animation.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/my_event_trigger.h"
#include "game/multiplayer/find_multiplayer_enemy.h"
#include "game/multiplayer/replay_log.h"

namespace game {
namespace {

// The defence kinds a garrison may hold, in ascending order.
constexpr TOWER_TYPES kGarrisonKinds[] = {
    TOWER_TYPES::TOWER1, TOWER_TYPES::TOWER2, TOWER_TYPES::TOWER3, TOWER_TYPES::TOWER4, TOWER_TYPES::TOWER5,
    TOWER_TYPES::TOWER6, TOWER_TYPES::TOWER7, TOWER_TYPES::TOWER8, TOWER_TYPES::TOWER9, TOWER_TYPES::TOWER10};

// Tallies towers per level in order of first appearance: levels 3, 1, 3 give {3, 2} and {1, 1}.
// That order carries through to the menu.
void Count(std::vector<std::pair<int, int>>& counts, int level) {
  for (auto& [known, count] : counts)
    if (known == level) {
      ++count;
      return;
    }
  counts.emplace_back(level, 1);
}

// The pointer is borrowed from the terrain, and is null while no terrain is set, as after
// ButtonClicked clears it.
const engine::Collider* GroundOf(const engine::Ref<engine::Terrain>& terrain) {
  return terrain ? terrain->GetComponent<engine::Collider>() : nullptr;
}

}  // namespace

std::string FindMultiplayerEnemy::TowerToName(int kind) {
  // The position in this table is the numeric tower kind, so the order must follow TOWER_TYPES.
  // IsTowerType guards the index.
  static const char* const kNames[] = {
      "Sniper",      "Cannon", "Machine Gun", "Howitzer",       "Thunder Gun",   "Laser Gun",        "Teleport",
      "Taunt Tower", "Mine",   "Gold Stock",  "Titanium Stock", "Titanium Mine", "Shield Generator", "Energy Booster"};
  return IsTowerType(kind) ? kNames[kind] : "Error";
}

// Subtracts the towers already standing from those at home, level by level. Home levels 3, 3, 1
// with one level 3 standing give {3, 1} and {1, 1}. Nothing is cached: placing a tower lowers the
// offer only because it joins helperTowers.
std::vector<std::pair<int, int>> FindMultiplayerEnemy::newTowerLevelAvail(int kind) const {
  std::vector<std::pair<int, int>> home, standing;
  for (const engine::Json& record : towersInHome)
    if (record.is_object() && engine::JsonToInt64(record.value("towerType", engine::Json()), -1) == kind)
      Count(home, int(engine::JsonToInt64(record.value("level", engine::Json()), 0)));
  // Standing Teleports are not counted, so for that kind the result is simply what the home base
  // holds.
  if (kind != int(TOWER_TYPES::TELEPORT))
    for (const auto& building : helperTowers) {
      const Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
      if (tower && int(tower->towerType) == kind) Count(standing, tower->Level());
    }
  std::vector<std::pair<int, int>> left;
  for (const auto& [level, count] : home) {
    int placed = 0;
    for (const auto& [known, n] : standing)
      if (known == level) placed = n;
    // If more stand than the home base holds, the difference is negative, for example 1 - 2 = -1.
    // Loops running up to count then make no pass, and HidePlaceButton tests for count > 0.
    if (placed != count) left.emplace_back(level, count - placed);
  }
  return left;
}

std::string FindMultiplayerEnemy::TypeToSprite(int kind, int level) const {
  // A negative kind becomes a huge size_t, so it fails the range test and falls back to picture 0
  // just like one that is too large. The model is then looked up for that fallback kind too.
  const size_t at = size_t(kind) < kindPictureStems.size() ? size_t(kind) : 0;
  if (kindPictureStems.empty()) return "";
  const int model = towerModelManager ? towerModelManager->TowerModelToShow(TOWER_TYPES(at), level) : 0;
  return kindPictureStems[at] + "_model" + std::to_string(model);
}

void FindMultiplayerEnemy::ApplyPlaceTowerButtons() {
  // A tower still picked up is put down before the menu opens, so that selection and placing do
  // not overlap.
  if (PickableOnMultiEnemyTerritory* picking = pickableOnMultiEnemyTerritory.get();
      picking && picking->isSelected && picking->go)
    picking->OnPickableTransformDeselectedEnemy(picking->go.get());
  place_menu_row::Row row(placeShopPanel.get());
  // Switched off first and on again only if the loop finds something to place, so an empty offer
  // leaves no "all at once" button.
  if (setTowersRandomBtn) setTowersRandomBtn->SetActive(false);

  engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
  engine::TouchInputController* touch = camera ? camera->GetComponent<engine::TouchInputController>() : nullptr;
  engine::Ref<FindMultiplayerEnemy> self(this);
  for (TOWER_TYPES type : kGarrisonKinds) {
    const int kind = int(type);
    for (const auto& [level, count] : newTowerLevelAvail(kind)) {
      if (setTowersRandomBtn) setTowersRandomBtn->SetActive(true);
      // Each tower gets its own entry, not each level: a count of 2 adds two entries with the same
      // action.
      for (int n = 0; n < count; ++n)
        row.Add(placeMenuButton.name, kind, level, TypeToSprite(kind, level), touch, {[self, kind, level = level] {
                  // The entry is clicked long after this method has returned, so the reference is
                  // checked before use.
                  if (!self) return;
                  self->AssignRightTypeVoid(kind, level);
                  if (self->placeMenu) self->placeMenu->SetActive(false);
                  // Comes after the placement, because it recounts what is left and decides
                  // whether the garrison can be finished.
                  self->HidePlaceButton();
                }});
    }
  }
  // Leaving is held back while towers are on offer; HidePlaceButton shows the button again when
  // none remain.
  if (homeButton) homeButton->SetActive(false);
  row.Open(placeMenu.get());
}

// Returns the zero vector when no cell is free, and callers compare against exactly that value to
// detect it. Buildings in helperTowers are the obstacles, so that list must be current before the
// call.
engine::Vector3 FindMultiplayerEnemy::newItemPos() {
  // The grid object is active only during the search. A return added between here and the matching
  // SetActive(false) would leave it switched on.
  if (realGrid) realGrid->SetActive(true);
  RayToGround* probe = towerModelManager ? towerModelManager->rayToGroundHelper.get() : nullptr;
  auto groundCheck = [probe](engine::Vector3 cell) {
    // Without a probe every cell passes this check, and the search relies on the standing
    // buildings and the terrain alone.
    if (!probe) return true;
    // The one shared probe is moved to each candidate in turn, slightly above the cell, so after a
    // search it stays wherever it was last put.
    probe->transform()->SetPosition({cell.x, cell.y + 0.01f, cell.z});
    return probe->CheckGround(false);
  };
  std::optional<engine::Vector3> cell = free_place_search::NearestFreeCell(
      grids, free_place_search::StandingBuildings(helperTowers), GroundOf(terrain), groundCheck);
  if (!cell) engine::Log("Can\u00b4t find nearest grid");
  if (realGrid) realGrid->SetActive(false);
  return cell.value_or(engine::Vector3{});
}

// Follows the same contract as newItemPos, zero vector included, but chooses among
// helpListPathPoints, which must be filled beforehand.
engine::Vector3 FindMultiplayerEnemy::newMinePos() {
  std::optional<engine::Vector3> point = free_place_search::NearestFreePathPoint(
      helpListPathPoints, free_place_search::StandingBuildings(helperTowers), GroundOf(terrain));
  if (!point) engine::LogException(engine::GameError("eP0vWNqlxY - Can\u00b4t find nearest waypoint for Mine."));
  return point.value_or(engine::Vector3{});
}

void FindMultiplayerEnemy::ShowNoRoomDialog() {
  if (!modalDialog) return;
  ModalDialogUI& dialog = *modalDialog;
  // The dialog is shared with other notices, so it is reset before its texts and buttons are set.
  dialog.ResetDialog();
  if (dialog.title) dialog.title->text = LanguageManager::getString("cannotPlaceTwsTit");
  if (dialog.desc) dialog.desc->text = LanguageManager::getString("cannotPlaceTwsDesc");
  if (dialog.btn1Text) dialog.btn1Text->text = LanguageManager::getString("ok");
  if (dialog.btn2) dialog.btn2->gameObject()->SetActive(false);
  // The handler holds the dialog and not this object, so it can close the dialog even if this
  // object is gone by then.
  engine::Ref<ModalDialogUI> shown = modalDialog;
  auto close = [shown] {
    if (shown) shown->CloseDialog(dialog_ids::kNoRoom);
  };
  if (dialog.btn1) dialog.btn1->onClick.AddListener(close);
  if (dialog.closeBtn) dialog.closeBtn->onClick.AddListener(close);
  dialog.ShowDialog(dialog_ids::kNoRoom);
}

// Does not check for room: a failed search would put the building at the zero vector, so callers
// test for a free place first. Returns null, with helperTowers unchanged, when no building could
// be made.
engine::GameObject* FindMultiplayerEnemy::AddTower(int kind, int level) {
  const bool mine = kind == int(TOWER_TYPES::TOWER8);
  // The place is sought before the building exists, so it does not stand in its own way.
  const engine::Vector3 place = mine ? newMinePos() : newItemPos();
  engine::GameObject* building =
      towerModelManager ? towerModelManager->InstantiateTowerWithProperModel(TOWER_TYPES(kind), level, -1) : nullptr;
  if (!building) return nullptr;
  building->transform()->SetPosition(place);
  const RecordingParts parts = HandRecorder(building, TOWER_TYPES(kind), replayLog.get());
  if (parts.mine) {
    // With no path known yet, the mine is noted in mineScripts; otherwise it receives the path
    // positions straight away.
    if (pathPoints.empty())
      mineScripts.emplace_back(building);
    else
      parts.mine->pathPoints = PathPositions();
  }
  if (parts.energyBooster) energyBoosterScript = parts.energyBooster;
  if (Tower* tower = building->GetComponent<Tower>()) tower->SetLevel(level);
  // This entry does two jobs: it blocks the place for later searches and counts the tower as used
  // in newTowerLevelAvail.
  helperTowers.emplace_back(building);
  return building;
}

void FindMultiplayerEnemy::AssignRightTypeVoid(int kind, int level) {
  // Kinds without a reward index are refused, the same ones BuildTower declines to build.
  if (!IsTowerType(kind) || Tower::RewardIndexOf(TOWER_TYPES(kind)) < 0) {
    engine::LogException(engine::GameError("mR7MkHjXvD - This tower type is not supported."));
    return;
  }
  const bool mine = kind == int(TOWER_TYPES::TOWER8);
  // This search only asks whether there is room. AddTower searches again for itself, with
  // helperTowers unchanged in between.
  const engine::Vector3 place = mine ? newMinePos() : newItemPos();
  if (place == engine::Vector3{}) {
    ShowNoRoomDialog();
    return;
  }
  AddTower(kind, level);
  if (EnergyBoosterScript* booster = energyBoosterScript.get()) {
    // The list is handed over again after each placement so that the booster also takes in the
    // newest tower.
    booster->helperTowers = helperTowers;
    booster->SetBoosterToTowers();
  }
}

void FindMultiplayerEnemy::RandomTowerSet() {
  if (placeMenu) placeMenu->SetActive(false);
  bool incomplete = false;
  for (TOWER_TYPES type : kGarrisonKinds) {
    const int kind = int(type);
    // The counts are taken once, before the inner loop. AddTower changes helperTowers meanwhile,
    // but that does not alter the numbers being worked through.
    for (const auto& [level, count] : newTowerLevelAvail(kind))
      for (int n = 0; n < count; ++n) {
        const bool mine = type == TOWER_TYPES::TOWER8;
        if ((mine ? newMinePos() : newItemPos()) == engine::Vector3{}) {
          incomplete = true;
          // Ends only this level. Later kinds are still tried, since a mine looks for a path point
          // and may fit when the grid is full.
          break;
        }
        AddTower(kind, level);
      }
  }
  // Reported once after the loops, however many levels found no room.
  if (incomplete) ShowNoRoomDialog();
  // If something was left over, this returns early and the place button stays available.
  HidePlaceButton();
  if (EnergyBoosterScript* booster = energyBoosterScript.get()) {
    booster->helperTowers = helperTowers;
    booster->SetBoosterToTowers();
  }
}

void FindMultiplayerEnemy::HidePlaceButton() {
  for (TOWER_TYPES type : kGarrisonKinds)
    for (const auto& [level, count] : newTowerLevelAvail(int(type)))
      if (count > 0) return;
  if (placeButton) placeButton->SetActive(false);
  if (!homeButton) return;
  homeButton->SetActive(true);
  if (auto* button = homeButton->GetComponent<engine::Button>()) {
    button->interactable = true;
    // Removes earlier handlers, so a repeated call cannot make one click save the garrison twice.
    button->onClick.RemoveAllListeners();
    engine::Ref<FindMultiplayerEnemy> self(this);
    button->onClick.AddListener([self] {
      if (self) self->SetDefenseAndWriteToDatabase();
    });
  }
}

}  // namespace game
