/*
 * Drives a reusable dialog panel whose buttons get their listeners from outside. ShowDialog
 * records which dialog holds the panel, and CloseDialog compares against that number before hiding
 * it. ResetDialog clears what an earlier use left behind, so it belongs before new listeners are
 * added.
 */
#include "game/core/modal_dialog_ui.h"

#include "engine/object/game_object.h"

namespace game {

void ModalDialogUI::Fields(engine::FieldList<ModalDialogUI>& f) {
  f("mainPanel", &ModalDialogUI::mainPanel)("title", &ModalDialogUI::title)("desc", &ModalDialogUI::desc)(
      "btn1Text", &ModalDialogUI::btn1Text)("btn2Text", &ModalDialogUI::btn2Text)("btn1", &ModalDialogUI::btn1)(
      "btn2", &ModalDialogUI::btn2)("closeBtn", &ModalDialogUI::closeBtn)("outsideArea", &ModalDialogUI::outsideArea);
}

void ModalDialogUI::Methods(engine::MethodList<ModalDialogUI>& m) {
  m("ResetDialog", &ModalDialogUI::ResetDialog)("ShowDialog", &ModalDialogUI::ShowDialog)("CloseDialog",
                                                                                          &ModalDialogUI::CloseDialog);
}

void ModalDialogUI::ResetDialog() {
  // Without this, a click would also run the listeners of the previous use.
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
  // A close meant for dialog 3 is ignored while dialog 5 holds the panel; kAnyDialog closes
  // whichever is open.
  if (closeExactIdentifier != kAnyDialog && closeExactIdentifier != indexPanelIdentifier) return;
  indexPanelIdentifier = kNoDialog;
  if (mainPanel) mainPanel->SetActive(false);
}

REDOUBT_COMPONENT(ModalDialogUI)

}  // namespace game
