/*
 * Registers the overview panel's component and its labels with the engine; it computes nothing,
 * and OverviewManager writes the texts.
 */
#include "game/battle/overview_panel_ui.h"

#include "engine/object/type_registry.h"
#include "engine/ui/text.h"

namespace game {

REDOUBT_COMPONENT(OverviewPanelUI)

void OverviewPanelUI::Fields(engine::FieldList<OverviewPanelUI>& f) {
  // This list covers every label the header declares; keep the two in step when a label is added,
  // renamed or removed.
  REDOUBT_FIELD(f, terrInvPercText);
  REDOUBT_FIELD(f, terrInvTimeText);
  REDOUBT_FIELD(f, baseInvPercText);
  REDOUBT_FIELD(f, baseInvTimeText);
  REDOUBT_FIELD(f, warr1CountText);
  REDOUBT_FIELD(f, warr2CountText);
  REDOUBT_FIELD(f, warr3CountText);
  REDOUBT_FIELD(f, warr4CountText);
  REDOUBT_FIELD(f, dronCountText);
  REDOUBT_FIELD(f, warr1LvlText);
  REDOUBT_FIELD(f, warr2LvlText);
  REDOUBT_FIELD(f, warr3LvlText);
  REDOUBT_FIELD(f, warr4LvlText);
  REDOUBT_FIELD(f, dronLvlText);
  REDOUBT_FIELD(f, strategy);
}

}  // namespace game
