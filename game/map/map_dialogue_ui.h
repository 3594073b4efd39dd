#pragma once
// The map's own dialog view: a title, a description, a main button, a close button and the dark
// area around the panel, the base's strength, the four conquest rewards and the new-weapon panel
// (two discoveries, each a picture, a text and an info button). The map fills it on every opening;
// its five fixed captions are written by the home scene's labels (MapDialogueCaptions).
//
// CloseAndResetDialogue plays the closing animation and removes every listener of the main button,
// so the next opening cannot run an earlier offer's action; the close button and the outside area
// keep theirs (the next opening replaces them).
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/core/language/language_ui_main.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

namespace UIAnimation {
class UIDialogAnimation;
}

class MapDialogueUI : public engine::Component, public MapDialogueCaptions {
 public:
  engine::Ref<UIAnimation::UIDialogAnimation> uiDialogAnim;
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::Text> title, desc, BtnText, infoBtnText1, infoBtnText2, backBtnText;
  engine::Ref<engine::Button> closeBtn, outsideArea, infoBtn1, infoBtn2, button;
  engine::Ref<engine::GameObject> strengthHolder;
  engine::Ref<engine::Text> strengthDesc, strengthVal;
  engine::Ref<engine::GameObject> rewardHolder;
  engine::Ref<engine::Text> rewardTit, coinReward, titaniumReward, partsReward, pcReward, crystalRewDesc, crystalRewVal;
  engine::Ref<engine::GameObject> newWeaponHolder;
  engine::Ref<engine::Text> newWeaponTit;
  engine::Ref<engine::Image> newWeaponImg1, newWeaponImg2;
  engine::Ref<engine::Text> newWeaponInfoText1, newWeaponInfoText2;

  static void Fields(engine::FieldList<MapDialogueUI>& f);
  static void Methods(engine::MethodList<MapDialogueUI>& m);

  void CloseAndResetDialogue();

  Labels Captions() const override;
};

}  // namespace game
