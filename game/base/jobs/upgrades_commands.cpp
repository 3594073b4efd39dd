// The commands of a picked building: the command panel's slide, the cancel and finish-now
// questions (dialog 1), and the collect buttons.
#include <string>

#include "engine/math/vector.h"
#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/base/jobs/upgrades.h"
#include "game/core/language/language_manager.h"
#include "game/core/producers/teleport_manager.h"
#include "game/core/producers/titanium_mine_script.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/resources_script.h"

namespace game {

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

void Hide(const engine::Ref<engine::Button>& button) {
  if (button) button->gameObject()->SetActive(false);
}

// Moves `value` toward `target` by at most `step`; true on arrival.
bool MoveToward(float& value, float target, float step) {
  // The last move lands exactly on the target instead of passing it: at 20 units away with a step
  // of 33, `value` becomes `target` and the slide counts as arrived.
  if (std::abs(target - value) <= step) {
    value = target;
    return true;
  }
  value += target > value ? step : -step;
  return false;
}

}  // namespace

void Upgrades::ShowWarning(const std::string& key, int color) const {
  if (warningText) warningText->ShowWarning(LanguageManager::getString(key), color);
}

void Upgrades::RefreshPossibleUpgrades() const {
  // The callback is the one OnEnable binds to CheckPossibleUpgrade, so it is tested for being
  // bound before the call.
  if (resourcesScript && resourcesScript->checkPossibleUpgrade) resourcesScript->checkPossibleUpgrade();
}

// ---- dialog 1 ----

void Upgrades::CancelUpgradeButtonClicked(engine::GameObject* building) {
  HideCommandPanel(true);
  DeselectPicked(building);
  ModalDialogUI* dialog = modalDialog.get();
  if (!dialog) return;
  dialog->ResetDialog();
  SetText(dialog->title, LanguageManager::getString("ciqPanCancelTit"));
  SetText(dialog->desc, LanguageManager::getString("ciqPanCancelDesc"));
  SetText(dialog->btn1Text, LanguageManager::getString("ciqPanStop"));
  // This question has one answer button. Keeping the job means dismissing the dialog, which closes
  // it and raises no flag.
  Hide(dialog->btn2);
  // The listener runs later than this call, so it holds references that can be tested for null
  // rather than raw pointers to the component and dialog.
  engine::Ref<Upgrades> self(this);
  engine::Ref<ModalDialogUI> shown(dialog);
  // Copied by value as the identity of the job in question. If job 4 ends while the dialog is open
  // and job 5 starts, the listener compares 5 with 4 and leaves the new job alone.
  const int serial = jobSerial_;
  auto close = [shown] {
    if (shown) shown->CloseDialog(dialog_ids::kUpgrade);
  };
  if (dialog->btn1)
    dialog->btn1->onClick.AddListener([self, close, serial] {
      // Closing comes before the job test, so the dialog goes away even when its job has already
      // ended.
      close();
      // Nothing is undone here. The flag is picked up by CountDown, which tests for a time that
      // has run out at the top of its pass, before it looks at the flag.
      if (Upgrades* u = self.get(); u && u->upgradeRoutineRunning && u->jobSerial_ == serial) u->upgradeCanceled = true;
    });
  dialog->OnDismiss(close);
  dialog->ShowDialog(dialog_ids::kUpgrade);
}

void Upgrades::FinishUpgradeButtonClicked(engine::GameObject* building) {
  HideCommandPanel(true);
  DeselectPicked(building);
  ModalDialogUI* dialog = modalDialog.get();
  if (!dialog) return;
  dialog->ResetDialog();
  // The price asked is the price charged, however long the question stays open; it is taken from
  // the time left now, so a price shown for an earlier job is never asked.
  if (upgradeRoutineRunning) diamondsUntillFin = FinishNowPrice(upgradeTimeLeft);
  // A local copy goes into both the text and the listener, so the sum shown and the sum confirmed
  // come from one value.
  const int price = diamondsUntillFin;
  SetText(dialog->title, LanguageManager::getString("ciqPanInstantTit"));
  SetText(dialog->desc, LanguageManager::getString("ciqPanInstantDesc") + std::to_string(price) +
                            LanguageManager::getString("buyCoins3"));
  SetText(dialog->btn1Text, LanguageManager::getString("buyBaseBtn"));
  SetText(dialog->btn2Text, LanguageManager::getString("troopsMenCancBtn"));
  engine::Ref<Upgrades> self(this);
  engine::Ref<ModalDialogUI> shown(dialog);
  const int serial = jobSerial_;
  auto close = [shown] {
    if (shown) shown->CloseDialog(dialog_ids::kUpgrade);
  };
  if (dialog->btn1)
    dialog->btn1->onClick.AddListener([self, close, serial, price] {
      close();
      if (Upgrades* u = self.get(); u && u->upgradeRoutineRunning && u->jobSerial_ == serial) {
        // CountDown takes its charge from this field, so the captured price is written back before
        // the flag that triggers the payment is raised.
        u->diamondsUntillFin = price;
        u->finishUpgradeImmediately = true;
      }
    });
  if (dialog->btn2) dialog->btn2->onClick.AddListener(close);
  dialog->OnDismiss(close);
  dialog->ShowDialog(dialog_ids::kUpgrade);
}

void Upgrades::StopUpgradePermanently() {
  if (modalDialog) modalDialog->CloseDialog(dialog_ids::kUpgrade);
  // Without a running job the flag stays down, as there is no routine to consume it.
  if (upgradeRoutineRunning) upgradeCanceled = true;
}

void Upgrades::BuyInstantUpgradePermanently() {
  if (modalDialog) modalDialog->CloseDialog(dialog_ids::kUpgrade);
  if (upgradeRoutineRunning) finishUpgradeImmediately = true;
}

// ---- collect ----

void Upgrades::CollectCoins(engine::GameObject* teleport) {
  HideCommandPanel(true);
  DeselectPicked(teleport);
  if (teleportManager) teleportManager->CollectCoins();
}

void Upgrades::CollectTitCoins(engine::GameObject* titaniumMine) {
  HideCommandPanel(true);
  DeselectPicked(titaniumMine);
  if (titaniumMineScript) titaniumMineScript->CollectTitanium();
}

// ---- the command panel ----

void Upgrades::ShowCommandPanel() {
  // StepCommandPanel slides in only while this is false, so it is cleared here even when the panel
  // is already out. Together with HideCommandPanel setting it to true, this makes the latest call
  // decide the direction, although both slide flags may be set at once.
  commandPanelShown = false;
  showingCommandPanel = true;
}

void Upgrades::HideCommandPanel(bool reset) {
  if (reset) {
    // AddListener adds to what is there, so the actions of the previously picked building are
    // dropped before the buttons are filled again. Otherwise one press could also act on the
    // earlier building.
    for (const engine::Ref<engine::Button>* button :
         {&newModelOkBtn, &upgradeBtn, &infoBtn, &cancelBtn, &finishBtn, &collectBtn, &collectTitBtn})
      if (*button) (*button)->onClick.RemoveAllListeners();
    Hide(upgradeBtn);
    Hide(infoBtn);
    Hide(cancelBtn);
    Hide(finishBtn);
  }
  // Set to true even if the slide in was cut short or the panel is already out of view, because
  // the slide out needs it. From the hidden position the next step arrives at once and sets it
  // back to false.
  commandPanelShown = true;
  hidingCommandPanel = true;
}

void Upgrades::ResetCommandPanel() { showingCommandPanel = hidingCommandPanel = false; }

void Upgrades::StepCommandPanel(float dt) {
  if (!commandPanelRT) return;
  engine::Vector2 pos = commandPanelRT->anchoredPosition();
  // Units for this frame: at the default speed of 2000 and a frame of 0.02 s the panel moves 40
  // units, so the 373 units from -368 to 5 take about ten frames.
  const float step = commandPanScrollSpeed * dt;
  if (showingCommandPanel && !commandPanelShown) {
    if (MoveToward(pos.y, commandPanBottomPadding, step)) {
      commandPanelShown = true;
      // Arrival clears both slide flags, so a leftover request for the opposite direction does not
      // start once commandPanelShown has changed.
      ResetCommandPanel();
    }
    commandPanelRT->SetAnchoredPosition(pos);
  } else if (hidingCommandPanel && commandPanelShown) {
    if (MoveToward(pos.y, -commandPanHeight, step)) {
      commandPanelShown = false;
      ResetCommandPanel();
    }
    commandPanelRT->SetAnchoredPosition(pos);
  }
}

}  // namespace game
