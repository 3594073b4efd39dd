#pragma once
// The wallet of the home scene: the player's coins, power cells (held in `diamonds`), titanium and
// parts, shown in the resource bar. It is the only way other parts change them:
//
// - Add books a change at once. Gains of coins and titanium are cut at the storage capacity unless
//   overflow is allowed; a change that would take coins, titanium or parts below 0 is refused
//   (logged); a power-cell change that would go below 0 refuses the whole call with the red notice
//   "noPowercells" and enoughDiamonds false.
// - Check is the routine that pays a price given as negative amounts, one resource after another.
//   A shortfall of coins, titanium or parts opens dialog 5 (coins) or 2 (titanium, parts), which
//   offers the missing amount for power cells: one per 1,000 coins, per 500 titanium or per 2 parts,
//   rounded up, spending the whole stock of that resource. The caller runs it to its end and reads
//   enoughCoins, enoughDiamonds, enoughTitanium and enoughParts; each resource is settled on its
//   own, so a refused part never undoes a part already paid.
//
// The coin, power-cell and titanium counters count up or down to a change over up to 2 s, one
// change after another, and wait while that resource's collect particles are still flying to the
// bar (waitForCoins and the like, set by whoever sends particles, cleared by the pieces as they
// come within 5 of their counter), 3 s at most: then the flag is dropped and the counter moves.
//
// The record's "Resources" section: {"Coins", "Diamonds", "Titanium", "Parts", "ColonyCoins",
// "ColonyTit", "ColonyExpPoints"}, in this order. Coins, power cells and the colonies' coins are
// required (a record without them is logged and they keep their values); a record without titanium
// or parts gives the start-up amounts of SaveLoadManager. The three colony values are carried for
// the colony income, read back as whole numbers.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"
#include "game/core/home/carried_value.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ModalDialogUI;
class SaveLoadManager;
class TeleportManager;
class TitaniumMineScript;
class WarningText;

class ResourcesScript : public engine::Component {
 public:
  // ---- scene data ----
  engine::Ref<WarningText> warningText;
  engine::Ref<ModalDialogUI> modalDialog;
  engine::Ref<SaveLoadManager> saveLoadManager;  // the start-up amounts
  engine::Ref<TeleportManager> teleportManager;  // the producers' capacity tables
  engine::Ref<TitaniumMineScript> titaniumMineScript;
  engine::Ref<engine::Text> coinText, diamondText, titaniumText;
  std::vector<engine::Ref<engine::Text>> partsText;  // every place that shows the parts
  std::string normalColor = "#01FFFF";               // the coin and titanium counters below capacity
  std::string redColor = "#EC1854";                  // and at capacity

  // ---- the wallet ----
  int coins = 0, diamonds = 0, titanium = 0, parts = 0;  // never below 0
  bool enoughCoins = false, enoughDiamonds = false, enoughTitanium = false, enoughParts = false;
  bool buttonPressed = false, canceled = false;  // the shortfall dialog's answer
  // The producers' building objects as found in the tower pool when the section was last read;
  // none while the player has not built them.
  engine::Ref<engine::GameObject> teleport, titaniumMine;
  float coinDuration = 0, pcDuration = 0, titDuration = 0;  // of the running counter animations
  bool coinAnimRunning = false, pcAnimRunning = false, titAnimRunning = false;
  // Collect particles of that resource are flying to the bar; its counter waits for them.
  static bool waitForCoins, waitForPC, waitForTit;

  // The colonies' stored coins and titanium and their experience mark, carried for the colony
  // income (see CarriedValue).
  CarriedValue<float> colonyCoins, colonyTit, colonyExpPoints;

  // ---- what the wallet asks of parts of the game above it ----
  // While unbound the wallet goes on as if that part had nothing to say.
  // Bound by the tower pool's side of SaveLoadManager when the home scene is created, before the
  // record is read, so the record's section and the rewards booked while it is read already count
  // the buildings that stand:
  // The storage buildings' share of a capacity, their levels raised by levelIncrement where they
  // are below their maximum level. Unbound: no storage building stands.
  std::function<int(int levelIncrement)> goldStocksCapacity, titaniumStocksCapacity;
  // The level of a building object. Unbound: level 0.
  std::function<int(engine::GameObject* building)> buildingLevel;
  // The tower pool's building object of a kind (a TOWER_TYPES value). Unbound: none.
  std::function<engine::GameObject*(int towerType)> poolBuildingOfKind;
  // Bound by Upgrades:
  // The highest level of a storage building kind (a TOWER_TYPES value). Unbound: none, a stock's
  // level is always raised by levelIncrement.
  std::function<int(int towerType)> storageMaxLevel;
  // Refreshes the buildings' possible-upgrade marks. Unbound: there are none.
  std::function<void()> checkPossibleUpgrade;

  static void Fields(engine::FieldList<ResourcesScript>& f);
  static void Methods(engine::MethodList<ResourcesScript>& m);

  void Add(int coinsGained, int diamondsGained, int titaniumGained, int partsGained, bool canOverflow);
  // The administrator's grant: 20,000 coins, 100 power cells, 10,000 titanium and 100 parts,
  // booked even above the storage capacities.
  void AddFreeResourcesForAdmin();
  engine::Routine Check(int coinsGained, int diamondsGaind, int titaniumGained, int partsGained);

  // capacity 0: the whole capacity, 1: the storage buildings' share, 2: the producer's share. Any
  // other value logs a warning and gives 0. levelIncrement shows the capacity a building would
  // give after its next upgrade.
  int ReturnCoinsCapacity(int capacity, int levelIncrement) const;
  int ReturnTitaniumCapacity(int capacity, int levelIncrement) const;
  // Redraws the counters, the coin and titanium counters red at capacity.
  void UpdateResorces();
  // At or above the titanium capacity: titanium is cut to it and the answer is true.
  bool TitaniumFullCapacity();
  // Green notices with a capacity and its two shares (bound to the bar's buttons).
  void ShowCoinCapacity();
  void ShowTitaniumCapacity();
  // The shortfall dialog's buy and cancel, for buttons bound in scene data.
  void BuyButtonPressed();
  void Reset();

  engine::Json Serialize() const;
  void Deserialize(const engine::Json& section);

  static void ResetForTests();

 private:
  enum class Counter { Coins, PowerCells, Titanium };
  // One resource's step of Check that went short: the dialog, its answer, and the purchase.
  engine::Routine Shortfall(int dialogId, const std::string& titleKey, const std::string& amountKey, int missing,
                            int powerCellPrice, std::function<void()> buy);
  // Starts the counter's animation of a change once the one before it and its particles are done.
  void Animate(Counter counter, int change);
  engine::Routine AnimateWhenFree(Counter counter, int change);
  engine::Routine RunCounter(Counter counter, int change);
  int ProducerShare(const engine::Ref<engine::GameObject>& building, const std::vector<int>* table, int levelIncrement,
                    const char* logId) const;
  void RefreshUpgradeMarks() const;
};

}  // namespace game
