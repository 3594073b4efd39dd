/*
 * Prepares the supply offer and pays out the choice. The supply timer calls RandomRew just before
 * it shows the panel; the four Get methods each pass their own kind to Book, which pays, clears
 * the offer and hands control back to the timer. The offer lives in static values shared by all
 * instances, where zero means that a value is still to be drawn.
 */
#include "game/map/random_reward.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/services/test_resets.h"
#include "engine/ui/text.h"
#include "game/core/ui/number_text.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/exp_points_manager.h"
#include "game/map/regular_supply_timer.h"

namespace game {

REDOUBT_COMPONENT(RandomReward)
REDOUBT_REGISTER_TEST_RESET(RandomReward::ResetValues);

// Static, so the offer outlives this component when its scene is loaded again. With points at zero
// or above, no drawn amount can be 0: the smallest is 3 power cells.
int RandomReward::coinInt = 0;
int RandomReward::titInt = 0;
int RandomReward::partsInt = 0;
int RandomReward::pcInt = 0;
int RandomReward::reward1 = 0;
int RandomReward::reward2 = 0;

namespace {

void SetText(const engine::Ref<engine::Text>& text, int amount) {
  if (text) text->text = N0(amount);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void RandomReward::Fields(engine::FieldList<RandomReward>& f) {
  REDOUBT_FIELD(f, expPointsManager);
  REDOUBT_FIELD(f, resourcesScript);
  REDOUBT_FIELD(f, regularSupplyTimer);
  REDOUBT_FIELD(f, coinHolder);
  REDOUBT_FIELD(f, titHolder);
  REDOUBT_FIELD(f, partsHolder);
  REDOUBT_FIELD(f, pcHolder);
  REDOUBT_FIELD(f, coinText);
  REDOUBT_FIELD(f, titaniumText);
  REDOUBT_FIELD(f, partsText);
  REDOUBT_FIELD(f, fuelCellText);
}

void RandomReward::Methods(engine::MethodList<RandomReward>& m) {
  REDOUBT_METHOD(m, RandomRew);
  REDOUBT_METHOD(m, GetCoinReward);
  REDOUBT_METHOD(m, GetTitReward);
  REDOUBT_METHOD(m, GetPartsReward);
  REDOUBT_METHOD(m, GetPcReward);
}

void RandomReward::RandomRew() {
  const int e = expPointsManager ? expPointsManager->expPoints : 0;
  // With 2500 points this gives 13000 coins, 5400 titanium, 7 parts and 5 power cells. Points
  // earned later do not change an amount already drawn.
  if (coinInt == 0) coinInt = 5 * e + 500;
  if (titInt == 0) titInt = 2 * e + 400;
  if (partsInt == 0) partsInt = e / 1000 + 5;
  if (pcInt == 0) pcInt = e / 1000 + 3;
  SetText(coinText, coinInt);
  SetText(titaniumText, titInt);
  SetText(partsText, partsInt);
  SetText(fuelCellText, pcInt);
  // All four go dark first, so a holder lit for an earlier offer cannot stay beside the new pair.
  for (const auto* holder : {&coinHolder, &titHolder, &partsHolder, &pcHolder}) SetActive(*holder, false);
  if (reward1 == 0) reward1 = engine::Random::Range(1, 5);
  // The second kind is redrawn until it differs: 3 followed by 3 draws again. Equal kinds would
  // leave the player a single holder to choose from.
  if (reward2 == 0) reward2 = engine::Random::Range(1, 5);
  while (reward2 == reward1) reward2 = engine::Random::Range(1, 5);
  for (int kind : {reward1, reward2}) {
    switch (kind) {
      case kTitanium: SetActive(titHolder, true); break;
      case kCoins: SetActive(coinHolder, true); break;
      case kParts: SetActive(partsHolder, true); break;
      case kPowerCells: SetActive(pcHolder, true); break;
      default: break;
    }
  }
}

void RandomReward::GetCoinReward() { Book(kCoins); }
void RandomReward::GetTitReward() { Book(kTitanium); }
void RandomReward::GetPartsReward() { Book(kParts); }
void RandomReward::GetPcReward() { Book(kPowerCells); }

void RandomReward::Book(int kind) {
  // A second tap, or a kind not on offer, finds nothing to book.
  if (reward1 == 0 || (kind != reward1 && kind != reward2)) {
    engine::LogWarning("The supply choice " + std::to_string(kind) + " is not on offer; nothing is booked.");
    return;
  }
  if (ResourcesScript* wallet = resourcesScript.get()) {
    switch (kind) {
      // The amounts go by position: coins, power cells, titanium, parts. All are whole numbers, so
      // a swapped pair would compile and credit the wrong resource.
      case kCoins: wallet->Add(coinInt, 0, 0, 0, false); break;
      case kTitanium: wallet->Add(0, 0, titInt, 0, false); break;
      case kParts: wallet->Add(0, 0, 0, partsInt, false); break;
      case kPowerCells: wallet->Add(0, pcInt, 0, 0, false); break;
      default: break;
    }
  }
  // Must follow the payment, which reads these amounts; clearing them first would book 0.
  ResetValues();
  if (RegularSupplyTimer* supply = regularSupplyTimer.get()) {
    if (supply->regularSupplyPanel) supply->regularSupplyPanel->SetActive(false);
    // Moves the deadline ahead, so the timer's next Update takes the supply button away again.
    supply->SetLastRewardTime();
  }
}

void RandomReward::ResetValues() {
  coinInt = titInt = partsInt = pcInt = 0;
  reward1 = reward2 = 0;
}

}  // namespace game
