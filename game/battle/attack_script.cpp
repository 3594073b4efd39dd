/*
 * Takes the player from preparation into battle and handles the back key. Attack requires a troop
 * to be out, then splits: an ordinary base goes straight to GetToTheAttack, an event base asks
 * first at stage 1, and later stages are handed to the stage manager. GetToTheAttack swaps the
 * preparation buttons for the battle ones. Among those is the retreat button, whose click
 * listeners the back key reuses, so both ways out run the same code. The two questions share one
 * modal dialog.
 */
#include "game/battle/attack_script.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/send_warr_obj_manager.h"
#include "game/battle/set_up_enemy_scene.h"
#include "game/battle/victory_defeat_ui.h"
#include "game/core/audio/music_player.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/back_key.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/warning_text.h"
#include "game/map/event_stage_manager.h"

namespace game {

REDOUBT_COMPONENT(AttackScript)

void AttackScript::Fields(engine::FieldList<AttackScript>& f) {
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, warningText);
  REDOUBT_FIELD(f, attackButton);
  REDOUBT_FIELD(f, mergeTroopsBtn);
  REDOUBT_FIELD(f, flareBtn);
  REDOUBT_FIELD(f, homeButton);
  REDOUBT_FIELD(f, rescueButton);
  REDOUBT_FIELD(f, stopWarrButton);
  REDOUBT_FIELD(f, instantiateWarrior);
  REDOUBT_FIELD(f, setUpEnemyScene);
  REDOUBT_FIELD(f, modalDialog);
}

void AttackScript::Methods(engine::MethodList<AttackScript>& m) {
  REDOUBT_METHOD(m, Attack);
  REDOUBT_METHOD(m, GetToTheAttack);
}

namespace {

// An object that is not set is skipped, so GetToTheAttack runs through even when a scene lacks
// some of the buttons.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// Without a scene setup the base counts as an ordinary one. True therefore guarantees that
// setUpEnemyScene is set, and callers use it without a further check.
bool AttackScript::EventBase() const { return setUpEnemyScene && setUpEnemyScene->isEventBase; }

void AttackScript::Attack() {
  if (!instantiateWarrior) return;
  if (instantiateWarrior->totalOutTroopsCount < 1) {
    if (warningText) warningText->ShowWarning(LanguageManager::getString("oneTroopCon"), WarningText::kRed);
    return;
  }
  if (!EventBase()) {
    GetToTheAttack();
    return;
  }
  // The cast gives null when no manager is set or it has another type. That case is treated like
  // stage 1, so the player is asked and the battle can still start.
  auto* stages = dynamic_cast<EventStageManager*>(setUpEnemyScene->eventStageManager.get());
  if (!stages || stages->currentStage == 1) {
    // Runs before the question, so it runs again if the player declines and presses the attack
    // button a second time.
    instantiateWarrior->CalculateEventUnitsBar();
    AskBeforeEventAttack();
    return;
  }
  Show(attackButton, false);
  stages->StartNextStage();
}

void AttackScript::AskBeforeEventAttack() {
  if (!modalDialog) return;
  ModalDialogUI& dialog = *modalDialog;
  // AskToRetreat uses the same dialog, so the reset has to come before the texts and listeners of
  // this question are set.
  dialog.ResetDialog();
  if (dialog.title) dialog.title->text = LanguageManager::getString("stEventAttackTit");
  if (dialog.desc)
    dialog.desc->text = LanguageManager::getString("stEventAttackDesc1") + "\n \n" +
                        LanguageManager::getString("stEventAttackDesc2") + "\n \n" +
                        LanguageManager::getString("stEventAttackDesc3");
  if (dialog.btn1Text) dialog.btn1Text->text = LanguageManager::getString("stEventAttackBtn1");
  if (dialog.btn2Text) dialog.btn2Text->text = LanguageManager::getString("stEventAttackBtn2");
  // The listeners run later, when the dialog or this script may be gone. They therefore hold
  // references that they test, not plain pointers.
  engine::Ref<ModalDialogUI> shown = modalDialog;
  engine::Ref<AttackScript> self(this);
  if (dialog.btn1)
    dialog.btn1->onClick.AddListener([shown] {
      if (shown) shown->CloseDialog(dialog_ids::kEventAttack);
    });
  if (dialog.btn2)
    dialog.btn2->onClick.AddListener([shown, self] {
      if (self) self->GetToTheAttack();
      if (shown) shown->CloseDialog(dialog_ids::kEventAttack);
    });
  // The question is to be answered with one of its two buttons. With the close button hidden, the
  // back key has outsideArea left as its other candidate.
  if (dialog.closeBtn) dialog.closeBtn->gameObject()->SetActive(false);
  dialog.ShowDialog(dialog_ids::kEventAttack);
}

// Does not count the troops itself: that check is in Attack. Besides Attack and the dialog's
// second button, the method list makes it callable by name, and such a caller skips the check and
// the question.
void AttackScript::GetToTheAttack() {
  // The retreat stays usable on every base, the event base too: it is the way out of a battle
  // that cannot be won.
  if (EventBase()) Show(setUpEnemyScene->eventTotalRewardPan, true);
  if (instantiateWarrior) instantiateWarrior->CheckButtonStatus();
  if (setUpEnemyScene) setUpEnemyScene->UpdateReward();
  if (instantiateWarrior) instantiateWarrior->InstantiateWaypointIndicators();
  MusicPlayer::PlayBattleMusic();
  if (auto* scenery = engine::GameObject::FindObjectOfType<SendWarrObjManager>()) Show(scenery->deers, false);
  Show(attackButton, false);
  Show(homeButton, false);
  // This also arms the back key for the retreat: BackKeyPressed does nothing with a retreat button
  // that is not active.
  Show(rescueButton, true);
  Show(stopWarrButton, true);
  Show(mergeTroopsBtn, true);
  Show(flareBtn, true);
}

}  // namespace game

namespace game {

// ---- the back key ----

void AttackScript::Update() {
  if (back_key::PressedNow()) BackKeyPressed();
}

void AttackScript::BackKeyPressed() {
  // An open dialog takes the key and the method returns whatever was pressed, so the same key
  // press does not also reach the retreat behind the dialog.
  if (modalDialog && modalDialog->indexPanelIdentifier != ModalDialogUI::kNoDialog) {
    back_key::PressFirstOpen({modalDialog->closeBtn, modalDialog->outsideArea});
    return;
  }
  // While a result screen shows its main panel, the key does nothing, so no retreat can be started
  // from there.
  for (const VictoryDefeatUI* screen : engine::GameObject::FindObjectsOfType<VictoryDefeatUI>())
    if (screen->mainPanel && screen->mainPanel->activeInHierarchy()) return;
  engine::Button* retreat = rescueButton ? rescueButton->GetComponent<engine::Button>() : nullptr;
  // Before the battle the button is normally hidden, and a button that cannot be clicked is not
  // triggered by the key either.
  if (!retreat || !rescueButton->activeInHierarchy() || !retreat->IsInteractable()) return;
  // On an event base the retreat button's listeners run at once. On other bases they run only
  // after the player confirms in the dialog.
  if (EventBase())
    retreat->onClick.Invoke();
  else
    AskToRetreat();
}

void AttackScript::AskToRetreat() {
  if (!modalDialog) return;
  ModalDialogUI& dialog = *modalDialog;
  dialog.ResetDialog();
  if (dialog.title) dialog.title->text = LanguageManager::getString("retreatTit");
  if (dialog.desc) dialog.desc->text = LanguageManager::getString("retreatDesc");
  if (dialog.btn1Text) dialog.btn1Text->text = LanguageManager::getString("retreatBtn1");
  if (dialog.btn2Text) dialog.btn2Text->text = LanguageManager::getString("retreatBtn2");
  engine::Ref<ModalDialogUI> shown = modalDialog;
  // The button is looked up now and tested again at the click. If it is gone by then, confirming
  // just closes the dialog.
  engine::Ref<engine::Button> retreat(rescueButton ? rescueButton->GetComponent<engine::Button>() : nullptr);
  // Shared by the first button and OnDismiss, so leaving the dialog without an answer has the same
  // effect as choosing to stay.
  auto close = [shown] {
    if (shown) shown->CloseDialog(dialog_ids::kRetreat);
  };
  if (dialog.btn1) dialog.btn1->onClick.AddListener(close);
  if (dialog.btn2)
    dialog.btn2->onClick.AddListener([shown, retreat] {
      // Closes before the retreat runs, so a dialog that the retreat's listeners might open is not
      // closed by this line.
      if (shown) shown->CloseDialog(dialog_ids::kRetreat);
      if (retreat) retreat->onClick.Invoke();
    });
  dialog.OnDismiss(close);
  dialog.ShowDialog(dialog_ids::kRetreat);
}

}  // namespace game
