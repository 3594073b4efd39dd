/*
 * Hands the panel's widget references to the engine's field list and switches its value rows on or
 * off. The switching touches the ten holder objects and nothing else: texts keep what was last
 * written to them, and mainPanel, the level line and the arrows stay as they were. A caller
 * therefore still has to fill the panel and open it.
 */
#include "game/base/panels/info_panel_ui.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

REDOUBT_COMPONENT(InfoPanelUI)

void InfoPanelUI::Fields(engine::FieldList<InfoPanelUI>& f) {
  REDOUBT_FIELD(f, mainPanel);
  REDOUBT_FIELD(f, title);
  REDOUBT_FIELD(f, description);
  REDOUBT_FIELD(f, image);
  REDOUBT_FIELD(f, healthHolder);
  REDOUBT_FIELD(f, damageHolder);
  REDOUBT_FIELD(f, interestRateHolder);
  REDOUBT_FIELD(f, shotIntervalHolder);
  REDOUBT_FIELD(f, dpsHolder);
  REDOUBT_FIELD(f, producePriceHolder);
  REDOUBT_FIELD(f, titHoldsMaxHolder);
  REDOUBT_FIELD(f, produceTimeHolder);
  REDOUBT_FIELD(f, coinsPerHourHolder);
  REDOUBT_FIELD(f, storageCapacHolder);
  REDOUBT_FIELD(f, healthText);
  REDOUBT_FIELD(f, damageText);
  // The boost texts have no holder or flag of their own, so PrepareInfoPanel never switches them
  // by name.
  REDOUBT_FIELD(f, damageBoostText);
  REDOUBT_FIELD(f, shotIntervalText);
  REDOUBT_FIELD(f, dpsText);
  REDOUBT_FIELD(f, dpsBoostText);
  REDOUBT_FIELD(f, producePriceText);
  REDOUBT_FIELD(f, titHoldsMaxText);
  REDOUBT_FIELD(f, produceTimeText);
  REDOUBT_FIELD(f, coinsPerHourText);
  REDOUBT_FIELD(f, storageCapacText);
  REDOUBT_FIELD(f, interestRateText);
  REDOUBT_FIELD(f, level);
  REDOUBT_FIELD(f, scrollLeftBtn);
  REDOUBT_FIELD(f, scrollRightBtn);
}

void InfoPanelUI::PrepareInfoPanel(bool health, bool damage, bool interestRate, bool shotInterval, bool dps,
                                   bool producePrice, bool titHoldsMax, bool produceTime, bool coinsPerHour,
                                   bool storageCapac) {
  // The parameters are all bool, so a swapped pair here, or swapped arguments at a call, still
  // compiles and shows the wrong row. The table points at the members themselves, so no reference
  // is copied.
  const std::pair<engine::Ref<engine::GameObject>*, bool> rows[] = {{&healthHolder, health},
                                                                    {&damageHolder, damage},
                                                                    {&interestRateHolder, interestRate},
                                                                    {&shotIntervalHolder, shotInterval},
                                                                    {&dpsHolder, dps},
                                                                    {&producePriceHolder, producePrice},
                                                                    {&titHoldsMaxHolder, titHoldsMax},
                                                                    {&produceTimeHolder, produceTime},
                                                                    {&coinsPerHourHolder, coinsPerHour},
                                                                    {&storageCapacHolder, storageCapac}};
  // Rows that are off get SetActive(false) too, which clears what an earlier kind left on. A
  // holder that isn't set is skipped.
  for (const auto& [holder, shown] : rows)
    if (*holder) (*holder)->SetActive(shown);
}

}  // namespace game
