#include "engine/platform/touch_camera.h"

#include "engine/object/type_registry.h"

namespace engine {

void TouchInputController::OnEventTriggerPointerDown(PointerEventData& eventData) {
  ++eventTriggerPointerDowns_;
  lastEventTriggerPointerDown_ = eventData;
}

REDOUBT_COMPONENT(TouchInputController)

}  // namespace engine
