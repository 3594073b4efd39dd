/*
 * Keeps one selected object and moves it over the ground while a drag holds it. A tap runs from
 * PickAt into SelectPickableTransform or DeSelect, which raise the events; a drag is a BeginDrag,
 * repeated DragTo calls and an EndDrag, sent by the touch camera. Event handlers can change the
 * selection in the middle of these calls, so it is read again after an event wherever the next
 * step depends on it. Screen points are resolved through the Camera on the same object, and
 * without one nothing is picked or dragged.
 */
#include "engine/platform/touch_picking.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/plane.h"
#include "engine/platform/touch_camera.h"
#include "engine/render/camera.h"

namespace engine {

REDOUBT_COMPONENT(MobilePickingController)

void MobilePickingController::Fields(FieldList<MobilePickingController>& f) {
  REDOUBT_FIELD(f, pickableTags);
  REDOUBT_FIELD(f, snapToGrid);
  REDOUBT_FIELD(f, snapUnitSize);
  REDOUBT_FIELD(f, snapOffset);
  REDOUBT_FIELD(f, snapAngle);
  REDOUBT_FIELD(f, focusOnSelect);
  REDOUBT_FIELD(f, longTapSeconds);
}

GameObject* MobilePickingController::SelectedPickableTransform() const { return selected_.get(); }

void MobilePickingController::SelectPickableTransform(GameObject* target, bool isLongTap) {
  if (!target) return DeSelect();
  if (SelectedPickableTransform() != target) {
    DeSelect();
    selected_ = target;
    // Needed although DeSelect resets it too: DeSelect skips its reset when a handler has selected
    // something else meanwhile, and that permission must not pass to the new target.
    selectionMovable_ = false;
  }
  // Selecting also ends a move under way; DragTo then does nothing until the next BeginDrag.
  dragging_ = false;
  OnPickableTransformSelected.Invoke(target);
  // A handler may have let it go or destroyed it meanwhile.
  if (SelectedPickableTransform() == target) OnPickableTransformSelectedExtended.Invoke({target, isLongTap});
}

void MobilePickingController::DeSelect() {
  GameObject* was = SelectedPickableTransform();
  dragging_ = false;
  // The handlers still see the selection and its move permission.
  if (was) OnPickableTransformDeselected.Invoke(was);
  // If a handler has selected another object, that selection stays. With nothing selected both
  // sides are null, and the reset clears a permission left by a destroyed object.
  if (SelectedPickableTransform() == was) {
    selected_ = nullptr;
    selectionMovable_ = false;
  }
}

Vector3 MobilePickingController::Snap(Vector3 position) const {
  // A cell size of zero or less turns snapping off and keeps the divisions below valid.
  if (snapUnitSize <= 0) return position;
  const float rad = snapAngle * Mathf::Deg2Rad;
  const float c = std::cos(rad), s = std::sin(rad);
  // Into the grid's own axes, onto the nearest cell, and back.
  const float x = position.x - snapOffset.x, z = position.z - snapOffset.y;
  // Turned by 45 degrees with cells of 1 and no offset, the point (1, 0) becomes u 0.71 and v
  // -0.71, which round to 1 and -1. Turned back, that is x 1.41 and z 0.
  float u = x * c + z * s, v = -x * s + z * c;
  u = std::round(u / snapUnitSize) * snapUnitSize;
  v = std::round(v / snapUnitSize) * snapUnitSize;
  return {u * c - v * s + snapOffset.x, position.y, u * s + v * c + snapOffset.y};
}

void MobilePickingController::Tap(Vector2 screen, bool isLongTap) {
  // Cleared before the events, so that only a call made while this tap is handled can hold back
  // the flight.
  focusForbidden_ = false;
  GameObject* picked = PickAt(screen);
  if (!picked) {
    DeSelect();
    // The ray is cast after DeSelect, so the hit reflects whatever its handlers moved or removed.
    // A ray that hits nothing raises no event.
    if (const Camera* camera = GetComponent<Camera>()) {
      RaycastHit hit;
      if (Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y, 0}), hit)) OnPickItem.Invoke(hit);
    }
    return;
  }
  SelectPickableTransform(picked, isLongTap);
  if (focusOnSelect && !focusForbidden_ && SelectedPickableTransform() == picked)
    if (auto* focus = GetComponent<FocusCameraOnItem>()) focus->FocusCameraOnTransform(picked);
  focusForbidden_ = false;
}

bool MobilePickingController::BeginDrag(Vector2 pressScreen) {
  GameObject* target = SelectedPickableTransform();
  // The press must pick the selected object itself; another pickable object in front of it leaves
  // the drag to the camera.
  if (!target || !selectionMovable_ || PickAt(pressScreen) != target) return false;
  Vector3 grabbed;
  if (!GroundPoint(pressScreen, grabbed)) return false;
  const Vector3 p = target->transform()->position();
  // Keeps the object from jumping to the finger: held at x 4.6 while standing at x 5, it stays 0.4
  // ahead of the finger's ground point.
  grabOffset_ = {p.x - grabbed.x, 0, p.z - grabbed.z};
  dragging_ = true;
  OnPickableTransformMoveStarted.Invoke(target);
  // Stays true even if a handler has just let the object go. DragTo then moves nothing, and the
  // camera does not pan for this drag.
  return true;
}

void MobilePickingController::DragTo(Vector2 screen) {
  GameObject* target = SelectedPickableTransform();
  if (!dragging_ || !target || !selectionMovable_) return;
  Vector3 under;
  if (!GroundPoint(screen, under)) return;
  const Vector3 old = target->transform()->position();
  Vector3 next{under.x + grabOffset_.x, old.y, under.z + grabOffset_.z};
  if (snapToGrid) next = Snap(next);
  // Limited after snapping, so the bounds win over the grid. With cells of 7 and a bound of 60, x
  // 61.5 snaps to 63 and ends at 60.
  if (const auto* camera = GetComponent<MobileTouchCamera>()) {
    next.x = Mathf::Clamp(next.x, camera->boundaryMin.x, camera->boundaryMax.x);
    next.z = Mathf::Clamp(next.z, camera->boundaryMin.y, camera->boundaryMax.y);
  }
  // While the finger stays within one cell the snapped position does not change, so no move event
  // is sent.
  if (next == old) return;
  target->transform()->SetPosition(next);
  OnPickableTransformMoved.Invoke(target);
}

GameObject* MobilePickingController::PickableOwner(GameObject* hit) const {
  // Climbs from the hit object through its parents, and the first one with a listed tag wins. An
  // empty pickableTags makes nothing pickable.
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
    if (std::find(pickableTags.begin(), pickableTags.end(), t->gameObject()->tag()) != pickableTags.end())
      return t->gameObject();
  return nullptr;
}

GameObject* MobilePickingController::PickAt(Vector2 screen) const {
  const Camera* camera = GetComponent<Camera>();
  if (!camera) return nullptr;
  const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
  // Takes the first hit that has a pickable owner, so this relies on the hits coming nearest
  // first. Colliders without such an owner do not block what lies behind them.
  for (const RaycastHit& hit : Physics::RaycastAll(ray))
    if (GameObject* owner = PickableOwner(hit.collider ? hit.collider->gameObject() : nullptr)) return owner;
  return nullptr;
}

bool MobilePickingController::GroundPoint(Vector2 screen, Vector3& out) const {
  const Camera* camera = GetComponent<Camera>();
  if (!camera) return false;
  const auto* touchCamera = GetComponent<MobileTouchCamera>();
  // The same level the camera pans over, so a moved object and a pan follow the finger alike; 0
  // without a touch camera.
  const float level = touchCamera ? touchCamera->groundLevel : 0;
  const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
  float enter = 0;
  if (!Plane(Vector3::up(), Vector3{0, level, 0}).Raycast(ray, enter)) return false;
  out = ray.origin + ray.direction * enter;
  return true;
}

}  // namespace engine
