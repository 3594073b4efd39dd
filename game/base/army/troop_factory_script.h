#pragma once
// The factory menu: one row per unit kind (TROOP1 to DRON by kind, then the artillery bomb and the
// healing rows), where units are ordered and the unit in production shows its progress. It only
// reads the troop factory and starts its orders.
//
// While shown it follows the factory: SetUpValues on every change of the lists (and when shown),
// OnTimeChanged on every production step. Hidden, it is not updated. The drone's row is covered by
// dronLockScreen, and its orders refused with "Not Unlocked", until the map's record of territory
// idxToUnlockDron is owned.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/combat/units/troop_types.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ArtilleryLevel;
class FactoryPanelUI;
class HealingLevel;
class LanguageManager;
class TroopFactory;
class TroopLevels;
class WarningText;

class TroopFactoryScript : public engine::Component {
 public:
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<TroopLevels> instantiateWarrior;
  engine::Ref<TroopFactory> troopFactory;
  engine::Ref<ArtilleryLevel> artillery;
  engine::Ref<HealingLevel> healingLevel;
  engine::Ref<engine::Text> factoryCapacityText;
  std::vector<engine::Ref<FactoryPanelUI>> troopFactoryPanels;  // by kind, TROOP1 to DRON
  engine::Ref<FactoryPanelUI> artilleryFactoryPanel, healingFactoryPanel;
  engine::Ref<FactoryPanelUI> panel;  // the row the production timer updated last
  int idxToUnlockDron = 0;
  engine::Ref<engine::GameObject> dronLockScreen;
  engine::Ref<engine::Component> territoryScript;  // the campaign map (TerritoryRecords): which territories are owned
  engine::Ref<WarningText> warningText;

  static void Fields(engine::FieldList<TroopFactoryScript>& f);
  static void Methods(engine::MethodList<TroopFactoryScript>& m);

  void OnEnable() override;
  void OnDisable() override;

  void SetUpValues();
  void OnTimeChanged(TROOP_TYPES currentTroop, float startTime, float currentTime);
  // The produce buttons, with the row's kind.
  void ProduceTroop(int type);
  int FindLevel(TROOP_TYPES troop) const;
  bool IsDronDiscovered(int terrToDiscover) const;
  // Empties every row's bar and its time.
  void ClearTimers();

 private:
  // The row of a kind 0 to 6; nullptr for another kind or a row not set.
  FactoryPanelUI* RowOf(TROOP_TYPES type) const;

  int valueChangeKey_ = 0, timeChangeKey_ = 0;  // the subscriptions while shown
  engine::Ref<TroopFactory> subscribedTo_;
};

}  // namespace game
