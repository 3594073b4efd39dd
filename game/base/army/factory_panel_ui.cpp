/*
 * Names the widget references of one factory menu row for the field registry, so that each can be
 * filled by its member name; nothing here updates them.
 */
#include "game/base/army/factory_panel_ui.h"

#include "engine/object/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

REDOUBT_COMPONENT(FactoryPanelUI)

void FactoryPanelUI::Fields(engine::FieldList<FactoryPanelUI>& f) {
  REDOUBT_FIELD(f, unitSize);
  REDOUBT_FIELD(f, price);
  REDOUBT_FIELD(f, time);
  REDOUBT_FIELD(f, ready);
  REDOUBT_FIELD(f, queue);
  REDOUBT_FIELD(f, produceBtn);
  REDOUBT_FIELD(f, sliderTime);
  REDOUBT_FIELD(f, sliderFillImg);
}

}  // namespace game
