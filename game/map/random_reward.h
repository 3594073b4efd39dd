#pragma once
// The supply panel's offer: two different resources out of four (1 titanium, 2 coins, 3 parts,
// 4 power cells), drawn at random, with amounts that grow with the experience points e:
// 5e + 500 coins, 2e + 400 titanium, e / 1000 + 5 parts, e / 1000 + 3 power cells (whole-number
// division). The offer is drawn once and kept for the whole run (not saved) until a choice is
// booked, so opening the panel again shows the same one.
//
// A choice books its amount into the wallet (coins and titanium cut at capacity) only when its kind
// is on offer, then clears the offer, hides the supply panel and starts the next wait, so a choice
// books once.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ExpPointsManager;
class RegularSupplyTimer;
class ResourcesScript;

class RandomReward : public engine::Component {
 public:
  static constexpr int kTitanium = 1, kCoins = 2, kParts = 3, kPowerCells = 4;

  engine::Ref<ExpPointsManager> expPointsManager;
  engine::Ref<ResourcesScript> resourcesScript;
  engine::Ref<RegularSupplyTimer> regularSupplyTimer;  // the wait a choice restarts
  engine::Ref<engine::GameObject> coinHolder, titHolder, partsHolder, pcHolder;
  engine::Ref<engine::Text> coinText, titaniumText, partsText, fuelCellText;

  static int coinInt, titInt, partsInt, pcInt;  // 0: not yet drawn
  static int reward1, reward2;                  // 0: not yet drawn

  static void Fields(engine::FieldList<RandomReward>& f);
  static void Methods(engine::MethodList<RandomReward>& m);

  void RandomRew();
  void GetCoinReward();
  void GetTitReward();
  void GetPartsReward();
  void GetPcReward();
  static void ResetValues();

 private:
  void Book(int kind);
};

}  // namespace game
