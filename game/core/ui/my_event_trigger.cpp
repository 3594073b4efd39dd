/*
 * Forwards a pointer-down on its object to the touch controller with the same event data, and does
 * nothing while no controller is set.
 */
#include "game/core/ui/my_event_trigger.h"

#include "engine/object/type_registry.h"

namespace game {

void MyEventTrigger::Fields(engine::FieldList<MyEventTrigger>& f) { REDOUBT_FIELD(f, touchInputController); }

void MyEventTrigger::OnPointerDown(engine::PointerEventData& eventData) {
  if (touchInputController) touchInputController->OnEventTriggerPointerDown(eventData);
}

REDOUBT_COMPONENT(MyEventTrigger)

}  // namespace game
