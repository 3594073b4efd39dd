#pragma once
// One card of the troop menu: the kind's level, name, next upgrade's price and time, and while the
// kind is under upgrade the cancel and finish-now controls with the finish-now price. The troop
// upgrades fill it (TroopsUpgrades.CheckUpgrading).
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class TroopMenuBtnUI : public engine::Component {
 public:
  engine::Ref<engine::Button> mainParentBtn;  // not interactable while its kind is under upgrade
  engine::Ref<engine::Button> cancelBtn, instantBtn;
  engine::Ref<engine::GameObject> nonUpgradingHolder, upgradingHolder;
  engine::Ref<engine::Text> currentLvl, title1, title2, price, time, upgText, instantFinPrice, cancelBtnText,
      instantBtnText;

  static void Fields(engine::FieldList<TroopMenuBtnUI>& f);
};

}  // namespace game
