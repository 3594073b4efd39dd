/*
 * Turns pointer events on a pad into a two-axis input of length 1 at most and moves the knob to
 * match. Press and drag share SetFromPointer, which measures the pointer against the pad's rect,
 * while release and disabling zero the input; PlaceHandle derives the knob's place from it. The
 * input changes before an event is invoked, so listeners read the new axes.
 */
#include "engine/platform/joystick.h"

#include <algorithm>

#include "engine/object/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Joystick::OnPointerDown(PointerEventData& e) {
  SetFromPointer(e.position);
  onPointerDown.Invoke();
}

void Joystick::OnDrag(PointerEventData& e) {
  SetFromPointer(e.position);
  onDrag.Invoke();
}

void Joystick::OnPointerUp(PointerEventData&) {
  input_ = Vector2::zero();
  PlaceHandle();
  onPointerUp.Invoke();
}

// A pad hidden while held gets no release: it rests when shown again.
void Joystick::OnDisable() {
  input_ = Vector2::zero();
  PlaceHandle();
}

void Joystick::SetFromPointer(Vector2 screenPoint) {
  RectTransform* pad = RectTransform::Of(this);
  Vector2 local;
  // When the point cannot be mapped onto the pad, the previous input stays in force.
  if (!pad || !RectTransformUtility::ScreenPointToLocalPointInRectangle(pad, screenPoint, local)) return;
  const Rect r = pad->rect();
  const float radius = std::min(r.width, r.height) / 2;
  if (radius <= 0) return;
  const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
  Vector2 offset = (local - centre) / radius;
  // With a radius of 100, a pointer 30 right and 40 up of the centre gives (0.3, 0.4); 150 right
  // and 200 up gives (1.5, 2), shortened to (0.6, 0.8).
  if (offset.magnitude() > 1) offset = offset.normalized();
  input_ = offset;
  PlaceHandle();
}

void Joystick::PlaceHandle() {
  RectTransform* pad = RectTransform::Of(this);
  if (!handle || !pad) return;
  const Rect r = pad->rect();
  // The input is measured in radii: on a 200 by 200 pad with handleRange 0.5, (0.6, 0.8) puts the
  // knob at (30, 40).
  handle->SetAnchoredPosition(input_ * (std::min(r.width, r.height) / 2 * handleRange));
}

void Joystick::Fields(FieldList<Joystick>& f) {
  REDOUBT_FIELD(f, handle);
  REDOUBT_FIELD(f, handleRange);
  REDOUBT_FIELD(f, onPointerDown);
  REDOUBT_FIELD(f, onPointerUp);
  REDOUBT_FIELD(f, onDrag);
}

REDOUBT_COMPONENT(Joystick)

}  // namespace engine
