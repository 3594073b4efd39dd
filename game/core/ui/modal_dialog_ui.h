#pragma once
// The one modal dialog of a scene: a title, a text, two buttons, a close button and the dark area
// around the panel. Every question follows the same order: ResetDialog; write the texts; hide
// the buttons the question does not need; add click listeners (each closes the dialog with its
// own id as part of its action); last ShowDialog with the question's id.
//
// The id tells other code whether, and which, question is open: -1 while none is shown. Only a
// close with the shown id, or with the wildcard -2, hides the dialog, so a late close from an
// earlier question never closes a newer one.
//
// Ids: 0 application out of date, 1 cancel or finish an upgrade at once, 2 buy missing titanium
// or parts, 3 question before visiting an enemy base, 4 closed by the wallet's reset but never
// shown, 5 buy missing coins, 6 attack wave coming, 7 territory lost, 8 one-button notices, 10 no
// single-player attack there, 11 the opponent's home base cannot be attacked, 12 enemy base files
// changed, 13 no room to place the towers, 14 attack a stage of the event base, 15 give up that
// stage, 16 retreat from a battle (asked by the back key), 17 restart to go online. 9 is not used.
#include <functional>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

class ModalDialogUI : public engine::Component {
 public:
  static constexpr int kNoDialog = -1;
  static constexpr int kAnyDialog = -2;

  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::Text> title, desc, btn1Text, btn2Text;
  engine::Ref<engine::Button> btn1, btn2, closeBtn;
  engine::Ref<engine::Button> outsideArea;  // covers the screen around the panel
  // The id of the dialog shown; never taken from scene data.
  int indexPanelIdentifier = kNoDialog;

  static void Fields(engine::FieldList<ModalDialogUI>& f);
  static void Methods(engine::MethodList<ModalDialogUI>& m);

  // Removes every click listener of the four buttons and shows again the buttons a previous
  // question hid.
  void ResetDialog();
  // Shows the dialog under the id, replacing whatever was shown.
  void ShowDialog(int setIdentifier);
  // Hides the dialog when the id is the shown one or -2; any other id changes nothing.
  void CloseDialog(int closeExactIdentifier);
  // Adds the action to the close button and to the area around the panel: the ways to leave a
  // question without answering it.
  void OnDismiss(const std::function<void()>& action);
};

}  // namespace game
