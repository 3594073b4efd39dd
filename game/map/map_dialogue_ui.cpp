/*
 * Lists the dialog's widgets for the scene data and adds the two things the view does itself:
 * closing, and naming the text widgets that take fixed captions. The other widgets are only held
 * here and are filled from outside through the public fields.
 */
#include "game/map/map_dialogue_ui.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/anim/ui_dialog_animation.h"

namespace game {

REDOUBT_COMPONENT(MapDialogueUI)

void MapDialogueUI::Fields(engine::FieldList<MapDialogueUI>& f) {
  REDOUBT_FIELD(f, uiDialogAnim);
  REDOUBT_FIELD(f, mainPanel);
  REDOUBT_FIELD(f, title);
  REDOUBT_FIELD(f, desc);
  REDOUBT_FIELD(f, BtnText);
  REDOUBT_FIELD(f, infoBtnText1);
  REDOUBT_FIELD(f, infoBtnText2);
  REDOUBT_FIELD(f, backBtnText);
  REDOUBT_FIELD(f, closeBtn);
  REDOUBT_FIELD(f, outsideArea);
  REDOUBT_FIELD(f, infoBtn1);
  REDOUBT_FIELD(f, infoBtn2);
  REDOUBT_FIELD(f, button);
  REDOUBT_FIELD(f, strengthHolder);
  REDOUBT_FIELD(f, strengthDesc);
  REDOUBT_FIELD(f, strengthVal);
  REDOUBT_FIELD(f, rewardHolder);
  REDOUBT_FIELD(f, rewardTit);
  REDOUBT_FIELD(f, coinReward);
  REDOUBT_FIELD(f, titaniumReward);
  REDOUBT_FIELD(f, partsReward);
  REDOUBT_FIELD(f, pcReward);
  REDOUBT_FIELD(f, crystalRewDesc);
  REDOUBT_FIELD(f, crystalRewVal);
  REDOUBT_FIELD(f, newWeaponHolder);
  REDOUBT_FIELD(f, newWeaponTit);
  REDOUBT_FIELD(f, newWeaponImg1);
  REDOUBT_FIELD(f, newWeaponImg2);
  REDOUBT_FIELD(f, newWeaponInfoText1);
  REDOUBT_FIELD(f, newWeaponInfoText2);
}

void MapDialogueUI::Methods(engine::MethodList<MapDialogueUI>& m) { REDOUBT_METHOD(m, CloseAndResetDialogue); }

void MapDialogueUI::CloseAndResetDialogue() {
  // Only one of the two ways runs: with an animation bound the panel is left to it, and without
  // one the panel is switched off directly.
  if (uiDialogAnim)
    uiDialogAnim->Hide();
  else if (mainPanel)
    mainPanel->SetActive(false);
  if (button) button->onClick.RemoveAllListeners();
}

// The labels are matched by position and all five are text references, so swapping two would still
// compile and put captions on the wrong widgets.
MapDialogueCaptions::Labels MapDialogueUI::Captions() const {
  return {strengthDesc, crystalRewDesc, rewardTit, infoBtnText1, backBtnText};
}

}  // namespace game
