#pragma once
// The load menu: one row per unit kind (TROOP1 to DRON by kind, then the artillery bomb and the
// healing rows) with the units waiting in the factory and those in the transport, and buttons that
// move one unit either way through the troop factory. While shown it refreshes on every change of
// the factory's lists; the unit sizes are written when it is shown.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/combat/units/troop_types.h"

namespace engine {
class Text;
}

namespace game {

class Artillery;
class HealingLevel;
class LanguageManager;
class TroopFactory;
class TroopFactoryScript;
class TroopPanelUI;

class TroopScript : public engine::Component {
 public:
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<TroopFactory> troopFactory;
  engine::Ref<TroopFactoryScript> troopFactoryScript;
  engine::Ref<Artillery> artillery;
  engine::Ref<HealingLevel> healingLevel;
  std::vector<engine::Ref<TroopPanelUI>> panels;  // by kind, TROOP1 to DRON
  engine::Ref<TroopPanelUI> artilleryPanelUI, healingPanelUI;
  engine::Ref<engine::Text> loadCapacityText;

  static void Fields(engine::FieldList<TroopScript>& f);
  static void Methods(engine::MethodList<TroopScript>& m);

  void OnEnable() override;
  void OnDisable() override;

  // Refreshes the counts, the capacity line and the resource bar's "12/30".
  void OnValueChange();
  void OnAddBtnClicked(int troop);
  void OnRemoveBtnClicked(int troop);

 private:
  TroopPanelUI* RowOf(TROOP_TYPES type) const;

  int valueChangeKey_ = 0;
  engine::Ref<TroopFactory> subscribedTo_;
};

}  // namespace game
