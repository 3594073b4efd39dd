#pragma once
// The touch camera's input side, as far as UI buttons talk to it. A press that begins on a UI
// control normally never reaches the camera; controls that should still let the player pan or pick
// from them (the tower buttons of the placement menus) hand their pointer-down over here.
//
// This is a small stand-in: it keeps the handed-over presses for the camera to act on. The pan,
// pinch, picking and focus behaviour of the full touch camera belong beside it in this file.
#include "engine/object/component.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class TouchInputController : public Component {
 public:
  // A UI control's pointer-down, handed over so the camera sees the press as its own.
  void OnEventTriggerPointerDown(PointerEventData& eventData);

  // How many presses were handed over, and the latest one.
  int eventTriggerPointerDowns() const { return eventTriggerPointerDowns_; }
  const PointerEventData& lastEventTriggerPointerDown() const { return lastEventTriggerPointerDown_; }

 private:
  int eventTriggerPointerDowns_ = 0;
  PointerEventData lastEventTriggerPointerDown_;
};

}  // namespace engine
