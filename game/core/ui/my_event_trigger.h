#pragma once
// Hands a button's pointer-down over to the touch camera, so a press on a placement menu's tower
// button still reaches the camera. Whoever creates the button sets the controller (the one on the
// object tagged "MainCamera").
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/platform/touch_camera.h"
#include "engine/ui/pointer_events.h"

namespace game {

class MyEventTrigger : public engine::Component, public engine::PointerDownHandler {
 public:
  engine::Ref<engine::TouchInputController> touchInputController;

  static void Fields(engine::FieldList<MyEventTrigger>& f);

  void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace game
