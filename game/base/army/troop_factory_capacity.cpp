// The troop factory's capacity purchases: the two capacity buttons offer the next step in the
// capacity panel, and its buy button pays for it.
#include <string>

#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/base/army/factory_capac_increase_ui.h"
#include "game/base/army/troop_factory.h"
#include "game/base/army/troop_factory_script.h"
#include "game/base/army/troop_script.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/number_text.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/exp_points_manager.h"

namespace game {

namespace {

constexpr int kGreen = 0, kRed = 1;

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// The step after `capacity`: the one after its entry, or for a capacity that is not in the table,
// the first step above it. -1 when there is none.
int NextStep(const std::vector<int>& capacities, int capacity) {
  for (size_t i = 0; i < capacities.size(); ++i)
    if (capacities[i] == capacity) return i + 1 < capacities.size() ? int(i + 1) : -1;
  for (size_t i = 0; i < capacities.size(); ++i)
    if (capacities[i] > capacity) return int(i);
  return -1;
}

}  // namespace

void TroopFactory::ButtonFactoryCapacityClicked() { OfferCapacityStep(Capacity::Factory); }

void TroopFactory::ButtonLoadCapacityClicked() { OfferCapacityStep(Capacity::Load); }

void TroopFactory::OfferCapacityStep(Capacity which) {
  const bool factory = which == Capacity::Factory;
  if (factory && maxFactoryCapacity == 20) {
    engine::Log("Wrong factory Cap, Correcting...");
    maxFactoryCapacity = 30;
  }
  const std::vector<int>& capacities = factory ? troopFactoryCapacityByLvl : loadCapacityByLvl;
  const std::vector<int>& prices = factory ? troopFactoryPriceByLvl : loadPriceByLvl;
  const std::vector<int>& experience = factory ? factoryExpPoints : loadExpPoints;
  const int current = factory ? maxFactoryCapacity : maxLoadCapacity;
  const int next = NextStep(capacities, current);
  // A step without a price is not for sale.
  if (next < 0 || size_t(next) >= prices.size()) {
    Warn(LanguageManager::getString(factory ? "factoryCanNotExtend" : "preparationCanNotExtend"), kRed);
    return;
  }
  FactoryCapacIncreaseUI* ui = faCapacIncUI.get();
  if (!ui) return;
  const int price = prices[size_t(next)];
  const int points = size_t(next) < experience.size() ? experience[size_t(next)] : 0;
  SetText(ui->title, LanguageManager::getString("buyCapacTit"));
  SetText(ui->desc, LanguageManager::getString("buyCapacity1") + "\n" + LanguageManager::getString("buyCapacity2") +
                        std::to_string(current) + LanguageManager::getString("buyCapacity3") +
                        std::to_string(capacities[size_t(next)]) + "?");
  SetText(ui->value, N0(price));
  SetText(ui->btnText, LanguageManager::getString("increaseCapacBtn"));
  if (ui->btn) {
    // Only the listener of the last offer goes; the scene's own calls (closing the panel) stay.
    ui->btn->onClick.RemoveListener(capacityListener_);
    engine::Ref<TroopFactory> self(this);
    capacityListener_ = ui->btn->onClick.AddListener([self, factory, price, next, points] {
      if (!self) return;
      if (factory)
        self->BuyFactoryCapacityWrapper(price, next, points);
      else
        self->BuyLoadCapacityWrapper(price, next, points);
    });
  }
  if (ui->mainPanel) ui->mainPanel->SetActive(true);
}

void TroopFactory::BuyFactoryCapacityWrapper(int amount, int nextFactoryCapacity, int expPoints) {
  StartCoroutine(BuyFactoryCapacity(amount, nextFactoryCapacity, expPoints));
}

void TroopFactory::BuyLoadCapacityWrapper(int amount, int nextLoadCapacity, int expPoints) {
  StartCoroutine(BuyLoadCapacity(amount, nextLoadCapacity, expPoints));
}

engine::Routine TroopFactory::BuyFactoryCapacity(int amount, int nextFactoryCapacity, int expPoints) {
  return BuyCapacity(Capacity::Factory, amount, nextFactoryCapacity, expPoints);
}

engine::Routine TroopFactory::BuyLoadCapacity(int amount, int nextLoadCapacity, int expPoints) {
  return BuyCapacity(Capacity::Load, amount, nextLoadCapacity, expPoints);
}

engine::Routine TroopFactory::BuyCapacity(Capacity which, int amount, int nextStep, int expPoints) {
  const bool factory = which == Capacity::Factory;
  const std::vector<int>& capacities = factory ? troopFactoryCapacityByLvl : loadCapacityByLvl;
  int& capacity = factory ? maxFactoryCapacity : maxLoadCapacity;
  // One purchase at a time, and never a step the capacity has already reached: a second press of
  // the same offer pays nothing.
  if (capacityPurchaseBusy_ || nextStep < 0 || size_t(nextStep) >= capacities.size() ||
      capacities[size_t(nextStep)] <= capacity || !resourcesScript)
    co_return;
  capacityPurchaseBusy_ = true;
  engine::Ref<ResourcesScript> wallet = resourcesScript;
  co_await wallet->Check(-amount, 0, 0, 0);
  capacityPurchaseBusy_ = false;
  if (!wallet || !wallet->enoughCoins) co_return;
  capacity = std::max(capacity, capacities[size_t(nextStep)]);
  if (factory && troopFactoryScript) troopFactoryScript->SetUpValues();
  if (!factory && troopScript) troopScript->OnValueChange();
  if (expPointsManager) expPointsManager->UpdateExpPoints(expPoints);
  Warn(LanguageManager::getString("capacityBought"), kGreen);
}

}  // namespace game
