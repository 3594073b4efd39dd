/*
 * Keeps one shared panel and the id of the question on it. Callers attach their own actions to the
 * buttons, and CloseDialog compares ids before it hides anything.
 */
#include "game/core/ui/modal_dialog_ui.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"

namespace game {

void ModalDialogUI::Fields(engine::FieldList<ModalDialogUI>& f) {
  REDOUBT_FIELD(f, mainPanel);
  REDOUBT_FIELD(f, title);
  REDOUBT_FIELD(f, desc);
  REDOUBT_FIELD(f, btn1Text);
  REDOUBT_FIELD(f, btn2Text);
  REDOUBT_FIELD(f, btn1);
  REDOUBT_FIELD(f, btn2);
  REDOUBT_FIELD(f, closeBtn);
  REDOUBT_FIELD(f, outsideArea);
}

void ModalDialogUI::Methods(engine::MethodList<ModalDialogUI>& m) {
  REDOUBT_METHOD(m, ResetDialog);
  REDOUBT_METHOD(m, ShowDialog);
  REDOUBT_METHOD(m, CloseDialog);
}

void ModalDialogUI::ResetDialog() {
  // Closing leaves the listeners in place, so without this step the previous question's actions
  // would run along with the new ones.
  for (const auto* button : {&btn1, &btn2, &closeBtn, &outsideArea})
    if (*button) (*button)->onClick.RemoveAllListeners();
  for (const auto* button : {&closeBtn, &btn1, &btn2})
    if (*button && !(*button)->gameObject()->activeSelf()) (*button)->gameObject()->SetActive(true);
}

void ModalDialogUI::ShowDialog(int setIdentifier) {
  indexPanelIdentifier = setIdentifier;
  if (mainPanel) mainPanel->SetActive(true);
}

void ModalDialogUI::CloseDialog(int closeExactIdentifier) {
  // With 5 shown, a close with 8 stops here, while 5 or -2 goes on to hide the panel.
  if (closeExactIdentifier != kAnyDialog && closeExactIdentifier != indexPanelIdentifier) return;
  indexPanelIdentifier = kNoDialog;
  if (mainPanel) mainPanel->SetActive(false);
}

void ModalDialogUI::OnDismiss(const std::function<void()>& action) {
  if (closeBtn) closeBtn->onClick.AddListener(action);
  if (outsideArea) outsideArea->onClick.AddListener(action);
}

REDOUBT_COMPONENT(ModalDialogUI)

}  // namespace game
