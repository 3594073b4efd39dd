// Where new buildings go (the free-place search over the shown territory's caches), the place
// menu that puts the home base's recorded defence buildings on another territory, the guard
// against more buildings in the scene than in the record, the base strength, and the save of the
// map section alone.
#include <string>
#include <utility>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/terrain.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/base/build/enemy_strength_links.h"
#include "game/base/build/place_menu_kinds.h"
#include "game/base/build/place_menu_row.h"
#include "game/base/jobs/upgrades.h"
#include "game/combat/towers/free_place_search.h"
#include "game/combat/towers/ray_to_ground.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/towers/tower_strength.h"
#include "game/core/anim/menu_pop_up_animation.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/territory_records_links.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/map_section.h"
#include "game/core/stores/named_fields.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/save_load.h"
#include "game/core/stores/scene_names.h"
#include "game/core/ui/my_event_trigger.h"
#include "game/core/ui/number_text.h"

namespace game {

namespace {

// Null when the manager has no terrain; the searches below are handed that null as their ground
// collider.
const engine::Collider* GroundOf(const SaveLoadManager& manager) {
  return manager.terrain ? manager.terrain->GetComponent<engine::Collider>() : nullptr;
}

// Adds one to the count of `level`, keeping the order in which levels first appear.
void Count(std::vector<std::pair<int, int>>& counts, int level) {
  // The list is searched linearly instead of keyed, so it keeps the order of first appearance:
  // levels 3, 1, 3 end as {3, 2}, {1, 1}. The rows of the place menu follow that order within a
  // kind.
  for (auto& [l, n] : counts)
    if (l == level) {
      ++n;
      return;
    }
  counts.emplace_back(level, 1);
}

// A level that is not listed counts as 0, so one found only in the scene or only in the record can
// still be compared.
int CountOf(const std::vector<std::pair<int, int>>& counts, int level) {
  for (const auto& [l, n] : counts)
    if (l == level) return n;
  return 0;
}

// Never returns null: a kind without a case of its own falls back to the list of TOWER1, and
// TypeToSprite dereferences the result unchecked.
const std::vector<std::string>* InfoSpritesOf(const Upgrades& u, int kind) {
  switch (TOWER_TYPES(kind)) {
    case TOWER_TYPES::TOWER2: return &u.tower2InfoSprites;
    case TOWER_TYPES::TOWER3: return &u.tower3InfoSprites;
    case TOWER_TYPES::TOWER4: return &u.tower4InfoSprites;
    case TOWER_TYPES::TOWER5: return &u.tower5InfoSprites;
    case TOWER_TYPES::TOWER6: return &u.tower6InfoSprites;
    case TOWER_TYPES::TELEPORT: return &u.teleportInfoSprites;
    case TOWER_TYPES::TOWER7: return &u.tower7InfoSprites;
    case TOWER_TYPES::TOWER8: return &u.tower8InfoSprites;
    case TOWER_TYPES::GoldStock: return &u.goldStockInfoSprites;
    case TOWER_TYPES::TitaniumStock: return &u.titaniumStockInfoSprites;
    case TOWER_TYPES::TitaniumMine: return &u.titaniumMineInfoSprites;
    case TOWER_TYPES::TOWER9: return &u.tower9InfoSprites;
    case TOWER_TYPES::TOWER10: return &u.tower10InfoSprites;
    default: return &u.tower1InfoSprites;
  }
}

}  // namespace

// ---- the free-place search ----

engine::Vector3 SaveLoadManager::newItemPos() {
  // The grid is active only while the search runs. It ends inactive even if it was active before
  // the call.
  if (realGrid) realGrid->SetActive(true);
  RayToGround* probe = TowerModelManager::i ? TowerModelManager::i->rayToGroundHelper.get() : nullptr;
  // The check moves the one helper probe of TowerModelManager onto each candidate cell, 0.01 above
  // it, and asks it about the ground there. Without a probe this check lets every cell pass.
  auto groundCheck = [probe](engine::Vector3 cell) {
    if (!probe) return true;
    probe->transform()->SetPosition({cell.x, cell.y + 0.01f, cell.z});
    return probe->CheckGround(false);
  };
  const std::optional<engine::Vector3> cell = free_place_search::NearestFreeCell(
      grids, free_place_search::StandingBuildings(helperTowers), GroundOf(*this), groundCheck);
  if (realGrid) realGrid->SetActive(false);
  // The zero vector stands for "no free cell". RandomTowers compares with it to stop placing, so a
  // change of this value has to be made there too.
  return cell.value_or(engine::Vector3{});
}

engine::Vector3 SaveLoadManager::newMinePos() {
  const std::optional<engine::Vector3> point = free_place_search::NearestFreePathPoint(
      helpListPathPoints, free_place_search::StandingBuildings(helperTowers), GroundOf(*this));
  // Unlike newItemPos, a failed search is logged here; the caller still gets the zero vector.
  if (!point) engine::LogException(engine::GameError("6XMaysejMR - Can\u00b4t find nearest waypoint for Mine."));
  return point.value_or(engine::Vector3{});
}

bool SaveLoadManager::DistanceFromDefIsOK(const std::vector<engine::Ref<engine::GameObject>>& buildings,
                                          engine::Vector3 cell) {
  return free_place_search::DistanceFromDefIsOK(free_place_search::StandingBuildings(buildings), cell);
}

// ---- the place menu ----

void SaveLoadManager::ApplyPlaceTowerButtons() {
  place_menu_row::Row row(placeShopPanel.get());
  if (setTowersPresetBtn) setTowersPresetBtn->SetActive(false);
  bool anyStanding = false;
  for (const auto& building : helperTowers) anyStanding |= bool(building);
  // The preset is offered only on a territory where no building stands. canSetTowersPreset comes
  // last in the condition because it reads the base file and refills presetTowersDic; with a
  // building standing it is not called at all.
  if (setTowersPresetBtn && !anyStanding && canSetTowersPreset()) setTowersPresetBtn->SetActive(true);
  if (setTowersRandomBtn) setTowersRandomBtn->SetActive(false);

  engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
  engine::TouchInputController* touch = camera ? camera->GetComponent<engine::TouchInputController>() : nullptr;
  engine::Ref<SaveLoadManager> self(this);
  for (TOWER_TYPES type : place_menu_kinds::kKinds) {
    const int kind = int(type);
    // This call does more than count: on a surplus it destroys buildings and loads another scene,
    // see newTowerLevelAvail.
    for (const auto& [level, count] : newTowerLevelAvail(kind)) {
      if (setTowersRandomBtn) setTowersRandomBtn->SetActive(true);
      // One row for each missing building, so a count of 3 gives three equal rows. A negative
      // count, meaning more standing than recorded, gives none. The callbacks run later, on a
      // press, and therefore test self again first.
      for (int n = 0; n < count; ++n)
        row.Add(buttonPlaceTemplate.name, kind, level, TypeToSprite(kind, level), touch,
                {[self, kind, level = level] {
                   if (self) self->AssignRightTypeVoid(kind, level, true);
                 },
                 [self] {
                   if (self && self->placeMenu) self->placeMenu->SetActive(false);
                 },
                 [self] {
                   if (self) self->HidePlaceExclamation();
                 },
                 [self] {
                   if (self) self->CalculateCurrentTerrStrength();
                 }});
    }
  }
  row.Open(placeMenu.get());
}

void SaveLoadManager::FinishPlacingAll(bool recountStrength) {
  // Shared ending of the preset and random routines. The territory info is brought up to date
  // before HidePlaceExclamation asks the same records whether the mark still has to show.
  if (Upgrades* jobs = engine::ComponentCast<Upgrades>(upgrades.get())) jobs->CheckPossibleUpgrade();
  if (TerritoryRecords* map = Territories()) map->ActualizationOfTerritoryInfo();
  if (placeMenu) placeMenu->SetActive(false);
  if (recountStrength) CalculateCurrentTerrStrength();
  HidePlaceExclamation();
  BoostTowersNearEnergyBooster();
}

std::vector<std::pair<int, int>> SaveLoadManager::newTowerLevelAvail(int towerType) {
  // Compares, for one kind, the buildings standing here with those in the home territory's record,
  // level by level. With levels 1, 1, 2 recorded and a single level 1 standing, the result is {1,
  // 1}, {2, 1}: one of each still to place.
  std::vector<std::pair<int, int>> inScene, inRecord;
  for (const auto& building : helperTowers) {
    const Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
    if (tower && int(tower->towerType) == towerType) Count(inScene, tower->Level());
  }
  const TerritoryRecords* map = Territories();
  const engine::Json* home = map ? map->TowerRecords(map->HomeTerritory()) : nullptr;
  if (home && home->is_array())
    for (const engine::Json& record : *home)
      if (record.is_object() && engine::JsonToInt64(record.value("towerType", engine::Json()), -1) == towerType)
        Count(inRecord, int(engine::JsonToInt64(record.value("level", engine::Json()), 0)));

  std::vector<std::pair<int, int>> differences;
  // Only recorded levels can appear in the result, and equal counts are left out. Recorded 3 and
  // standing 1 gives 2; recorded 1 and standing 3 gives -2.
  for (const auto& [level, recorded] : inRecord) {
    const int standing = CountOf(inScene, level);
    if (standing != recorded) differences.emplace_back(level, recorded - standing);
  }

  // More in the scene than in the record: the surplus goes, and the game starts again from the
  // loading scene with the map section saved.
  bool destroyed = false;
  for (const auto& [level, standing] : inScene) {
    // With 3 standing and 1 recorded the surplus is 2, and the first two matching entries of
    // helperTowers go. A level missing from the record loses all its buildings of this kind.
    int surplus = standing - CountOf(inRecord, level);
    for (auto& building : helperTowers) {
      if (surplus <= 0) break;
      const Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
      if (!tower || int(tower->towerType) != towerType || tower->Level() != level) continue;
      // The pool has to forget the building before it is destroyed, or it would keep an entry for
      // a dead object.
      if (TowerModelManager::i) TowerModelManager::i->RemoveFromPool(building.get());
      engine::Destroy(building.get());
      // The entry is only emptied here, since erasing it would invalidate the loop that is running
      // over helperTowers. The empty entries are removed together afterwards.
      building = nullptr;
      --surplus;
      destroyed = true;
    }
  }
  if (destroyed) {
    std::erase_if(helperTowers, [](const auto& building) { return !building; });
    engine::LogException(engine::GameError("FRFrmNwBeG - Redundant Tower Error Call From SaveLoadManager!"));
    // The map section is saved before the loading scene is requested, so that the restart finds
    // the current territory state.
    SaveCurrentTerritory();
    if (engine::GameObject* identity = engine::GameObject::Find("DontDestroyUserIdHolderObj"))
      engine::Destroy(identity);
    if (TowerModelManager::i) TowerModelManager::i->UnSetAllTowers();
    engine::SceneManager::LoadScene(scene_names::kLoading);
  }
  // The differences were counted before anything was destroyed, so a recorded level that had a
  // surplus is still negative here. Callers count up from 0 to this number and therefore place
  // nothing for it.
  return differences;
}

std::string SaveLoadManager::TypeToSprite(int towerType, int level) const {
  const Upgrades* jobs = engine::ComponentCast<Upgrades>(upgrades.get());
  // An empty name is the answer for every failure: no Upgrades, no model manager, an unknown kind,
  // or a model number outside the kind's sprite list. The kind is checked before it is cast to
  // TOWER_TYPES.
  if (!jobs || !TowerModelManager::i || !IsTowerType(towerType)) return "";
  const int model = TowerModelManager::i->TowerModelToShow(TOWER_TYPES(towerType), level);
  const std::vector<std::string>* sprites = InfoSpritesOf(*jobs, towerType);
  return model >= 0 && size_t(model) < sprites->size() ? (*sprites)[size_t(model)] : "";
}

void SaveLoadManager::HidePlaceExclamation() {
  TerritoryRecords* map = Territories();
  // Despite the name this can also show the mark: the records decide for the stored territory
  // number, which is -1 when none is stored.
  if (placeExclamation && map)
    placeExclamation->SetActive(map->ShowExclamation(PlayerData::GetInt(player_data_keys::kTerritoryNum, -1)));
}

bool SaveLoadManager::canSetTowersPreset() {
  // Emptied before anything can fail, so a missing or unreadable base file cannot leave the
  // presets of an earlier call behind. PresetTowers reads this member later without loading the
  // file again.
  presetTowersDic = engine::Json::array();
  const TerritoryRecords* map = Territories();
  const std::string path = map ? map->ShownBaseCopyPath() : "";
  if (path.empty() || !engine::Files::Exists(path)) {
    engine::LogException(engine::GameError("dloWye69da - Saved Game not exists."));
    return false;
  }
  const std::optional<engine::Json> base = LoadTerrNameFile(path);
  // A "presetTowers" that is absent or not an array leaves the list empty, and the result is then
  // false, just as for an empty array.
  if (base && base->contains("presetTowers") && (*base)["presetTowers"].is_array())
    presetTowersDic = (*base)["presetTowers"];
  return !presetTowersDic->empty();
}

std::optional<engine::Json> SaveLoadManager::LoadTerrNameFile(const std::string& filePath) {
  // A missing file and an unreadable one both give nullopt; they differ only in the logged code,
  // and the second also logs the reader's own message.
  if (!engine::Files::Exists(filePath)) {
    engine::LogException(engine::GameError("8P1CwKD2TJ - Saved Game not exists."));
    return std::nullopt;
  }
  std::string error;
  std::optional<engine::Json> file = engine::ReadJsonFile(filePath, &error);
  if (!file) engine::LogException(engine::GameError("Rk5VdG0pLw - " + error));
  return file;
}

// ---- base strength ----

namespace {

const StrengthEquivalents* Equivalents(const engine::GameObject* holder) {
  return holder ? holder->GetComponent<StrengthEquivalents>() : nullptr;
}

}  // namespace

int SaveLoadManager::GetTwTypeStrength(int towerType) const {
  // Without a StrengthEquivalents component on enemyController every kind is worth 0.
  const StrengthEquivalents* equivalents = Equivalents(enemyController.get());
  return equivalents ? equivalents->StrongEquivalentOf(towerType) : 0;
}

void SaveLoadManager::CalculateCurrentTerrStrength() {
  const StrengthEquivalents* equivalents = Equivalents(enemyController.get());
  const int perLevel = equivalents ? equivalents->LevelStrongEquivalent() : 0;
  int strength = 0;
  // The sum is rebuilt from helperTowers on each call instead of being adjusted, so it has to be
  // called again after buildings are added, removed or change level. Empty entries and objects
  // without a Tower add nothing.
  for (const auto& building : helperTowers) {
    const Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
    if (!tower) continue;
    strength += int(tower_strength::Raised(GetTwTypeStrength(int(tower->towerType)), tower->Level(), perLevel));
  }
  if (currentTerrStrength) currentTerrStrength->text = N0(strength);
}

// ---- the map section alone ----

void SaveLoadManager::SaveCurrentTerritory() {
  TerritoryRecords* territories = Territories();
  if (!SaveLoad::CanLoadGame() || !territories) return;
  // The stored record is read back and only its map section replaced. The other sections are
  // written again as they were last saved, not as they stand in the running game.
  std::optional<engine::Json> record = SaveLoad::Load();
  if (!record) return;
  engine::Json map = territories->Serialize();
  // A map that is withheld or is not an object ends the save here, before anything is queued, so
  // the stored one stays.
  if (!map.is_object() || map_section::IsWithheld(map)) return;
  (*record)[map_section::kName] = std::move(map);
  // Every section is queued, not just the map, and Save comes only after the last of them.
  for (auto& [name, section] : record->items()) SaveLoad::AddSaveList(name, section);
  SaveLoad::Save();
}

}  // namespace game
