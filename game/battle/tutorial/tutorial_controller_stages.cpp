// The controller's stage waits, the skip hooks of the army's tutorial and the bindings that write
// objects found at run time into the stages that point at them.
#include <string>

#include "engine/object/component_cast.h"
#include "engine/object/game_object.h"
#include "engine/platform/touch_camera.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "game/base/army/troop_factory.h"
#include "game/battle/send_warr_obj.h"
#include "game/battle/tutorial/tutorial_controller.h"
#include "game/core/home/save_load_manager.h"
#include "game/map/territory_script.h"

namespace game {

namespace {

// The overlay places of the tutorials whose stages the controller writes.
constexpr int kArmyTutorial = 1, kSniperTutorial = 3, kPlaceTowersTutorial = 5;  // main
// This index counts within tmManagerStory, so it must not be passed to tmManager.
constexpr int kVodoZodTutorial = 11;                                             // story
// Used with the same tmManager member as the main indexes above; the loaded scene decides which
// set of tutorials that manager holds.
constexpr int kFirstAttackTutorial = 0;                                          // battle
constexpr int kTerritoryBought = 1;  // a territory record's status once it has been bought

}  // namespace

// ---- stage waits ----

void TutorialController::ContinueAtStage(int stage) {
  // The stage must match exactly, so an event that comes early, late or a second time after the
  // stage has moved on changes nothing. For example, an injury reported at stage 14 is ignored,
  // while at stage 15 it advances the tutorial by one.
  if (tmManager && tmManager->IsPlaying() && tmManager->CurrentStage(kFirstAttackTutorial) == stage)
    tmManager->NextStage();
}

void TutorialController::ContinueAfterArtillery() { ContinueAtStage(7); }
void TutorialController::ContinueAfterTroopInjury() { ContinueAtStage(15); }
void TutorialController::ContinueAfterDefenseDestroyed() { ContinueAtStage(20); }

// ---- skips ----

void TutorialController::SkipStages(int tutorialID, int skipAmount) {
  StartCoroutine(SkipLater(tutorialID, skipAmount));
}

engine::Routine TutorialController::SkipLater(int tutorialID, int skipAmount) {
  // The stage event that asked for the skip finishes first.
  co_await engine::WaitForNextFrame();
  // The manager is checked after the wait, on the frame that uses it.
  if (!tmManager) co_return;
  // The current stage is read only now, so the skip counts from wherever the tutorial stands after
  // the wait. At stage 4 with a skip of 5, it jumps to stage 9.
  tmManager->JumpToStage(tmManager->CurrentStage(tutorialID) + skipAmount);
}

// Skips one stage for each ready TROOP1, and one more from four upwards: 3 ready skip 3 stages, 4
// ready skip 5. With none ready, or without a factory, no skip is started and the stages play in
// full.
void TutorialController::SkipRobotProduceStages() {
  const int robots = troopFactory ? troopFactory->GetReadyCount(TROOP_TYPES::TROOP1) : 0;
  if (robots >= 1) SkipStages(kArmyTutorial, robots + (robots >= 4 ? 1 : 0));
}

void TutorialController::SkipAbilityProduceStage() {
  if (!troopFactory) return;
  const int bombs = troopFactory->GetReadyCount(TROOP_TYPES::TROOP5);
  const int healers = troopFactory->GetReadyCount(TROOP_TYPES::TROOP6);
  // Without a ready TROOP5 nothing is skipped, even if TROOP6 units are ready.
  if (bombs < 1) return;
  const int both = bombs + healers;
  // Both counts add up, with one extra stage from two upwards: one TROOP5 alone skips 1 stage, one
  // of each skips 2 + 1 = 3.
  SkipStages(kArmyTutorial, both + (both >= 2 ? 1 : 0));
}

// Counts the units that are out, not the ready ones the produce skips use, and adds no extra
// stage: two TROOP1 and one TROOP5 skip 3.
void TutorialController::SkipFactoryLoadStages() {
  if (!troopFactory) return;
  const int loaded = troopFactory->GetOutCount(TROOP_TYPES::TROOP1) + troopFactory->GetOutCount(TROOP_TYPES::TROOP5) +
                     troopFactory->GetOutCount(TROOP_TYPES::TROOP6);
  if (loaded >= 1) SkipStages(kArmyTutorial, loaded);
}

void TutorialController::SkipTerritoryBuying() {
  // The save manager's reference has to be cast to TerritoryScript to reach its records; an empty
  // reference or a failed cast ends the operation without a skip.
  const auto* map =
      saveLoadManager ? engine::ComponentCast<TerritoryScript>(saveLoadManager->territoryScript.get()) : nullptr;
  if (!map) return;
  for (const auto& [name, values] : map->territoryInfo)
    if (name == "Territory1") {
      // Only this one record matters, so the search ends here whether or not it is bought. Any
      // status other than 1 leaves the buying stages in place.
      if (values.Status == kTerritoryBought) SkipStages(kArmyTutorial, 2);
      return;
    }
}

// ---- bindings ----

void TutorialController::AssignSniperGO() {
  if (!saveLoadManager || !tmManager) return;
  engine::GameObject* sniper = engine::GameObject::Find(saveLoadManager->towerNames[0]);
  if (!sniper) return;
  tmManager->SetArrowTarget(kSniperTutorial, 2, sniper);
  tmManager->SetArrowTarget(kSniperTutorial, 5, sniper);
}

void TutorialController::AssignPubPickable() {
  engine::GameObject* pub = engine::GameObject::FindWithTag("Pub");
  if (!pub) {
    engine::LogException(engine::GameError("8qUoapRYE7 - Pub not found. Vodo Zod Tutorial will not work correctly."));
    return;
  }
  // Camera and arrow are independent: the view moves to the object even when there is no story
  // manager to take the arrow.
  if (focusCameraOnItem) focusCameraOnItem->FocusCameraOnTransform(pub);
  if (tmManagerStory) tmManagerStory->SetArrowTarget(kVodoZodTutorial, 6, pub);
}

// The first button the search returns becomes both the stage's trigger and its arrow target, so
// the button pointed at is the one that continues the tutorial. It has to exist already when this
// runs, since the search is not repeated.
void TutorialController::AssignPlaceMenuFirstBtn(int forStageIndex) {
  const std::vector<engine::GameObject*> buttons = engine::GameObject::FindGameObjectsWithTag("PlaceTowerButton");
  if (buttons.empty()) {
    engine::LogException(engine::GameError("AQVkXMSQbl - No Place Buttons found. Tutorial will not work correctly."));
    return;
  }
  if (!tmManager) return;
  tmManager->SetTrigger(kPlaceTowersTutorial, forStageIndex, buttons[0]->GetComponent<engine::Button>());
  tmManager->SetArrowTarget(kPlaceTowersTutorial, forStageIndex, buttons[0]);
}

void TutorialController::AssignEnemySceneTargets() {
  const std::vector<engine::GameObject*> defenses = engine::GameObject::FindGameObjectsWithTag("Defense");
  // The lesson's base holds three towers; with fewer the last one found takes the mark.
  if (defenses.size() < 3)
    engine::LogException(engine::GameError("vBjaMRkiYl - The first attack's base has " +
                                           std::to_string(defenses.size()) +
                                           " defence towers, not three; the last one found is marked."));
  // With three or more towers the one at index 2 is marked, with two index 1, with one index 0.
  // The empty case is tested first because size() - 1 would wrap around on an unsigned zero.
  artilleryDefenseTarget = defenses.empty() ? nullptr : defenses[defenses.size() < 3 ? defenses.size() - 1 : 2];
  if (artilleryDefenseTarget) {
    if (tmManager) tmManager->SetArrowTarget(kFirstAttackTutorial, 6, artilleryDefenseTarget.get());
    if (focusCameraOnItem) focusCameraOnItem->FocusCameraOnTransform(artilleryDefenseTarget.get());
  }
  // Always searched anew, replacing any earlier value; HandleSendWarr1Btn later uses this result.
  // The tower's arrow is already set by now, so a missing object costs only the bindings below.
  sendWarrObj = engine::GameObject::FindObjectOfType<SendWarrObj>();
  if (!sendWarrObj) {
    engine::LogException(engine::GameError(
        "ko62Si8PCv - Component of type SendWarrObj has not been found, Tutorial will not work properly!"));
    return;
  }
  engine::Button* send = sendWarrObj->sendTroopBtn1.get();
  if (!tmManager || !send) return;
  // Stages 11 to 14 all wait for the same button, so four presses in a row carry the tutorial
  // through them.
  for (int stage = 11; stage <= 14; ++stage) {
    tmManager->SetTrigger(kFirstAttackTutorial, stage, send);
    tmManager->SetArrowTarget(kFirstAttackTutorial, stage, send->gameObject());
  }
}

}  // namespace game
