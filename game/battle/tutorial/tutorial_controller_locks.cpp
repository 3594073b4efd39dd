// The controller's lock operations: false makes a group's buttons non-interactive (they stay
// visible) and switches its scroll views, colliders or touch components off; true gives them back.
#include <initializer_list>

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/platform/touch_camera.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "game/battle/send_warr_obj.h"
#include "game/battle/tutorial/tutorial_controller.h"
#include "game/map/map_dialogue_ui.h"

namespace game {

namespace {

// Lets tutorial stages close and reopen parts of the interface, group by group. Each lock
// operation picks its targets and passes its flag on to two helpers, one writing interactable on
// buttons and one enabling or disabling components; both skip empty references, so a group with
// gaps still switches the rest. Nothing counts or remembers earlier states: the last call on a
// target wins, and true makes it usable even if other code had turned it off before the lock.
// Targets come from the controller's references, or from a scene search made during the call.
void Switch(std::initializer_list<const engine::Ref<engine::Button>*> buttons, bool value) {
  for (const engine::Ref<engine::Button>* button : buttons)
    if (*button) (*button)->interactable = value;
}

// Accepts null, so callers can pass an empty reference's pointer or a failed lookup straight in.
void SwitchComponent(engine::Component* component, bool value) {
  if (component) component->SetEnabled(value);
}

// A missing object and an object without a collider both give null, which SwitchComponent then
// ignores.
engine::Collider* ColliderOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Collider>() : nullptr; }

}  // namespace

void TutorialController::SwitchTouchCamera(bool value) {
  SwitchComponent(touchInputController.get(), value);
  SwitchComponent(mobileTouchCamera.get(), value);
}

// Covers the bar, the map buttons and the territories, plus the touch camera by way of
// HandleMainSceneBtns. Panels such as the troop factory or the hero menu are not included and need
// their own calls.
void TutorialController::HandleTutorialStoryEvents(bool value) {
  HandleMainSceneBtns(value);
  HandleMapLaterButtons(value);
  HandleAllTerritoryButtons(value);
}

void TutorialController::HandleMainSceneBtns(bool value) {
  Switch({&troopsBtn,        &achievementsBtn,     &statsBtn,           &settingsBtn,      &mapBtn,
          &logBtn,           &troopFactoryBtn,     &buildBtn,           &placeBtn,         &expPointsBtn,
          &pcResourceBarBtn, &coinResourceBarBtn,  &titResourceBarBtn,  &outTroopsBarBtn,  &onlinePlayerMapBtn,
          &setHomeBtn,       &leaderboardStatsBtn, &protectionTimerBtn, &regularRewardBtn, &goOnlineBtn,
          &playerStrengthBtn},
         value);
  // Touch input and camera follow the bar's state, so any call that unlocks the bar also gives
  // camera movement back.
  SwitchTouchCamera(value);
}

void TutorialController::HandleMapLaterButtons(bool value) { Switch({&homeBtn, &colonyBtn, &findMultiBtn}, value); }

// The buttons are collected from the map holder on each call, so one added to it after a lock
// keeps its own state until the next call.
void TutorialController::HandleAllTerritoryButtons(bool value) {
  if (!mapHolderPanel) return;
  for (engine::Button* button : mapHolderPanel->GetComponentsInChildren<engine::Button>()) button->interactable = value;
}

void TutorialController::HandleTroopFactoryPanel(bool value) {
  Switch({&TFOutsideAreaBtn,
          &TFCloseButton,
          &increaseFactoryCapacBtn,
          &increasePreparationCapacBtn,
          &produceTroop1Btn,
          &produceTroop2Btn,
          &produceTroop3Btn,
          &produceTroop4Btn,
          &produceTroop5Btn,
          &produceArtilleryBtn,
          &produceHealingBtn,
          &addTroop1Btn,
          &addTroop2Btn,
          &addTroop3Btn,
          &addTroop4Btn,
          &addTroop5Btn,
          &addArtilleryBtn,
          &addHealingBtn,
          &removeTroop1Btn,
          &removeTroop2Btn,
          &removeTroop3Btn,
          &removeTroop4Btn,
          &removeTroop5Btn,
          &removeArtilleryBtn,
          &removeHealingBtn,
          &switchPanFaBtn,
          &switchPanPreparBtn},
         value);
  // Locking the buttons does not stop the lists from scrolling, so both scroll views are switched
  // as well.
  SwitchComponent(factoryScrollRect.get(), value);
  SwitchComponent(preparationScrollRect.get(), value);
}

void TutorialController::HandleCommandPanelBtns(bool value) {
  Switch({&CPCloseButton, &CPInfoBtn, &CPCancelBtn, &CPCollectBtn, &CPFinishBtn, &CPUpgradeBtn}, value);
}

void TutorialController::HandleUpgradePanelBtns(bool value) {
  Switch({&UPOutsideAreaBtn, &UPCloseButton, &upgradeBtn, &instantBtn}, value);
}

void TutorialController::HandleModalDialogue(bool value) {
  Switch({&MDOutsideAreaBtn, &MDCloseBtn, &btn1, &btn2}, value);
}

void TutorialController::HandleMapDialogue(bool value) {
  // These two buttons belong to the map dialogue, so its reference has to be checked before their
  // addresses are taken.
  if (mapDialogueUI) Switch({&mapDialogueUI->outsideArea, &mapDialogueUI->closeBtn}, value);
}

void TutorialController::HandlePlaceMenu(bool value) { Switch({&PMOutsideAreaBtn, &randomBtn, &presetsBtn}, value); }

void TutorialController::HandleHeroMenu(bool value) {
  SwitchComponent(HPScrollRect.get(), value);
  Switch({&HPOutsideAreaBtn, &HPHeroMainBtn1, &HPHeroMainBtn2, &HPHeroMainBtn3, &HPSelectHero2Btn, &HPSelectHero3Btn,
          &HPUpgInfoHero1Btn, &HPUpgInfoHero2Btn, &HPUpgInfoHero3Btn},
         value);
}

void TutorialController::HandleEnemySceneBtns(bool value) { Switch({&enemyHomeBtn, &attackButton, &rescueBtn}, value); }

void TutorialController::HandleTeleportCollider(bool value) {
  // The collider found is kept for later calls; while none has been found, each call searches
  // again.
  if (!teleportCollider) teleportCollider = ColliderOf(engine::GameObject::FindWithTag("Teleport"));
  SwitchComponent(teleportCollider.get(), value);
}

void TutorialController::HandleTitMineCollider(bool value) {
  // Kept in the same way as the teleport's collider, but the object is looked up by its name
  // instead of a tag.
  if (!titMineCollider) titMineCollider = ColliderOf(engine::GameObject::Find("Titanium Mine"));
  SwitchComponent(titMineCollider.get(), value);
}

// Searches afresh on each call, so it reaches the towers present at that moment. It neither reads
// nor fills teleportCollider, yet it acts on an object with the same tag as
// HandleTeleportCollider, so the later of the two calls decides.
void TutorialController::HandleAllPickableColliders(bool value) {
  SwitchComponent(ColliderOf(engine::GameObject::FindWithTag("Teleport")), value);
  for (engine::GameObject* defense : engine::GameObject::FindGameObjectsWithTag("Defense"))
    SwitchComponent(ColliderOf(defense), value);
}

void TutorialController::HandleSendWarr1Btn(bool value) {
  // Shares sendWarrObj with AssignEnemySceneTargets and searches only if that has not filled it
  // yet.
  if (!sendWarrObj) sendWarrObj = engine::GameObject::FindObjectOfType<SendWarrObj>();
  if (!sendWarrObj) return;
  Switch({&sendWarrObj->sendTroopBtn1}, value);
  // Only unlocking moves the camera to the object; locking leaves the view where it is.
  if (value && focusCameraOnItem) focusCameraOnItem->FocusCameraOnTransform(sendWarrObj->gameObject());
}

}  // namespace game
