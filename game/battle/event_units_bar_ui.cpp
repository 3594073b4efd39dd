/*
 * Registers the units bar as a component and exposes its panels and texts as named fields; it
 * holds references only and does no counting itself.
 */
#include "game/battle/event_units_bar_ui.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/text.h"

namespace game {

REDOUBT_COMPONENT(EventUnitsBarUI)

void EventUnitsBarUI::Fields(engine::FieldList<EventUnitsBarUI>& f) {
  REDOUBT_FIELD(f, mainPanel);
  REDOUBT_FIELD(f, unitHolder);
  REDOUBT_FIELD(f, descText);
  REDOUBT_FIELD(f, troop1Val);
  REDOUBT_FIELD(f, troop2Val);
  REDOUBT_FIELD(f, troop3Val);
  REDOUBT_FIELD(f, troop4Val);
  REDOUBT_FIELD(f, troop5Val);
}

}  // namespace game
