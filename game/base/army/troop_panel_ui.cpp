/*
 * Lists the three labels of a load menu row as fields, under their member names.
 */
#include "game/base/army/troop_panel_ui.h"

#include "engine/object/type_registry.h"
#include "engine/ui/text.h"

namespace game {

REDOUBT_COMPONENT(TroopPanelUI)

void TroopPanelUI::Fields(engine::FieldList<TroopPanelUI>& f) {
  REDOUBT_FIELD(f, unitSize);
  REDOUBT_FIELD(f, avaiableText);
  REDOUBT_FIELD(f, readyText);
}

}  // namespace game
