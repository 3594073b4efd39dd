/*
 * Hands out building objects and keeps the home scene's ones in a pool, so that a switch of
 * territory can reuse them instead of loading them again. A request is checked against the tables
 * and the build limit, then served from a free entry or by a new object that gets the model child
 * for its level. An entry is free when it is switched off or not marked in use. The walks free,
 * park or switch off entries, and the upgrade methods raise an entry's Level, by which later
 * requests find it.
 */
#include "game/combat/towers/tower_model_manager.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/platform/touch_camera.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/effects/camera_shake.h"
#include "game/combat/towers/picked_building_link.h"
#include "game/combat/towers/ray_to_ground.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/battle_reports.h"
#include "game/combat/units/home_wave.h"
#include "game/core/audio/music_player.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/tutorial_overlay_links.h"
#include "game/core/loading/dont_destroy_on_load_manager.h"
#include "game/core/stores/scene_names.h"
#include "game/core/stores/territory_numbers.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

engine::Ref<TowerModelManager> TowerModelManager::i;

// The pool and lastRefusal are not listed here; both are filled only while the game runs.
void TowerModelManager::Fields(engine::FieldList<TowerModelManager>& f) {
  REDOUBT_FIELD(f, towerTemplates);
  REDOUBT_FIELD(f, teleportSwitchModelValues);
  REDOUBT_FIELD(f, sniperSwitchModelValues);
  REDOUBT_FIELD(f, cannonSwitchModelValues);
  REDOUBT_FIELD(f, machineGunSwitchModelValues);
  REDOUBT_FIELD(f, howitzerSwitchModelValues);
  REDOUBT_FIELD(f, thunderSwitchModelValues);
  REDOUBT_FIELD(f, laserSwitchModelValues);
  REDOUBT_FIELD(f, arrows);
  REDOUBT_FIELD(f, rayToGroundHelper);
  REDOUBT_FIELD(f, desk);
  REDOUBT_FIELD(f, dontDestroy);
  REDOUBT_FIELD(f, saveLoadManager);
  REDOUBT_FIELD(f, allowedNumberOfTowers);
}

void TowerModelManager::Methods(engine::MethodList<TowerModelManager>& m) {
  REDOUBT_METHOD(m, UnSetAllTowers);
  REDOUBT_METHOD(m, DeactivateAllUnSetTowers);
  REDOUBT_METHOD(m, DeactivateAllTowers);
  REDOUBT_METHOD(m, DontDestroyArrows);
}

// Awake fills both of these statics, so both are cleared together; a leftover instance would make
// the next one destroy itself as a second copy.
void TowerModelManager::ResetForTests() {
  i = nullptr;
  TowerModels::bound = {};
}
REDOUBT_REGISTER_TEST_RESET(TowerModelManager::ResetForTests);

namespace {

// Logs and returns without throwing, so each caller must still return its own fallback value.
void Fault(const char* message) { engine::LogException(engine::GameError(message)); }

// Only writes the log entry; the caller sets lastRefusal and returns nullptr itself.
void Refused(const std::string& id, const std::string& what) {
  engine::LogException(engine::GameError(id + " - " + what + "; the tower pool hands out nothing."));
}

// Relies on TOWER1 to TOWER6 holding the unbroken values 0 to 5; TELEPORT is 6 and falls outside.
bool IsWeaponTower(TOWER_TYPES kind) { return int(kind) >= 0 && int(kind) <= int(TOWER_TYPES::TOWER6); }

// These are the same seven kinds for which Thresholds returns a table, and the two must stay in
// step.
bool HasFourModels(TOWER_TYPES kind) { return IsWeaponTower(kind) || kind == TOWER_TYPES::TELEPORT; }

// The upgrading filter of a reuse: 0 only buildings not upgrading, 1 only upgrading, -1 either.
bool PassesFilter(bool upgrading, int filter) {
  return filter == -1 || (filter == 0 && !upgrading) || (filter == 1 && upgrading);
}

}  // namespace

// The dontDestroy flag keeps the object and its arrows from being registered twice. The last line
// also runs for a second copy, which switches off its own arrows.
void TowerModelManager::Awake() {
  if (!i) {
    i = this;
    TowerModels::bound = this;
    if (!dontDestroy) {
      if (arrows) DontDestroyOnLoadManager::DontDestroyOnLoad(arrows.get());
      DontDestroyOnLoadManager::DontDestroyOnLoad(gameObject());
      dontDestroy = true;
    }
  } else if (i.get() != this) {
    engine::Destroy(gameObject());
  }
  if (arrows) arrows->SetActive(false);
}

// Worked out afresh at each call, so the answer changes as soon as a wave starts or ends. A scene
// without a HomeWave counts as not under attack.
bool TowerModelManager::InPool() {
  if (engine::SceneManager::GetActiveSceneName() != scene_names::kMain) return false;
  const HomeWave* wave = HomeWave::OnHomeBase();
  return !(wave && wave->underAttack);
}

// ---- tables ----

const engine::TemplateRef* TowerModelManager::TemplateOf(TOWER_TYPES kind, bool pool) const {
  // The Teleport takes slot 0 and pushes the six weapon towers up by one: TOWER1 (0) reads entry
  // 1, TOWER6 (5) reads entry 6, and TOWER7 (7) reads entry 7 again, so no two kinds share a
  // template.
  const int value = int(kind);
  const size_t index = kind == TOWER_TYPES::TELEPORT ? 0 : size_t(IsWeaponTower(kind) ? value + 1 : value);
  if (index < towerTemplates.size()) return &towerTemplates[index];
  Refused(pool ? "Mw5cTz8QaL" : "Yb2fRk7NsD",
          "No building template " + std::to_string(index) + " for tower type " + std::to_string(value));
  return nullptr;
}

// A null result means the kind has a single model, which callers treat as model 0 at every level.
const std::vector<int>* TowerModelManager::Thresholds(TOWER_TYPES kind) const {
  switch (kind) {
    case TOWER_TYPES::TELEPORT: return &teleportSwitchModelValues;
    case TOWER_TYPES::TOWER1: return &sniperSwitchModelValues;
    case TOWER_TYPES::TOWER2: return &cannonSwitchModelValues;
    case TOWER_TYPES::TOWER3: return &machineGunSwitchModelValues;
    case TOWER_TYPES::TOWER4: return &howitzerSwitchModelValues;
    case TOWER_TYPES::TOWER5: return &thunderSwitchModelValues;
    case TOWER_TYPES::TOWER6: return &laserSwitchModelValues;
    default: return nullptr;
  }
}

// There is no early exit, so with several mines the last one in pool order is returned. Gone
// objects are skipped here, since a const method cannot drop them.
engine::GameObject* TowerModelManager::PlayersTitaniumMine() const {
  engine::GameObject* found = nullptr;
  for (const auto& [building, entry] : PlayersTowerDic)
    if (building && entry.TowerType == TOWER_TYPES::TitaniumMine) found = building.get();
  return found;
}

int TowerModelManager::TowerModelToShow(TOWER_TYPES kind, int level) const {
  if (!IsTowerType(int(kind))) {
    Fault("4Noyy0k03Q - Unknown Tower Type.");
    return -1;
  }
  const std::vector<int>* t = Thresholds(kind);
  if (!t) return 0;
  if (t->size() < 3) {
    engine::LogException(engine::GameError("Gk9vLr3XpW - The model thresholds of tower type " +
                                           std::to_string(int(kind)) +
                                           " have fewer than 3 entries; model 0 is shown."));
    return 0;
  }
  // Levels count from 0 and thresholds from 1. With thresholds 5, 10, 15, level 3 gives n = 4 and
  // model 0, level 4 gives n = 5 and model 1, and level 14 gives model 3. The entries must rise
  // for this chain to work.
  const int n = level + 1;
  if (n < (*t)[0]) return 0;
  if (n < (*t)[1]) return 1;
  if (n < (*t)[2]) return 2;
  return 3;
}

// True for the first level that wears a new model: with thresholds 5, 10, 15 it holds for level 4,
// where TowerModelToShow goes from 0 to 1, and not for level 3.
bool TowerModelManager::WillChangeModelIfUpg(TOWER_TYPES kind, int level) const {
  if (!IsTowerType(int(kind))) {
    Fault("eFLpPDgVrD - Unknown Tower Type.");
    return false;
  }
  const std::vector<int>* t = Thresholds(kind);
  if (!t) return false;
  for (int threshold : *t)
    if (threshold == level + 1) return true;
  return false;
}

int TowerModelManager::ModelFor(TOWER_TYPES kind, int level) const {
  return HasFourModels(kind) ? TowerModelToShow(kind, level) : 0;
}

// ---- making and reusing buildings ----

GameObject* TowerModelManager::InstantiateTowerWithProperModel(TOWER_TYPES kind, int level, int upgrading) {
  // Cleared first, so that after a success the caller does not read the reason of an earlier
  // refusal.
  lastRefusal = Refusal::None;
  const bool pool = InPool();
  if (!IsTowerType(int(kind))) {
    Fault(pool ? "aCV1CQKrTZ - No such Tower Type exists." : "dL6Gz0fjjk - No such Tower Type exists.");
    lastRefusal = Refusal::UnknownKind;
    return nullptr;
  }
  if (level < 0) {
    Refused(pool ? "Tq4hVm6JcB" : "Zr8dWn2KfY", "A building of tower type " + std::to_string(int(kind)) +
                                                    " was asked for at level " + std::to_string(level));
    lastRefusal = Refusal::OutsideTables;
    return nullptr;
  }
  // Looked up before the pool is searched, so a kind without a template entry is refused even if a
  // free object of it exists.
  const engine::TemplateRef* tpl = TemplateOf(kind, pool);
  if (!tpl) {
    lastRefusal = Refusal::OutsideTables;
    return nullptr;
  }
  if (!pool) {
    GameObject* building = engine::SceneLoader::Instantiate(tpl->name);
    if (!building) {
      lastRefusal = Refusal::NoTemplate;
      return nullptr;
    }
    ActivateProperModel(building, ModelFor(kind, level));
    const Vector3 at = building->transform()->position();
    building->transform()->SetPosition({at.x, 0, at.z});
    return building;
  }
  // Tested apart from the limit, because IsAllowedToBeBuild also returns false for a kind past the
  // table and that would be reported as LimitReached.
  if (size_t(kind) >= allowedNumberOfTowers.size()) {
    Refused("Vc7pXs3GhN", "No build limit for tower type " + std::to_string(int(kind)));
    lastRefusal = Refusal::OutsideTables;
    return nullptr;
  }
  // Comes before the reuse, since a reused object counts towards the limit as well. With a limit
  // of 3 and 3 in use, a parked fourth stays parked.
  if (!IsAllowedToBeBuild(kind)) {
    lastRefusal = Refusal::LimitReached;
    return nullptr;
  }
  if (GameObject* reused = TakeFromPool(kind, level, upgrading)) return reused;
  // Until the identity is taken, new objects may be made on any territory; afterwards a foreign
  // territory can only draw on what the pool already holds.
  const bool identityTaken = saveLoadManager && saveLoadManager->initializedUserID;
  if (territory_numbers::Shown() != territory_numbers::Home() && identityTaken) {
    lastRefusal = Refusal::NoFreeObject;
    return nullptr;
  }
  GameObject* building = engine::SceneLoader::Instantiate(tpl->name);
  if (!building) {
    lastRefusal = Refusal::NoTemplate;
    return nullptr;
  }
  // The entry must exist before ActivateProperModel runs, which looks it up to record the model
  // child. The -1 stands for no model yet, so that even model 0 differs from it and gets made.
  PlayersTowerDic.push_back({building, ValueOfTower{kind, level, true, -1, nullptr, true}});
  ActivateProperModel(building, ModelFor(kind, level));
  DontDestroyOnLoadManager::DontDestroyOnLoad(building);
  return building;
}

GameObject* TowerModelManager::TakeFromPool(TOWER_TYPES kind, int level, int upgrading) {
  DropGoneEntries();
  for (auto& [object, entry] : PlayersTowerDic) {
    GameObject* building = object.get();
    // An entry is passed over only when it is both switched on and in use; one that
    // DeactivateAllTowers switched off is free even though isSet is still true. IsAllowedToBeBuild
    // counts by the same pair.
    if ((entry.Activated && entry.isSet) || entry.TowerType != kind || entry.Level != level) continue;
    Tower* tower = building->GetComponent<Tower>();
    if (!tower || !PassesFilter(tower->upgrading, upgrading)) continue;
    if (!entry.Activated) {
      building->SetActive(true);
      entry.Activated = true;
    }
    entry.isSet = true;
    for (engine::Light* light : building->GetComponentsInChildren<engine::Light>())
      light->gameObject()->SetActive(false);
    // A building handed out in the middle of its job makes the save manager refresh its upgrade
    // state.
    if (tower->upgrading && saveLoadManager) saveLoadManager->refreshUpgrade = true;
    return building;
  }
  return nullptr;
}

bool TowerModelManager::IsAllowedToBeBuild(TOWER_TYPES kind) const {
  if (!IsTowerType(int(kind)) || size_t(kind) >= allowedNumberOfTowers.size()) return false;
  int inUse = 0;
  for (const auto& [object, entry] : PlayersTowerDic)
    if (object && entry.TowerType == kind && entry.isSet && entry.Activated) ++inUse;
  // Strictly less, because the building asked for is not counted yet: a limit of 2 allows it with
  // 1 in use, and a limit of 0 allows none.
  return inUse < allowedNumberOfTowers[size_t(kind)];
}

void TowerModelManager::ActivateProperModel(GameObject* building, int model) {
  Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
  if (!tower) return;
  // The kind comes from the building's own Tower, so towerType must be right before this is
  // called.
  const TOWER_TYPES kind = tower->towerType;
  const bool pool = InPool();
  const bool allowed = HasFourModels(kind) ? model >= 0 && model <= 3 : model == 0;
  if (!allowed) {
    if (IsWeaponTower(kind))
      Fault(pool ? "CXKhehAk4R - Unknown tower level." : "65trsoas95 - Unknown tower level.");
    else if (kind == TOWER_TYPES::TELEPORT)
      Fault(pool ? "BQxgYfDoB4 - Unknown tower level." : "xopZLIzxOX - Unknown tower level.");
    else
      Fault(pool ? "PliQRrnW57 - Unknown tower level." : "Rw7ZjBmllQ - Unknown tower level.");
    return;
  }
  // Outside the pool there is no entry, so nothing is compared or replaced and the new child is
  // simply added.
  ValueOfTower* entry = pool ? EntryOf(building) : nullptr;
  if (entry && entry->ActiveModel == model) return;
  // Checked before the old child is destroyed, so a gap in towerModels leaves the entry's Model
  // and ActiveModel as they were.
  if (size_t(model) >= tower->towerModels.size() || !tower->towerModels[size_t(model)]) {
    engine::LogException(engine::GameError("Ns5jKd8RtQ - " + building->name() + " has no model " +
                                           std::to_string(model) + "; it shows none."));
    return;
  }
  if (entry && entry->Model) engine::Destroy(entry->Model.get());
  GameObject* child = engine::SceneLoader::Instantiate(tower->towerModels[size_t(model)].name, building->transform());
  if (!child) return;
  // Both links point into the model child, so they are bound anew with every new child; the old
  // ones belonged to the child just destroyed.
  if (IsWeaponTower(kind)) {
    tower->movingBody = child->transform()->Find("Top");
    tower->shotSpawn = child->transform()->Find("Top/ShotSpawn");
  }
  if (entry) {
    entry->ActiveModel = model;
    entry->Model = child;
    // Giving a pooled building a new model also marks it as in use.
    entry->isSet = true;
  }
}

// ---- upgrades ----

void TowerModelManager::TowerUpgraded(TOWER_TYPES kind, int level) {
  DropGoneEntries();
  for (auto& [object, entry] : PlayersTowerDic) {
    if (entry.TowerType != kind || entry.Level != level) continue;
    // Only the first match rises, as the break below ends the walk; others of the same kind and
    // level keep theirs. The model is not changed here.
    entry.Level = level + 1;
    if (Tower* tower = object->GetComponent<Tower>()) {
      tower->upgrading = false;
      tower->upgTotalTime = 0;
    }
    break;
  }
  // Runs even when no entry matched.
  if (saveLoadManager) saveLoadManager->CalculateCurrentTerrStrength();
}

void TowerModelManager::TowerUpgradedWithoutBuilding(TOWER_TYPES kind, int level) {
  DropGoneEntries();
  for (auto& [object, entry] : PlayersTowerDic) {
    // Handles only entries that are switched off, such as buildings of a territory not on show.
    if (entry.TowerType != kind || entry.Level != level || entry.Activated) continue;
    // The badge is looked for among switched-off children too: the entries treated here are off.
    engine::Image* badge = object->GetComponentInChildren<engine::Image>(true);
    // A visible badge marks the entry whose job is running. activeSelf is asked because the
    // building above it is off, which would make the badge inactive in the hierarchy anyway.
    if (!badge || !badge->enabled() || !badge->gameObject()->activeSelf()) continue;
    badge->SetEnabled(false);
    if (engine::Text* label = object->GetComponentInChildren<engine::Text>(true)) label->SetEnabled(false);
    if (Tower* tower = object->GetComponent<Tower>()) tower->upgrading = false;
    ++entry.Level;
    break;
  }
  if (saveLoadManager) saveLoadManager->CalculateCurrentTerrStrength();
}

// ---- the walks ----

ValueOfTower* TowerModelManager::EntryOf(const GameObject* building) {
  // The null test keeps a null argument from matching an entry whose object is gone. The returned
  // pointer leads into the vector, so it must not be kept across anything that adds or erases
  // entries.
  for (auto& [object, entry] : PlayersTowerDic)
    if (building && object == building) return &entry;
  return nullptr;
}

// Takes out the entry only; the object itself is left to the caller.
void TowerModelManager::RemoveFromPool(const GameObject* building) {
  std::erase_if(PlayersTowerDic, [&](const auto& e) { return e.first == building; });
}

void TowerModelManager::DropGoneEntries() {
  // A Ref tests false once its object is gone. Erasing moves later entries, so pointers from
  // EntryOf are not valid after this.
  std::erase_if(PlayersTowerDic, [](const auto& e) { return !e.first; });
}

// Only frees the entries; nothing is moved or switched off. Buildings requested afterwards are
// marked in use again, and DeactivateAllUnSetTowers can then park the rest.
void TowerModelManager::UnSetAllTowers() {
  DropGoneEntries();
  for (auto& [object, entry] : PlayersTowerDic) entry.isSet = false;
}

void TowerModelManager::DeactivateAllUnSetTowers() {
  // A picked building carries the move arrows; it is let go before anything is parked.
  if (auto* picking = engine::GameObject::FindObjectOfType<PickedBuildingRelease>()) picking->ReleasePickedBuilding();
  DropGoneEntries();
  const auto walk = PlayersTowerDic;  // switching objects on may run code that changes the pool
  for (const auto& [object, snapshot] : walk) {
    // The entry is looked up again in the live pool, because the copy may be out of date. An
    // object gone or removed during the walk yields nullptr and is skipped.
    ValueOfTower* entry = EntryOf(object.get());
    if (!entry || entry->isSet) continue;
    // A parked building is switched on but not in use, so it stays free for TakeFromPool and does
    // not count towards the limit.
    object->SetActive(true);
    entry->Activated = true;
    const Vector3 at = object->transform()->position();
    object->transform()->SetPosition({at.x, -50, at.z});
  }
}

void TowerModelManager::DeactivateAllTowers() {
  DropGoneEntries();
  const auto walk = PlayersTowerDic;
  for (const auto& [object, snapshot] : walk) {
    ValueOfTower* entry = EntryOf(object.get());
    if (!entry || !entry->Activated) continue;
    object->SetActive(false);
    // isSet is left alone; being switched off is enough to make the entry free.
    entry->Activated = false;
  }
}

void TowerModelManager::DeactivateAllTowerModels(Tower* tower) {
  if (!tower) return;
  for (const engine::TemplateRef& model : tower->towerModels) {
    const engine::Json* json = model ? engine::SceneLoader::Template(model.name) : nullptr;
    if (!json || !json->contains("name")) continue;
    // Model children are recognised by name alone: the template's name with the suffix of an
    // instantiated copy. Only direct children are searched, and the pool entry is not updated.
    const std::string name = engine::JsonToText((*json)["name"]) + "(Clone)";
    for (engine::Transform* child : tower->transform()->children())
      if (child->gameObject()->name() == name && child->gameObject()->activeSelf())
        child->gameObject()->SetActive(false);
  }
}

void TowerModelManager::DontDestroyArrows() {
  if (arrows) DontDestroyOnLoadManager::DontDestroyOnLoad(arrows.get());
}

// ---- the drop ----

engine::Routine TowerModelManager::TowerTerrainPopUpAnim(GameObject* building) {
  // Held as a Ref because the routine runs over many frames and the building may be destroyed
  // between them.
  engine::Ref<GameObject> dropped = building;
  if (!dropped) co_return;
  // The map may not take the player elsewhere while the building falls; a playing main tutorial
  // keeps the button as its stages set it.
  engine::Ref<engine::Button> mapButton;
  if (engine::SceneManager::GetActiveSceneName() == scene_names::kMain && saveLoadManager &&
      !TutorialOverlays::TutorialPlaying())
    mapButton = saveLoadManager->mapBtn;
  if (mapButton) mapButton->interactable = false;
  const Vector3 start = dropped->transform()->position();
  const Vector3 target{start.x, 0, start.z};
  // Raised before the wait, so the building does not stand on the ground while the camera is still
  // flying.
  dropped->transform()->SetPosition({start.x, 50, start.z});
  co_await engine::WaitWhile([] {
    const engine::Camera* camera = engine::Camera::main();
    const auto* focus = camera ? camera->GetComponent<engine::FocusCameraOnItem>() : nullptr;
    // Without a main camera or its focus component there is nothing to wait for and the fall
    // starts at once.
    return focus && focus->isTransitionInProgress;
  });
  while (dropped && dropped->transform()->position() != target) {
    // At 150 units a second the fall from 50 takes about a third of a second; a frame of 0.02 s
    // moves it 3 units. The exact comparison with the target works because MoveTowards does not
    // overshoot.
    dropped->transform()->SetPosition(
        Vector3::MoveTowards(dropped->transform()->position(), target, engine::Time::deltaTime() * 150));
    // Leaves at once on landing, so the sound and the shake do not come a frame late.
    if (dropped->transform()->position() == target) break;
    co_await engine::WaitForNextFrame();
  }
  // A building gone on the way unlocks the button too.
  if (mapButton) mapButton->interactable = true;
  // A building that vanished on the way makes no landing sound and no shake.
  if (!dropped) co_return;
  MusicPlayer::PlayPlaceTowersSound();
  if (CameraShake* shake = CameraShake::OnMainCamera()) shake->ShakeGround(1);
}

REDOUBT_COMPONENT(TowerModelManager)

}  // namespace game
