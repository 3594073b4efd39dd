/*
 * Hands the upgrade panel's references to the engine's field list, then on request switches eight
 * rows and swaps the price picture. Both happen in one call, so a kind's rows and its currency
 * picture change together. Texts, buttons and mainPanel are left alone, which means values from
 * the previous kind stay in place until the owner overwrites them.
 */
#include "game/base/panels/upgrade_panel_ui.h"

#include <utility>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

REDOUBT_COMPONENT(UpgradePanelUI)

void UpgradePanelUI::Fields(engine::FieldList<UpgradePanelUI>& f) {
  REDOUBT_FIELD(f, mainPanel);
  REDOUBT_FIELD(f, title);
  REDOUBT_FIELD(f, image);
  REDOUBT_FIELD(f, upgPriceImg);
  // These two hold sprite names, not widgets; PrepareUpgradePanel copies one of them into
  // upgPriceImg.
  REDOUBT_FIELD(f, upgTitImg);
  REDOUBT_FIELD(f, upgCoinImg);
  REDOUBT_FIELD(f, healthHolder);
  REDOUBT_FIELD(f, damageHolder);
  REDOUBT_FIELD(f, interestRateHolder);
  REDOUBT_FIELD(f, producePriceHolder);
  REDOUBT_FIELD(f, titHoldsMaxHolder);
  REDOUBT_FIELD(f, produceTimeHolder);
  REDOUBT_FIELD(f, storageCapacHolder);
  REDOUBT_FIELD(f, expHolder);
  REDOUBT_FIELD(f, currentHealthText);
  REDOUBT_FIELD(f, futureHealthText);
  REDOUBT_FIELD(f, currentDamageText);
  REDOUBT_FIELD(f, futureDamageText);
  REDOUBT_FIELD(f, currentInterestRateText);
  REDOUBT_FIELD(f, futureInterestRateText);
  REDOUBT_FIELD(f, producePriceText);
  REDOUBT_FIELD(f, futureProducePriceText);
  REDOUBT_FIELD(f, currentTitHoldsMaxText);
  REDOUBT_FIELD(f, futureTitHoldsMaxText);
  REDOUBT_FIELD(f, produceTimeText);
  REDOUBT_FIELD(f, futureProduceTimeText);
  REDOUBT_FIELD(f, storageCapacText);
  REDOUBT_FIELD(f, futureStorageCapacText);
  REDOUBT_FIELD(f, expPointsText);
  REDOUBT_FIELD(f, startUpgradeBtn);
  REDOUBT_FIELD(f, instantUpgButton);
  REDOUBT_FIELD(f, upgradePriceText);
  REDOUBT_FIELD(f, upgradeTimeText);
  REDOUBT_FIELD(f, instantUpgPriceText);
}

void UpgradePanelUI::PrepareUpgradePanel(bool health, bool damage, bool interestRate, bool producePrice,
                                         bool titHoldsMax, bool produceTime, bool storageCapac, bool exp, bool titImg) {
  // Order matters only within a pair: each flag must sit beside its own holder, since the compiler
  // can't tell one bool from another. A new row needs a parameter, a pair here and a holder in
  // Fields.
  const std::pair<engine::Ref<engine::GameObject>*, bool> rows[] = {{&healthHolder, health},
                                                                    {&damageHolder, damage},
                                                                    {&interestRateHolder, interestRate},
                                                                    {&producePriceHolder, producePrice},
                                                                    {&titHoldsMaxHolder, titHoldsMax},
                                                                    {&produceTimeHolder, produceTime},
                                                                    {&storageCapacHolder, storageCapac},
                                                                    {&expHolder, exp}};
  // Each holder that is set gets its flag, true or false, so the result doesn't depend on what the
  // panel showed before.
  for (const auto& [holder, shown] : rows)
    if (*holder) (*holder)->SetActive(shown);
  // Written on each call, so a coin upgrade opened after a titanium one gets the coin picture
  // back. titImg is independent of the row flags.
  if (upgPriceImg) upgPriceImg->sprite = titImg ? upgTitImg : upgCoinImg;
}

}  // namespace game
