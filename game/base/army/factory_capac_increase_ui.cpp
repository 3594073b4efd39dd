/*
 * Names the capacity panel's widget references for the field registry, so that each can be filled
 * by its member name; no other logic lives here.
 */
#include "game/base/army/factory_capac_increase_ui.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

REDOUBT_COMPONENT(FactoryCapacIncreaseUI)

void FactoryCapacIncreaseUI::Fields(engine::FieldList<FactoryCapacIncreaseUI>& f) {
  REDOUBT_FIELD(f, mainPanel);
  REDOUBT_FIELD(f, title);
  REDOUBT_FIELD(f, desc);
  REDOUBT_FIELD(f, value);
  REDOUBT_FIELD(f, btnText);
  REDOUBT_FIELD(f, btn);
}

}  // namespace game
