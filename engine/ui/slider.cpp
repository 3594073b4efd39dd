/*
 * Keeps a value within its range and mirrors it in the anchors of the fill and the handle. Pointer
 * input goes from screen point to local point to fraction to value, while display goes from value
 * to fraction to anchors; both flip the fraction for reversed directions. Setters end in
 * SetValueWithoutNotify, so the anchors are up to date before listeners run.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/render/named_enum_codec.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

float Slider::Constrain(float v) const {
  // The limits may be given in either order: with minValue 10 and maxValue 0, an input of 12
  // becomes 10.
  float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? Mathf::Round(v) : v;
}

void Slider::SetValue(float v) {
  v = Constrain(v);
  // Compares after constraining, so pushing past an end where the value already rests raises no
  // event.
  if (v == value_) return;
  SetValueWithoutNotify(v);
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Constrain(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range has no meaningful fraction, so it reads as 0.
  if (Mathf::Approximately(minValue, maxValue)) return 0;
  return Mathf::InverseLerp(minValue, maxValue, value_);
}

// For a range of 10 to 20, 0.3 gives 13. The fraction is clamped first, so the unclamped lerp
// stays between the limits.
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(v))); }

// Loading writes value_ directly, so this is where a loaded value is constrained and first shown,
// without an event.
void Slider::Awake() { SetValueWithoutNotify(value_); }

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  bool horizontal = Horizontal(direction);
  // The fill spans from the start edge to the value; the handle sits at the value.
  float from = Reversed(direction) ? 1 - n : 0, to = Reversed(direction) ? 1 : n;
  // A fraction of 0.25 in a reversed direction fills from 0.75 to 1 and puts the handle at 0.75.
  float at = Reversed(direction) ? 1 - n : n;
  if (RectTransform* fill = fillRect.get()) {
    // Anchors run from 0 to 1 across the other axis, so the part stretches over the full
    // thickness.
    fill->SetAnchorMin(horizontal ? Vector2(from, 0) : Vector2(0, from));
    fill->SetAnchorMax(horizontal ? Vector2(to, 1) : Vector2(1, to));
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->SetAnchorMin(horizontal ? Vector2(at, 0) : Vector2(0, at));
    handle->SetAnchorMax(horizontal ? Vector2(at, 1) : Vector2(1, at));
  }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
  // The area the fill (or handle) moves in; the slider itself when neither is set.
  RectTransform* area = nullptr;
  // Anchors are fractions of the parent's rect, so the pointer has to be measured in that same
  // rect. The fill is preferred over the handle.
  for (RectTransform* part : {fillRect.get(), handleRect.get()})
    if (part && part->transform()->parent()) {
      area = RectTransform::Of(part->transform()->parent()->gameObject());
      if (area) break;
    }
  if (!area) area = RectTransform::Of(this);
  Vector2 local;
  if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screenPoint, local)) return;
  Rect r = area->rect();
  bool horizontal = Horizontal(direction);
  float length = horizontal ? r.width : r.height;
  if (length <= 0) return;
  // With r.x at -80, a width of 160 and local.x at -40, n is 0.25; a reversed direction turns it
  // into 0.75. Points beyond the ends clamp to 0 or 1, so a drag may leave the slider.
  float n = Mathf::Clamp01(((horizontal ? local.x - r.x : local.y - r.y)) / length);
  SetNormalizedValue(Reversed(direction) ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // The base call does the selecting and sets the pressed flag, so it runs whether or not the
  // value may change.
  Selectable::OnPointerDown(e);
  if (IsActive() && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsActive() && IsInteractable()) SetFromPointer(e.position);
}

template struct NamedEnumCodec<SliderDirection>;

void Slider::Fields(FieldList<Slider>& f) {
  REDOUBT_FIELD(f, minValue);
  REDOUBT_FIELD(f, maxValue);
  REDOUBT_FIELD(f, wholeNumbers);
  REDOUBT_FIELD(f, direction);
  REDOUBT_FIELD(f, fillRect);
  REDOUBT_FIELD(f, handleRect);
  // Named by hand, as the member's own name ends in an underscore.
  f("value", &Slider::value_);
  REDOUBT_FIELD(f, onValueChanged);
}

REDOUBT_COMPONENT_DERIVED(Slider, Selectable)

}  // namespace engine
