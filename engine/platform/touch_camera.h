#pragma once
// The touch camera, on the main camera's object. Three parts, each a component:
//
// - MobileTouchCamera, the camera itself. One finger (or the mouse) that is pressed on empty
//   ground and moved past the drag threshold pans the camera, so the ground point under the
//   finger stays under it; two fingers pinch to zoom; the mouse wheel zooms. A press that begins
//   over a UI raycast target never pans, wherever the finger goes afterwards. Zooming moves the
//   camera along its view, with its height kept between camZoomMin and camZoomMax; its x and z
//   always stay within boundaryMin .. boundaryMax. Switched off, it takes no input and ends a drag
//   under way; that is how the game locks the camera.
// - FocusCameraOnItem flies the camera, keeping its height and view, until it looks at an object
//   or a point, over transitionDuration seconds of real time; isTransitionInProgress is true
//   meanwhile, and the camera takes no touch input.
// - TouchInputController is where UI controls that should still let the player pan or pick from
//   them (the tower buttons of the placement menus) hand their pointer-down over, and where the
//   camera reports its drags: OnDragStart when a drag (a pan or a move of the picked object)
//   begins, OnDragStop when it ends, however it ends.
// With a MobilePickingController beside it (touch_picking.h), a press released before the drag
// threshold, not begun over the UI, is a tap handed to the picking; a drag that begins on the
// picked, movable object moves the object instead of panning. Losing the application's focus ends
// a press or a drag under way.
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Camera;

class MobileTouchCamera : public Component {
 public:
  Vector2 boundaryMin{-60, -60};  // the camera's x and z
  Vector2 boundaryMax{60, 60};
  float camZoomMin = 12;    // the camera's lowest height
  float camZoomMax = 60;    // and highest
  float wheelZoomStep = 3;  // units along the view per wheel step
  float groundLevel = 0;    // the height of the plane a drag pans over

  static void Fields(FieldList<MobileTouchCamera>& f);

  // A drag is panning the camera or moving the picked object.
  bool isDragging() const { return dragging_; }
  // Moves the camera by the offset in x and z, within the bounds.
  void Pan(Vector3 offset);
  // Moves the camera along its view by `distance` (forward when positive), within the zoom limits.
  void Zoom(float distance);
  // Keeps the camera within the bounds and the zoom limits.
  void ClampToBounds();

  void Update() override;
  void OnDisable() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  // Where the screen point's ray meets the ground plane, from the camera as it stands now.
  bool GroundPoint(Vector2 screen, Vector3& out) const;
  void UpdateOneFinger();
  void UpdatePinch();
  // Forgets a press, drag or pinch under way; a drag that ends reports OnDragStop.
  void EndGesture();
  float LongTapSeconds() const;

  bool pressed_ = false;  // a press that may become a drag is held
  bool dragging_ = false;
  bool pressOnUi_ = false;     // the press began over the UI
  bool movingObject_ = false;  // the drag moves the picked object
  float pressTime_ = 0;        // real time of the press
  Vector2 pressScreen_;
  Vector3 grabbedGround_;     // the ground point that stays under the finger
  float pinchDistance_ = -1;  // pixels between two fingers; -1 while not pinching
};

class FocusCameraOnItem : public Component {
 public:
  float transitionDuration = 0.5f;  // seconds of real time
  bool isTransitionInProgress = false;

  static void Fields(FieldList<FocusCameraOnItem>& f);

  // Starts a flight until the camera looks at the object's position (nothing for none).
  void FocusCameraOnTransform(GameObject* target);
  void FocusCameraOnPoint(Vector3 point);

  void Update() override;

 private:
  Vector3 from_, to_;
  float elapsed_ = 0;
};

class TouchInputController : public Component {
 public:
  UiEvent<> OnDragStart, OnDragStop;
  // The current press lies on a locked area of the screen: the camera treats it as a press on the
  // UI. Cleared when the press ends.
  bool isInputOnLockedArea = false;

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
