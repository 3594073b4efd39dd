/*
 * Turns a back key press into at most one action. Update checks the key, the scene and the
 * player's experience on each call, then BackKeyPressed tries the close buttons, the map panel and
 * the quit panel in turn, stopping at the first that applies.
 */
#include "game/core/home/settings_manager.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/settings_manager_links.h"
#include "game/core/ui/back_key.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void SettingsManager::Fields(engine::FieldList<SettingsManager>& f) {
  REDOUBT_FIELD(f, saveLoadManager);
  REDOUBT_FIELD(f, mapHolderPanel);
  REDOUBT_FIELD(f, homeButton);
  REDOUBT_FIELD(f, quitPanel);
  REDOUBT_FIELD(f, backKeyCloseButtons);
}

void SettingsManager::Update() {
  if (!back_key::PressedNow() || engine::SceneManager::GetActiveSceneName() != "MainScene") return;
  // With a minimum of 6, a player with 5 points is ignored; without a saveLoadManager the key does
  // nothing.
  if (!saveLoadManager || saveLoadManager->expPoints() < kBackKeyMinExpPoints) return;
  BackKeyPressed();
}

void SettingsManager::BackKeyPressed() {
  if (back_key::PressFirstOpen(backKeyCloseButtons)) return;
  if (mapHolderPanel && mapHolderPanel->activeInHierarchy()) {
    SetActive(homeButton, false);
    SetActive(mapHolderPanel, false);
    if (auto* map = engine::GameObject::FindObjectOfType<MapMultiplayerButtons>()) map->ReturnToSingleHideButtons();
    // Stops here so the press that closes the map doesn't also open the quit panel.
    return;
  }
  SetActive(quitPanel, true);
}

REDOUBT_COMPONENT(SettingsManager)

}  // namespace game
