/*
 * Turns drags and normalised positions into anchored positions for the content rect. The view and
 * the content are both measured as boxes in the viewport's local space, and reading, setting and
 * clamping all compare those two boxes. A drag stores the pointer and the content position once
 * when it begins, and each later drag event computes the position afresh from that pair. Moves end
 * in SetContentAnchoredPosition, which holds locked axes still and then tells the listeners.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/render/named_enum_codec.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace

RectTransform* ScrollRect::viewRect() const { return viewport ? viewport.get() : RectTransform::Of(this); }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* view = viewRect();
  if (!view) return {};
  Rect r = view->rect();
  return {r.min(), r.max()};
}

// Takes the box around the content's four world corners after bringing them into the viewport's
// space, so a rotated or scaled content still gets an axis-aligned box.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  if (!view || !c) return {};
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  // Starts inside out, so the first corner replaces both ends.
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const Vector3& corner : corners) {
    Vector3 p = view->transform()->InverseTransformPoint(corner);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // Content smaller than the view is treated as view-sized, grown around its pivot.
  Bounds view_ = ViewBounds();
  Vector2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // With a view 100 wide, content 60 wide and a pivot of 0.25, the excess is 40: min moves down
    // by 10 and max up by 30, giving 100. Callers rely on the box never being smaller than the
    // view, apart from rounding.
    float excess = (Get(view_.max, axis) - Get(view_.min, axis)) - (Get(b.max, axis) - Get(b.min, axis));
    if (excess > 0) {
      Set(b.min, axis, Get(b.min, axis) - excess * Get(pivot, axis));
      Set(b.max, axis, Get(b.max, axis) + excess * (1 - Get(pivot, axis)));
    }
  }
  return b;
}

float ScrollRect::NormalizedPosition(int axis) const {
  Bounds view = ViewBounds(), c = ContentBounds();
  // For a view of 0 to 100 and content of -50 to 150, hidden is 100 and offset is 50, so the
  // position is 0.5.
  float hidden = (Get(c.max, axis) - Get(c.min, axis)) - (Get(view.max, axis) - Get(view.min, axis));
  float offset = Get(view.min, axis) - Get(c.min, axis);
  // Nothing is hidden, so there is no length to divide by; the answer is just which side the
  // content sits on.
  if (hidden <= 0) return offset > 0 ? 1.0f : 0.0f;
  return offset / hidden;
}

Vector2 ScrollRect::normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  // Each axis is measured and moved separately, so the second sees the result of the first and
  // listeners may run twice.
  SetNormalizedPosition(0, v.x);
  SetNormalizedPosition(1, v.y);
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
  RectTransform* c = content.get();
  if (!c) return;
  Bounds view = ViewBounds(), b = ContentBounds();
  float hidden = (Get(b.max, axis) - Get(b.min, axis)) - (Get(view.max, axis) - Get(view.min, axis));
  // The inverse of NormalizedPosition: 0 lines up the min edges and 1 lines up the max edges. The
  // value is not clamped, so one outside 0 to 1 moves the content past the edge.
  float wantedMin = Get(view.min, axis) - value * hidden;
  float delta = wantedMin - Get(b.min, axis);
  if (delta == 0) return;
  // The move is measured in the viewport's space; the content moves in its parent's.
  Transform* viewT = viewRect()->transform();
  // Two points are converted and subtracted so that the translation cancels out, leaving only the
  // effect of rotation and scale on the move. Without a parent, world space serves as the parent's
  // space.
  Vector3 from = viewT->TransformPoint(Vector3::zero());
  Vector3 to = viewT->TransformPoint(axis == 0 ? Vector3(delta, 0, 0) : Vector3(0, delta, 0));
  Transform* parent = c->transform()->parent();
  Vector3 local = parent ? parent->InverseTransformPoint(to) - parent->InverseTransformPoint(from) : to - from;
  Vector2 position = c->anchoredPosition();
  Set(position, axis, Get(position, axis) + (axis == 0 ? local.x : local.y));
  Vector2 keep = c->anchoredPosition();
  // Only this axis moves, even if the other one does not scroll.
  if (axis == 0)
    position.y = keep.y;
  else
    position.x = keep.x;
  SetContentAnchoredPosition(position);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  // Stops here when locked axes or clamping leave nothing to move, so listeners hear only of real
  // changes.
  if (position == current) return;
  c->SetAnchoredPosition(position);
  onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == ScrollMovementType::Unrestricted) return offset;
  Bounds view = ViewBounds(), b = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    // With a view of 0 to 100, content of -50 to 150 and a delta of 70, lo becomes 20 and the
    // offset is -20, which puts the content's min edge back on the view's. As the content box is
    // at least view-sized, a gap can open on one side only. The 0.001 tolerance ignores rounding
    // noise.
    float lo = Get(b.min, axis) + Get(delta, axis), hi = Get(b.max, axis) + Get(delta, axis);
    float minOffset = Get(view.min, axis) - lo, maxOffset = Get(view.max, axis) - hi;
    if (minOffset < -0.001f)
      Set(offset, axis, minOffset);
    else if (maxOffset > 0.001f)
      Set(offset, axis, maxOffset);
  }
  return offset;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = viewRect();
  if (!isActiveAndEnabled() || !content || !view) return;
  // From where the press began, so the content keeps under the finger over the whole drag.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view, e.pressPosition, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* view = viewRect();
  if (!dragging_ || !isActiveAndEnabled() || !content || !view) return;
  Vector2 pointer;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view, e.position, pointer)) return;
  // Measured from the start of the drag rather than added up per event, so errors do not build up,
  // and after hitting an edge the content follows again only once the pointer has come back.
  Vector2 position = contentStart_ + (pointer - pointerStart_);
  Vector2 current = content->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  // The content's parent is normally the viewport, so both measure in the same units.
  position += ClampOffset(position - current);
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

template struct NamedEnumCodec<ScrollMovementType>;

// The drag state is not listed, as it means something only while a drag is running.
void ScrollRect::Fields(FieldList<ScrollRect>& f) {
  REDOUBT_FIELD(f, content);
  REDOUBT_FIELD(f, viewport);
  REDOUBT_FIELD(f, horizontal);
  REDOUBT_FIELD(f, vertical);
  REDOUBT_FIELD(f, movementType);
  REDOUBT_FIELD(f, onValueChanged);
}

REDOUBT_COMPONENT(ScrollRect)

}  // namespace engine
