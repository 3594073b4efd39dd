#pragma once
// A menu's opening and closing: the panel slides up from below while the dark backdrop fades in
// and the items pop in one after another (each fades in over 0.1 s while it swells to 1.1 and back
// within 0.4 s); closing slides the panel away, fades the backdrop out and switches the backdrop
// object off after 0.4 s. Sits on the backdrop object, which carries an image.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game::UIAnimation {

class MenuPopUpAnimation : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rtDialog;              // the menu panel
  std::vector<engine::Ref<engine::GameObject>> objs;        // the items, each with a CanvasGroup
  std::vector<engine::Ref<engine::GameObject>> activeObjs;  // working list of ShowHealingBtns

  static void Fields(engine::FieldList<MenuPopUpAnimation>& f);
  static void Methods(engine::MethodList<MenuPopUpAnimation>& m);

  // Opens the menu: the panel from (0, -600) to (0, 0), the backdrop to half black, every item
  // (switched-off ones included) popping in from 0.2 s on, 0.1 s apart.
  void ShowMenu();
  // Closes it; the backdrop object goes inactive after 0.4 s.
  void Hide();
  // The battle's healing buttons: pops in the items that are switched on, 0.1 s apart; the panel
  // stays where it is.
  void ShowHealingBtns();
  // Slides the panel out to the left, to (-702, 0).
  void HideHealingBtns();
  // The battle result's items: as ShowHealingBtns, 0.2 s apart, from 0.2 s on.
  void ShowVictoryDefeatItem();
  // Pops in one item after i × popUpInterval seconds (plus 0.2 s when waitBeforeFirstBtnPopUps).
  void AddShopItem(engine::GameObject* go, int i, float popUpInterval, bool waitBeforeFirstBtnPopUps);

 private:
  void PopInActiveItems(float popUpInterval, bool waitBeforeFirstBtnPopUps);
};

}  // namespace game::UIAnimation
