#pragma once
// The on-screen joystick: a round pad (the object's rect, which needs a graphic that takes
// raycasts) with a knob (`handle`) that follows the finger. Its two axes, Horizontal() and
// Vertical(), run from -1 to 1: the finger's offset from the pad's centre over the pad's radius,
// shortened to length 1 beyond the rim; both are 0 while the pad is not held. A press sets the
// axes and runs onPointerDown, each drag move sets them and runs onDrag, the release returns them
// and the knob to the centre and runs onPointerUp. The desktop game's mouse and the headless
// runner's drags reach it through the event system like a finger.
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class Joystick : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
 public:
  Ref<RectTransform> handle;  // the knob; moves up to handleRange x the radius from the centre
  float handleRange = 1;
  UiEvent<> onPointerDown, onPointerUp, onDrag;

  static void Fields(FieldList<Joystick>& f);

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnDisable() override;

 private:
  void SetFromPointer(Vector2 screenPoint);
  void PlaceHandle();
  Vector2 input_;
};

}  // namespace engine
