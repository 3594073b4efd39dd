/*
 * Lists the card's buttons, holders and labels as fields under their member names; it holds no
 * logic, so a member added to the class needs its own line in Fields to be listed with the others.
 */
#include "game/base/army/troop_menu_btn_ui.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

REDOUBT_COMPONENT(TroopMenuBtnUI)

void TroopMenuBtnUI::Fields(engine::FieldList<TroopMenuBtnUI>& f) {
  REDOUBT_FIELD(f, mainParentBtn);
  REDOUBT_FIELD(f, cancelBtn);
  REDOUBT_FIELD(f, instantBtn);
  REDOUBT_FIELD(f, nonUpgradingHolder);
  REDOUBT_FIELD(f, upgradingHolder);
  REDOUBT_FIELD(f, currentLvl);
  REDOUBT_FIELD(f, title1);
  REDOUBT_FIELD(f, title2);
  REDOUBT_FIELD(f, price);
  REDOUBT_FIELD(f, time);
  REDOUBT_FIELD(f, upgText);
  REDOUBT_FIELD(f, instantFinPrice);
  REDOUBT_FIELD(f, cancelBtnText);
  REDOUBT_FIELD(f, instantBtnText);
}

}  // namespace game
