#pragma once
// The troop factory of the home scene. It produces units of the seven kinds TROOP1 to TROOP4, DRON,
// TROOP5 (artillery bomb) and TROOP6 (healing unit), one at a time in the order they were paid for,
// keeps the finished ones waiting (readyTroops), loads them into the transport for the next attack
// (outTroops) and back, and holds the two capacities in places: a unit of a kind takes as many
// places as its unit-size table gives at the kind's current level, so upgrading a kind makes its
// stored units bigger.
//
// - AddToQueue orders one unit: refused with "factoryFull" when it does not fit, else paid in coins
//   through the wallet; the room is tested again once the payment ends, and an order that no longer
//   fits is refunded and refused the same way. Nothing is queued without payment.
// - Production steps once per frame on game time; every finished unit starts the next. Time away
//   is credited twice over: when the section is read (UTC seconds since "currentDate"), and, on
//   the phone, for the seconds without focus. A clock set back credits nothing and never makes the
//   unit in production longer than its full time. Each finished Robot (TROOP1) is told to the
//   achievements.
// - A kind outside 0 to 6 (a damaged record or the server can give one) is kept in the lists but
//   never indexes a table: it takes no time, costs nothing and counts no places. Stored levels
//   outside a table take its nearest entry (logged); an empty table gives 0.
// - The "TroopFactory" section (its record: game/core/stores/troop_factory_section.h), written in
//   this key order: "queueTroops", "readyTroops", "outTroops" (arrays of kinds),
//   "inProgressTroopLeftTime" (the float widened to double),
//   "currentDate" (UTC seconds), "maxFactoryCapacity", "maxLoadCapacity" (whole numbers widened to
//   double), "TroopBeingUpgraded" (the troop upgrade's kind number, 0 none). Reading takes whole or
//   real numbers; a missing or unreadable key but "currentDate" is logged ("Tq7mFa2cXe") and gives
//   an empty list, a capacity from entry 0 of its table, or for the time left the full time of
//   the unit in production (it starts over).
// - Capacity purchases (troop_factory_capacity.cpp): a capacity button offers the step after the
//   current capacity (the first step above it when the capacity is not in its table; a stored
//   factory capacity of 20 is first corrected to 30); the purchase pays coins, never lowers a
//   capacity, and is busy from its checks to the end of its payment, so a second press pays nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "engine/object/template_ref.h"
#include "engine/services/date_time.h"
#include "game/base/army/factory_event.h"
#include "game/combat/units/troop_types.h"

namespace engine {
class Text;
}

namespace game {

class ArtilleryLevel;
class ExpPointsGain;
class FactoryCapacIncreaseUI;
class HealingLevel;
class LanguageManager;
class ResourcesScript;
class TroopFactoryScript;
class TroopLevels;
class TroopScript;
class TroopsUpgrades;
class WarningText;

class TroopFactory : public engine::Component {
 public:
  // ---- scene data ----
  engine::Ref<WarningText> warningText;
  engine::Ref<LanguageManager> languageManager;
  engine::Ref<ResourcesScript> resourcesScript;
  engine::Ref<TroopFactoryScript> troopFactoryScript;  // refreshed after a factory capacity purchase
  engine::Ref<TroopScript> troopScript;                // refreshed after a transport capacity purchase
  engine::Ref<ArtilleryLevel> artillery;               // TROOP5's level and tables
  engine::Ref<HealingLevel> healingLevel;              // TROOP6's level and tables
  engine::Ref<TroopsUpgrades> troopsUpgrades;          // the kind under upgrade, saved here
  engine::Ref<ExpPointsGain> expPointsManager;
  engine::Ref<FactoryCapacIncreaseUI> faCapacIncUI;
  // The unit templates of TROOP1 to DRON by kind; their Warrior components hold the tables.
  std::vector<engine::TemplateRef> warrior;
  engine::Ref<TroopLevels> instantiateWarrior;  // the levels of TROOP1 to DRON
  engine::Ref<engine::Text> outTroopsBar;       // "12/30" in the resource bar
  // Whether the tutorial overlay plays a tutorial (every unit then takes 1 s); the tutorial
  // controller binds it. Unbound: it does not.
  std::function<bool()> tutorialIsPlaying;

  // ---- the factory ----
  int maxFactoryCapacity = 0;
  int maxLoadCapacity = 0;
  // Capacity steps: entry 0 is the starting capacity; entry k's price in coins and experience.
  std::vector<int> troopFactoryCapacityByLvl, troopFactoryPriceByLvl, loadCapacityByLvl, loadPriceByLvl,
      factoryExpPoints, loadExpPoints;
  std::vector<TROOP_TYPES> queueTroops;  // paid, in production order; the first is in production
  std::vector<TROOP_TYPES> readyTroops;  // finished, waiting in the factory
  std::vector<TROOP_TYPES> outTroops;    // in the transport
  TROOP_TYPES inprogressTroop = TROOP_TYPES::TROOP1;
  float inProgressTroopLeftTime = 0;
  bool isProduceInProgress = false;
  float inProgressMissedTime = 0;  // focus credit not yet used
  // After an order, a finished unit, a load or an unload, and after focus credit was used.
  FactoryEvent<> OnValueChange;
  // Every production step: the kind, its full time and the time left.
  FactoryEvent<TROOP_TYPES, float, float> OncurrentTroopUpdate;
  engine::DateTime dateFocusOff;  // the last focus change

  TroopFactory();
  static void Fields(engine::FieldList<TroopFactory>& f);
  static void Methods(engine::MethodList<TroopFactory>& m);

  // Without a section read (a new game, or a record without one) the capacities start at entry 0.
  void Awake() override;
  void Start() override;
  // On the phone: the seconds away become focus credit while a unit is in production.
  void OnApplicationFocus(bool hasFocus) override;

  // ---- ordering, production and the transport ----
  // Started on the factory (so closing a menu does not stop a payment).
  engine::Routine AddToQueue(TROOP_TYPES type);
  void ReadyToOutTroop(TROOP_TYPES type);  // "outFull", or the kind's name and "notManufactured"
  void OutToReadyTroop(TROOP_TYPES type);  // "factoryFull", or the same
  // Starts producing the queue's first unit (with leftTime s left, 0: its full time) unless one is
  // in production; uses up focus credit first.
  void Produce(float leftTime);
  float ProduceTimeByLvl(TROOP_TYPES type) const;
  int ProducePriceByLvl(TROOP_TYPES type) const;
  // The kind's 0-based level from its owner; 0 (logged with logId) for another kind.
  int FindLevelOfTroop(TROOP_TYPES type) const;
  int FindLevelOfTroop(TROOP_TYPES type, const char* logId) const;
  // Places one unit of the kind takes now, and at a given level.
  int UnitSize(TROOP_TYPES type) const;
  int UnitSizeAtLevel(TROOP_TYPES type, int level) const;
  // Seconds until the whole queue is done.
  float LeftTroopProduceTime() const;
  // Whether the kind's waiting and loaded units still fit once the kind gains a level.
  bool CheckAvailableSpace(TROOP_TYPES type) const;
  // Removes the units lost in the last attack ("DestroyedTroops1" .. "DestroyedDron") and zeroes
  // the keys.
  void DestroyedTroopsDuringAttack();
  void UpdateOutTroopsResourceBar();

  // Places, summed over a list; units, counted in a list.
  int InProgressTroopCount() const;
  int ReadyTroopCount() const;
  int OutTroopCount() const;
  int CurrentFactoryCount() const { return InProgressTroopCount() + ReadyTroopCount(); }
  int GetQueueCount(TROOP_TYPES type) const;
  int GetReadyCount(TROOP_TYPES type) const;
  int GetOutCount(TROOP_TYPES type) const;
  static bool IsFactoryKind(TROOP_TYPES type);
  // "TROOP1" .. "TROOP6", "DRON"; the number for another kind.
  static std::string KindName(TROOP_TYPES type);

  // ---- the section (troop_factory_section.cpp) ----
  engine::Json Serialize() const;
  void Deserialize(const engine::Json& section);
  // Kinds from a list of numbers; an element that is no 16-bit whole number is left out (logged).
  static std::vector<TROOP_TYPES> ObjectToTroopList(const engine::Json& value);

  // ---- capacity purchases (troop_factory_capacity.cpp) ----
  void ButtonFactoryCapacityClicked();
  void ButtonLoadCapacityClicked();
  void BuyFactoryCapacityWrapper(int amount, int nextFactoryCapacity, int expPoints);
  void BuyLoadCapacityWrapper(int amount, int nextLoadCapacity, int expPoints);
  engine::Routine BuyFactoryCapacity(int amount, int nextFactoryCapacity, int expPoints);
  engine::Routine BuyLoadCapacity(int amount, int nextLoadCapacity, int expPoints);
  bool CapacityPurchaseBusy() const { return capacityPurchaseBusy_; }

 private:
  // Tells the achievements of a finished Robot (TROOP1).
  void Finished(TROOP_TYPES type);
  struct KindTables {
    std::vector<int> unitSizeByLevel, priceByLevel, produceTimeByLevel;
  };
  enum class Column { UnitSize, Price, ProduceTime };
  enum class Capacity { Factory, Load };

  engine::Routine Production(float leftTime);
  // A table of the kind; nullptr for a kind outside 0 to 6 or without its owner.
  const std::vector<int>* TableOf(TROOP_TYPES type, Column column) const;
  // Its entry at the level, the nearest entry for a level outside it (logged); 0 without one.
  int EntryAt(TROOP_TYPES type, Column column, int level) const;
  int PlacesOf(const std::vector<TROOP_TYPES>& list) const;
  bool MoveFirst(std::vector<TROOP_TYPES>& from, std::vector<TROOP_TYPES>& to, TROOP_TYPES type);
  void Warn(const std::string& text, int color) const;
  void OfferCapacityStep(Capacity which);
  engine::Routine BuyCapacity(Capacity which, int amount, int nextStep, int expPoints);

  mutable std::vector<KindTables> warriorTables_;  // read from the templates on first use
  mutable bool warriorTablesRead_ = false;
  engine::Coroutine production_;  // the running production routine
  bool sectionRead_ = false;
  bool capacityPurchaseBusy_ = false;
  int troopBeingUpgradedKept_ = 0;  // "TroopBeingUpgraded" while no TroopsUpgrades is in the scene
  int capacityListener_ = 0;        // the capacity panel's buy listener, replaced at each offer
};

}  // namespace game
