/*
 * Turns touches and wheel steps into camera movement, and passes taps and object drags to the
 * picking component on the same object. Each Update settles on one mode: no input during a focus
 * flight, a pinch with two or more fingers, or a single press that may become a tap, a pan or an
 * object move. Changes of mode go through EndGesture, which resets the shared gesture state and
 * reports the end of a drag. Pan and Zoom finish in ClampToBounds, while a focus flight limits its
 * goal before it starts.
 */
#include "engine/platform/touch_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/plane.h"
#include "engine/platform/touch_picking.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"

namespace engine {

REDOUBT_COMPONENT(MobileTouchCamera)
REDOUBT_COMPONENT(FocusCameraOnItem)
REDOUBT_COMPONENT(TouchInputController)

namespace {

// Spreading two fingers by 100 pixels asks for a zoom of 5 units forward.
constexpr float kPinchUnitsPerPixel = 0.05f;

// The point on the ground at which a camera at `position`, looking along `forward`, looks; the
// camera's own spot on the ground when it does not look down.
Vector3 LookedAtGround(Vector3 position, Vector3 forward, float groundLevel) {
  // A level or rising view is sorted out here, which also keeps the division below away from zero.
  if (forward.y >= -1e-4f) return {position.x, groundLevel, position.z};
  // From height 20 over ground 0 with forward.y at -0.5, this is 40 units along the view.
  const float along = (groundLevel - position.y) / forward.y;
  return position + forward * along;
}

}  // namespace

// ---- MobileTouchCamera ----

void MobileTouchCamera::Fields(FieldList<MobileTouchCamera>& f) {
  REDOUBT_FIELD(f, boundaryMin);
  REDOUBT_FIELD(f, boundaryMax);
  REDOUBT_FIELD(f, camZoomMin);
  REDOUBT_FIELD(f, camZoomMax);
  REDOUBT_FIELD(f, wheelZoomStep);
  REDOUBT_FIELD(f, groundLevel);
}

void MobileTouchCamera::Pan(Vector3 offset) {
  Vector3 p = transform()->position();
  transform()->SetPosition({p.x + offset.x, p.y, p.z + offset.z});
  ClampToBounds();
}

void MobileTouchCamera::Zoom(float distance) {
  const Vector3 p = transform()->position();
  const Vector3 forward = transform()->forward();
  if (std::fabs(forward.y) > 1e-4f) {
    // Stop at the zoom limit the move would cross.
    const float height = Mathf::Clamp(p.y + forward.y * distance, camZoomMin, camZoomMax);
    // Turns the limited height back into a distance, so the camera stops on its line of view
    // instead of sliding off it. From height 20 with forward.y at -0.5, a zoom of 30 would reach
    // height 5; a lowest height of 12 cuts it to 16.
    distance = (height - p.y) / forward.y;
  }
  transform()->SetPosition(p + forward * distance);
  ClampToBounds();
}

void MobileTouchCamera::ClampToBounds() {
  const Vector3 p = transform()->position();
  // The bounds are Vector2, so their y holds the limits for z.
  transform()->SetPosition({Mathf::Clamp(p.x, boundaryMin.x, boundaryMax.x), Mathf::Clamp(p.y, camZoomMin, camZoomMax),
                            Mathf::Clamp(p.z, boundaryMin.y, boundaryMax.y)});
}

bool MobileTouchCamera::GroundPoint(Vector2 screen, Vector3& out) const {
  const Camera* camera = GetComponent<Camera>();
  if (!camera) return false;
  const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
  const Plane ground(Vector3::up(), Vector3{0, groundLevel, 0});
  float enter = 0;
  // On a miss `out` stays untouched, so callers must check the result before using it.
  if (!ground.Raycast(ray, enter)) return false;
  out = ray.origin + ray.direction * enter;
  return true;
}

void MobileTouchCamera::Update() {
  // A finger held through the flight does not resume its drag afterwards: pressed_ is gone, and
  // only a new Began sets it again.
  if (const auto* focus = GetComponent<FocusCameraOnItem>(); focus && focus->isTransitionInProgress) {
    EndGesture();
    return;
  }
  if (const float wheel = Input::mouseScrollDelta().y; wheel != 0 && !EventSystem::IsPointerOverGameObject(-1))
    Zoom(wheel * wheelZoomStep);

  const int fingers = Input::touchCount();
  if (fingers >= 2) {
    // EndGesture also wipes pinchDistance_, so the last distance is carried across it. Without
    // that each frame would count as the first of a pinch and nothing would zoom.
    const float pinch = pinchDistance_;
    EndGesture();
    pinchDistance_ = pinch;
    UpdatePinch();
    return;
  }
  pinchDistance_ = -1;
  if (fingers == 1)
    UpdateOneFinger();
  else
    EndGesture();
}

void MobileTouchCamera::UpdateOneFinger() {
  const Touch touch = Input::GetTouch(0);
  if (touch.phase == TouchPhase::Began) {
    // With no press held, EndGesture leaves isInputOnLockedArea alone, so a flag that a UI handler
    // raised before this Update is still there to be read below.
    EndGesture();
    pressed_ = true;
    pressOnUi_ = EventSystem::IsPointerOverGameObject(touch.fingerId);
    pressScreen_ = touch.position;
    pressTime_ = Time::unscaledTime();
  }
  // Ignores a finger whose press is no longer tracked, such as the one left on the screen after a
  // pinch.
  if (!pressed_) return;
  // The flag may be set by the UI's handler of this very press.
  if (const auto* input = GetComponent<TouchInputController>(); input && input->isInputOnLockedArea) pressOnUi_ = true;
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
    // Worked out before EndGesture, which clears dragging_. The gesture is over by the time Tap
    // runs, so its handlers find no press or drag under way.
    const bool tap = !dragging_ && !pressOnUi_ && touch.phase == TouchPhase::Ended;
    const bool longTap = Time::unscaledTime() - pressTime_ >= LongTapSeconds();
    EndGesture();
    if (tap)
      if (auto* picking = GetComponent<MobilePickingController>()) picking->Tap(touch.position, longTap);
    return;
  }
  if (pressOnUi_) return;
  auto* picking = GetComponent<MobilePickingController>();
  if (!dragging_) {
    if (Vector2::Distance(touch.position, pressScreen_) < EventSystem::pixelDragThreshold()) return;
    // A press that meets no ground, such as one on the sky, has no point to hold on to, so no drag
    // starts.
    if (!GroundPoint(pressScreen_, grabbedGround_)) return;
    dragging_ = true;
    if (auto* input = GetComponent<TouchInputController>()) input->OnDragStart.Invoke();
    // Asks about the place of the press, not the finger's present one, which the drag threshold
    // has already moved away. OnDragStart has gone out before any move event of the object.
    movingObject_ = picking && picking->BeginDrag(pressScreen_);
  }
  if (movingObject_) {
    if (picking) picking->DragTo(touch.position);
    return;
  }
  Vector3 under;
  // The camera moves against the finger: with the grabbed point at x 3 and x 5 now under the
  // finger, it shifts by -2, which brings 3 back under it.
  if (GroundPoint(touch.position, under)) Pan(grabbedGround_ - under);
}

float MobileTouchCamera::LongTapSeconds() const {
  const auto* picking = GetComponent<MobilePickingController>();
  return picking ? picking->longTapSeconds : 0.5f;
}

void MobileTouchCamera::UpdatePinch() {
  const float distance = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
  // The first frame of a pinch has no earlier distance and only records one. After that, going
  // from 200 to 240 pixels zooms 2 units forward.
  if (pinchDistance_ >= 0) Zoom((distance - pinchDistance_) * kPinchUnitsPerPixel);
  pinchDistance_ = distance;
}

void MobileTouchCamera::OnDisable() { EndGesture(); }

void MobileTouchCamera::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) EndGesture();
}

void MobileTouchCamera::EndGesture() {
  // The flags are copied and cleared before the events go out, so a handler that switches the
  // camera off, and so comes back in here, does not cause a second OnDragStop.
  const bool wasDragging = dragging_, wasPressed = pressed_;
  pressed_ = dragging_ = movingObject_ = false;
  pinchDistance_ = -1;
  if (auto* picking = GetComponent<MobilePickingController>()) picking->EndDrag();
  auto* input = GetComponent<TouchInputController>();
  if (input && wasPressed) input->isInputOnLockedArea = false;
  if (input && wasDragging) input->OnDragStop.Invoke();
}

// ---- FocusCameraOnItem ----

void FocusCameraOnItem::Fields(FieldList<FocusCameraOnItem>& f) { REDOUBT_FIELD(f, transitionDuration); }

void FocusCameraOnItem::FocusCameraOnTransform(GameObject* target) {
  if (target) FocusCameraOnPoint(target->transform()->position());
}

void FocusCameraOnItem::FocusCameraOnPoint(Vector3 point) {
  const Vector3 position = transform()->position();
  auto* touchCamera = GetComponent<MobileTouchCamera>();
  // Measured at the height of the target rather than at groundLevel, so a raised object is
  // centered too.
  const Vector3 looked = LookedAtGround(position, transform()->forward(), point.y);
  // Shifts the camera by the gap between the spot it looks at and the target. A camera at x 0
  // looking at x 10 goes to x 15 for a target at x 25.
  to_ = {position.x + point.x - looked.x, position.y, position.z + point.z - looked.z};
  // The flight sets positions without ClampToBounds, so its goal is limited here. Near an edge the
  // camera may stop before it looks straight at the target.
  if (touchCamera) {
    to_.x = Mathf::Clamp(to_.x, touchCamera->boundaryMin.x, touchCamera->boundaryMax.x);
    to_.z = Mathf::Clamp(to_.z, touchCamera->boundaryMin.y, touchCamera->boundaryMax.y);
  }
  from_ = position;
  elapsed_ = 0;
  isTransitionInProgress = true;
}

void FocusCameraOnItem::Update() {
  if (!isTransitionInProgress) return;
  elapsed_ += Time::unscaledDeltaTime();
  // A duration of zero or less arrives at the first Update. With 0.5 s, t is 0.2 after 0.1 s and
  // the easing below gives 0.104, about a tenth of the way.
  const float t = transitionDuration > 0 ? std::min(1.0f, elapsed_ / transitionDuration) : 1.0f;
  // Eases in and out.
  const float eased = t * t * (3 - 2 * t);
  transform()->SetPosition(from_ + (to_ - from_) * eased);
  if (t >= 1) isTransitionInProgress = false;
}

// ---- TouchInputController ----

void TouchInputController::OnEventTriggerPointerDown(PointerEventData& eventData) {
  // Only keeps a record; isInputOnLockedArea is not changed here.
  ++eventTriggerPointerDowns_;
  lastEventTriggerPointerDown_ = eventData;
}

}  // namespace engine
