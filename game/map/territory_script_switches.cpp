// The map's scene changes: moving to an own territory (its scenery replaces the shown one without
// leaving the home scene), going home, the take-back launch, and moving the home base.
#include <string>
#include <vector>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/base/jobs/upgrades.h"
#include "game/base/picking/demo_controller.h"
#include "game/base/pub/pub_manager.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/settings_links.h"
#include "game/core/language/language_manager.h"
#include "game/core/producers/teleport_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/scene_names.h"
#include "game/core/stores/territory_numbers.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/fade_script.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/warning_text.h"
#include "game/map/place_towers_tutorial_links.h"
#include "game/map/territory_script.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// The pool is looked up at each use, and callers test the result, since it may be null.
TowerModelManager* Pool() { return engine::GameObject::FindObjectOfType<TowerModelManager>(true); }

// These kinds are exempt from the rule that everything must be placed before the home moves, and
// they are the ones set up again on the new home.
bool IsEconomy(TOWER_TYPES kind) {
  return kind == TOWER_TYPES::TELEPORT || kind == TOWER_TYPES::GoldStock || kind == TOWER_TYPES::TitaniumStock ||
         kind == TOWER_TYPES::TitaniumMine;
}

}  // namespace

engine::Routine TerritoryScript::FadeToOpaque() {
  SaveLoadManager* manager = Manager();
  engine::Ref<FadeScript> fade = manager ? manager->fadeScript : engine::Ref<FadeScript>();
  if (!fade) co_return;
  fade->FadeIn();
  // The wait also ends when the fade object disappears, otherwise the calling coroutine would hang
  // with the switch still held. Without a fade the method finishes at once.
  co_await engine::WaitUntil([fade] { return !fade || fade->isDone; });
}

// Prepares for a change of scene: the selection is dropped first, then the state is saved, and the
// buildings are switched off last so that the save runs while they still stand.
void TerritoryScript::LeaveForScene() {
  TowerModelManager* pool = Pool();
  DemoController* picking = engine::GameObject::FindObjectOfType<DemoController>(true);
  if (picking && picking->isSelected) {
    picking->OnPickableTransformDeselected(picking->go.get());
    if (pool) pool->DontDestroyArrows();
  }
  if (SaveLoadManager* manager = Manager()) manager->SaveScene();
  // The pool is fetched again after the save instead of relying on the pointer from the top.
  if ((pool = Pool())) pool->DeactivateAllTowers();
}

// ---- an own territory ----

engine::Routine TerritoryScript::MoveToOwnTerritory(int index) {
  // The territory is already on screen, so closing the map is enough; no fade, save or reload
  // takes place.
  if (index == currentTerritory) {
    if (homeButton) homeButton->gameObject()->SetActive(false);
    SetActive(mapHolderPanel, false);
    ReturnToSingleHideButtons();
    co_return;
  }
  if (!canLoadTerrAdditive) co_return;
  // This flag lets one switch run at a time. It is taken before the first wait, so a second press
  // during the fade finds it false and returns; LoadSceneBTWMainScenes gives it back at its end.
  canLoadTerrAdditive = false;
  HandleMapBtnInteractability(index, false);
  co_await FadeToOpaque();
  // The new number is stored before the save, while kTerritoryNumOldToSer still names the
  // territory being left. Serialize goes by the old number and so files the standing buildings
  // under the right record.
  PlayerData::SetInt(player_data_keys::kTerritoryNum, index);
  PlayerData::SetInt(player_data_keys::kTerritoryNumDurGame, 1);
  if (SaveLoadManager* manager = Manager()) manager->SaveScene();
  // The buildings are released only after the save, because TowersInUse collects just the entries
  // that are still set.
  if (TowerModelManager* pool = Pool()) pool->UnSetAllTowers();
  StartCoroutine(LoadSceneBTWMainScenes());
}

void TerritoryScript::GoToHomeTerritoryWraper() { StartCoroutine(GoToHomeTerritory()); }

engine::Routine TerritoryScript::GoToHomeTerritory() {
  runEventStageMapTimer = false;
  // At home already, the method only closes the map with its buttons and resets the pub's colour
  // effect. It returns before the switch is taken, so there is nothing to give back.
  if (territory_numbers::Shown() == homeTerritory) {
    if (homeButton) homeButton->gameObject()->SetActive(false);
    SetActive(mapHolderPanel, false);
    SetActive(onlinePlayerMapBtn, false);
    SetActive(colonyButton, false);
    if (SaveLoadManager* manager = Manager())
      if (auto* pub = engine::ComponentCast<PubManager>(manager->pubManager.get())) pub->ResetTerrPingPongColor();
    co_return;
  }
  // Going home holds the switch too, so no other road starts while it runs.
  if (!canLoadTerrAdditive) co_return;
  canLoadTerrAdditive = false;
  // The button stays locked through the fade and the reload; LoadSceneBTWMainScenes unlocks it
  // together with the switch.
  if (homeButton) homeButton->interactable = false;
  co_await FadeToOpaque();
  PlayerData::SetInt(player_data_keys::kTerritoryNum, homeTerritory);
  PlayerData::SetInt(player_data_keys::kTerritoryNumDurGame, 1);
  if (SaveLoadManager* manager = Manager()) manager->SaveScene();
  if (TowerModelManager* pool = Pool()) pool->UnSetAllTowers();
  StartCoroutine(LoadSceneBTWMainScenes());
}

// Shared second half of both moves. It swaps the scenery and the buttons behind the opaque fade,
// loads the territory's state one frame later, and then fades out and releases the switch.
engine::Routine TerritoryScript::LoadSceneBTWMainScenes() {
  // Index 1 is the second loaded scene, if there is one; the scene at index 0 stays loaded.
  if (engine::Scene* shown = engine::SceneManager::GetSceneAt(1)) engine::SceneManager::UnloadSceneAsync(shown->name());
  CheckMapStatus();
  const int territory = territory_numbers::Shown();
  ShowScenery(territory);
  currentTerritory = territory;
  // From here on the live buildings belong to the new territory, so the next Serialize must file
  // them under this number.
  PlayerData::SetInt(player_data_keys::kTerritoryNumOldToSer, territory);

  SaveLoadManager* manager = Manager();
  const Values* record = Record(territory);
  // The status decides between building and placing: the home shows the build button, other
  // territories the place button and the offer to become home. A missing record is treated as not
  // home.
  if (record && record->Status == int(TerritoryStatus::Home)) {
    const ModalDialogUI* dialog = manager ? manager->modalDialog.get() : nullptr;
    // Even at home the build button stays hidden while the attack wave dialog is the one shown.
    SetActive(BuildButton, !(dialog && dialog->indexPanelIdentifier == dialog_ids::kAttackWave));
    SetActive(PlaceButton, false);
    onHomeBase = true;
    SetActive(setHomeButton, false);
  } else {
    onHomeBase = false;
    SetActive(BuildButton, false);
    SetActive(PlaceButton, true);
    if (manager) manager->HidePlaceExclamation();
    SetActive(setHomeButton, true);
    if (PlaceTowersTutorial* tutorial = PlaceTowersTutorial::InScene())
      tutorial->CheckIfShouldRunPlaceTowersTutorialAgain();
  }
  ShowTerritoryName();
  if (homeButton) homeButton->gameObject()->SetActive(false);
  SetActive(mapHolderPanel, false);
  SetActive(onlinePlayerMapBtn, false);
  SetActive(colonyButton, false);
  // The counts per kind start from zero before the territory's state is loaded below, so those of
  // the previous territory are not carried over.
  if (manager) manager->towersCount = {};

  co_await engine::WaitForNextFrame();
  SettingsApplied::settingsApplied = false;  // the new scenery gets the stored settings
  // The manager is fetched again because the pointer from before the wait may no longer hold.
  manager = Manager();
  if (manager) {
    manager->LoadGameIfExist(false, true);
    manager->StartHomeScene();
    if (auto* jobs = engine::ComponentCast<Upgrades>(manager->upgrades.get())) jobs->initialize = false;
  }
  HandleMapBtnInteractability(currentTerritory, true);
  if (manager && manager->fadeScript) manager->fadeScript->FadeOut();
  if (homeButton) homeButton->interactable = true;
  // The switch is released last, after loading and the start of the fade-out, so no other move can
  // begin on a half-loaded territory.
  canLoadTerrAdditive = true;
}

// ---- a territory another player holds ----

engine::Routine TerritoryScript::TakeBack(int index) {
  SaveLoadManager* manager = Manager();
  // Without permission for multiplayer nothing is stored and the switch is not taken; the player
  // only gets the notice further down.
  if (manager && manager->AllowMultiplayer()) {
    if (!canLoadTerrAdditive) co_return;
    canLoadTerrAdditive = false;
    HandleMapBtnInteractability(index, false);
    co_await FadeToOpaque();
    PlayerData::SetInt(player_data_keys::kTerritoryNum, index);
    // The target and the take-back mark are stored before LeaveForScene saves and the enemy scene
    // loads.
    PlayerData::SetInt(player_data_keys::kTakeBack, 1);
    LeaveForScene();
    engine::SceneManager::LoadScene(scene_names::kMultiplayerEnemy);
    co_return;
  }
  ModalDialogUI* dialog = manager ? manager->modalDialog.get() : nullptr;
  if (!dialog) co_return;
  dialog->ResetDialog();
  if (dialog->title) dialog->title->text = LanguageManager::getString("noAttackInSingTit");
  if (dialog->desc) dialog->desc->text = LanguageManager::getString("noAttackInSingDesc");
  if (dialog->btn1Text) dialog->btn1Text->text = LanguageManager::getString("ok");
  engine::Ref<ModalDialogUI> view(dialog);
  if (dialog->btn1)
    dialog->btn1->onClick.AddListener([view] {
      if (view) view->CloseDialog(dialog_ids::kNoSinglePlayerAttack);
    });
  if (dialog->btn2) dialog->btn2->gameObject()->SetActive(false);
  // With the second button and the close button hidden, the first button remains to close the
  // notice.
  if (dialog->closeBtn) dialog->closeBtn->gameObject()->SetActive(false);
  dialog->ShowDialog(dialog_ids::kNoSinglePlayerAttack);
}

// ---- moving the home base ----

void TerritoryScript::ChangeHomeTerritoryWrapper() { StartCoroutine(ChangeHomeTerritory()); }

engine::Routine TerritoryScript::ChangeHomeTerritory() {
  // Both numbers are copied before the fade, so the exchange of statuses afterwards concerns the
  // same two territories that were checked here.
  const int shown = currentTerritory, home = homeTerritory;
  SaveLoadManager* manager = Manager();
  Values* shownRecord = Record(shown);
  if (!manager || !canLoadTerrAdditive || shown == home || !shownRecord ||
      shownRecord->Status != int(TerritoryStatus::Conquered))
    co_return;
  // Every kind outside the economy group must have nothing left to place. One kind with a level
  // still available stops the move with a warning, before the switch is taken or any building is
  // touched.
  for (int kind = 0; kind < SaveLoadManager::kTowerKinds; ++kind) {
    if (IsEconomy(TOWER_TYPES(kind))) continue;
    if (!manager->newTowerLevelAvail(kind).empty()) {
      if (manager->warningText)
        manager->warningText->ShowWarning(LanguageManager::getString("mustPlaceAll"), WarningText::kRed);
      co_return;
    }
  }
  canLoadTerrAdditive = false;

  TowerModelManager* pool = Pool();
  // The objects are gathered first, so that placing buildings through the pool does not disturb a
  // loop over its own list. As Refs they can be tested for having disappeared.
  std::vector<engine::Ref<engine::GameObject>> buildings;
  if (pool)
    for (const auto& [object, value] : pool->PlayersTowerDic) buildings.push_back(object);
  for (const engine::Ref<engine::GameObject>& building : buildings) {
    const Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
    if (!tower || !IsEconomy(tower->towerType)) continue;
    // The zero vector stands for no place found; the second search is tried before the building is
    // given up.
    engine::Vector3 position = newItemPos();
    if (position == engine::Vector3::zero()) position = NewItemPosCloserGrid();
    if (position == engine::Vector3::zero()) {
      // No room: the building stays in the pool rather than standing at the world's origin.
      engine::LogWarning("Hm7WcR2xQe - No place for " + building->name() + " on the new home; it stays in the pool.");
      continue;
    }
    // The building is not moved: the pool is asked for one of the same kind and level, which is
    // then set on the found place.
    engine::GameObject* placed =
        pool ? pool->InstantiateTowerWithProperModel(tower->towerType, tower->level, -1) : nullptr;
    if (!placed) continue;  // the kind's limit is reached
    placed->transform()->SetPosition(position);
    SetActive(manager->buildMenu, false);
    ++manager->towersCount[size_t(tower->towerType)];
    if (tower->towerType == TOWER_TYPES::TELEPORT && manager->teleportManager) manager->teleportManager->SetTeleport();
    // The new building joins the list that newItemPos searches against, so the next building in
    // this loop finds the spot taken.
    manager->helperTowers.push_back(placed);
  }

  co_await FadeToOpaque();
  // After the wait both records are looked up again and their statuses exchanged together, which
  // keeps a single home among the two. The field homeTerritory is not changed here; Deserialize
  // sets it from the record with status Home.
  if (Values* record = Record(shown)) record->Status = int(TerritoryStatus::Home);
  if (Values* record = Record(home)) record->Status = int(TerritoryStatus::Conquered);
  PlayerData::SetInt(player_data_keys::kTerritoryNumDurGame, 1);
  // The exchange must be saved before the main scene is loaded anew, or the reload would read the
  // old home.
  if ((manager = Manager())) manager->SaveScene();
  if ((pool = Pool())) pool->DeactivateAllTowers();
  engine::SceneManager::LoadScene(scene_names::kMain);
}

}  // namespace game
