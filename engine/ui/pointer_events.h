#pragma once
// Pointer events sent by the event system. A component receives one kind of event by also
// deriving from its handler interface:
//
//   class MyEventTrigger : public engine::Component, public engine::PointerDownHandler {
//     void OnPointerDown(engine::PointerEventData& e) override;
//   };
//
// An event goes to the object under the pointer, or, when it has no enabled handler for that
// kind, to the nearest parent that has one (so a press on a button's label reaches the button).
#include "engine/math/vector.h"
#include "engine/object/object.h"

namespace engine {

class GameObject;

struct PointerEventData {
  // -1 is the mouse; fingers use their finger id; -2 is a click made by a script.
  int pointerId = -1;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 delta;          // movement since the last frame
  Vector2 pressPosition;  // where the press began
  Ref<GameObject> hit;    // the raycast target under the pointer
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;  // the object that took the press
  Ref<GameObject> pointerDrag;   // the object that takes a drag
  bool dragging = false;
  bool eligibleForClick = false;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};

// Released over the object that took the press, with no drag in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};

// The object that takes drags is found at the press; once the pointer has moved past the drag
// threshold it gets OnBeginDrag, OnDrag for each move, and OnEndDrag at the release.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
