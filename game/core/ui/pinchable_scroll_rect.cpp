/*
 * Turns a pinch or the mouse wheel into a wanted zoom, _currentZoom, and eases the content's scale
 * towards it every frame. Both inputs also move the pivot under the fingers or cursor, because
 * scaling happens around the pivot.
 */
#include "game/core/ui/pinchable_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/object/type_registry.h"
#include "engine/time/time.h"

namespace game {

namespace {

engine::Vector2 XY(engine::Vector3 v) { return {v.x, v.y}; }

}  // namespace

void PinchableScrollRect::Fields(engine::FieldList<PinchableScrollRect>& f) {
  REDOUBT_FIELD(f, _minZoom);
  REDOUBT_FIELD(f, _maxZoom);
  REDOUBT_FIELD(f, _zoomLerpSpeed);
  REDOUBT_FIELD(f, _currentZoom);
  REDOUBT_FIELD(f, _mouseWheelSensitivity);
  REDOUBT_FIELD(f, blockPan);
}

void PinchableScrollRect::SetContentAnchoredPosition(engine::Vector2 position) {
  if (_isPinching || blockPan) return;
  ScrollRect::SetContentAnchoredPosition(position);
}

void PinchableScrollRect::Start() { engine::Input::SetMultiTouchEnabled(true); }

void PinchableScrollRect::Update() {
  if (!content) return;
  const int touches = engine::Input::touchCount();
  // A third finger ends the pinch; going back to two starts a new one with fresh start values.
  if (touches == 2) {
    if (!_isPinching) {
      _isPinching = true;
      OnPinchStart();
    }
    OnPinch();
  } else {
    _isPinching = false;
    // With one finger still down the block stays, so the rest of a pinch doesn't drag the content.
    if (touches == 0) blockPan = false;
  }

  const float wheel = engine::Input::mouseScrollDelta().y;
  if (wheel != 0) {
    // From zoom 1, a wheel step of 0.5 at sensitivity 1 gives 1.5; a step of -1 gives 0, which the
    // clamp raises to _minZoom.
    _currentZoom = std::clamp(_currentZoom * (1 + wheel * _mouseWheelSensitivity), _minZoom, _maxZoom);
    SetPivot(LocalPoint(XY(engine::Input::mousePosition())));
  }

  const float scale = content->transform()->localScale().x;
  if (std::abs(scale - _currentZoom) > 0.001f) {
    // At speed 10 a frame of 0.02 seconds covers 0.2 of the difference. The cap at 1 keeps a long
    // frame from overshooting.
    const float step = std::min(1.0f, _zoomLerpSpeed * engine::Time::deltaTime());
    content->transform()->SetLocalScale(engine::Vector3::one() * (scale + (_currentZoom - scale) * step));
  }
}

void PinchableScrollRect::OnPinchStart() {
  const engine::Vector2 a = engine::Input::GetTouch(0).position, b = engine::Input::GetTouch(1).position;
  // Local distances shrink as the content grows. Multiplying by the scale cancels that, so the
  // easing scale doesn't feed back into the pinch.
  _startPinchDist = Distance(a, b) * content->transform()->localScale().x;
  _startPinchZoom = _currentZoom;
  _startPinchScreenPosition = (a + b) * 0.5f;
  _startPinchCenterPosition = LocalPoint(_startPinchScreenPosition);
  SetPivot(_startPinchCenterPosition);
  blockPan = true;
}

void PinchableScrollRect::OnPinch() {
  if (_startPinchDist <= 0) return;  // both fingers started on one point
  const engine::Vector2 a = engine::Input::GetTouch(0).position, b = engine::Input::GetTouch(1).position;
  const float spread = Distance(a, b) * content->transform()->localScale().x;
  // Measured from the pinch start, so errors don't build up: start zoom 1, start distance 200 and
  // spread 300 give 1.5.
  _currentZoom = std::clamp(_startPinchZoom * spread / _startPinchDist, _minZoom, _maxZoom);
}

engine::Vector2 PinchableScrollRect::LocalPoint(engine::Vector2 screenPoint) const {
  engine::Vector2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(content.get(), screenPoint, local);
  return local;
}

float PinchableScrollRect::Distance(engine::Vector2 a, engine::Vector2 b) const {
  return engine::Vector2::Distance(LocalPoint(a), LocalPoint(b));
}

void PinchableScrollRect::SetPivot(engine::Vector2 localPoint) {
  engine::RectTransform* c = content.get();
  const engine::Vector2 size = c->rect().size();
  if (size.x == 0 || size.y == 0) return;
  const engine::Vector2 oldPivot = c->pivot();
  // The point is relative to the old pivot: with width 400, pivot 0.5 and x 100, the new pivot is
  // 0.75.
  const engine::Vector2 newPivot{(oldPivot.x * size.x + localPoint.x) / size.x,
                                 (oldPivot.y * size.y + localPoint.y) / size.y};
  // Where the rectangle's corner sits in the parent, before and after: the pivot change alone
  // would shift the content, so the position takes the shift back.
  engine::Transform* t = c->transform();
  auto corner = [&] {
    const engine::Vector2 min = c->rect().min();
    return t->localPosition() + t->localRotation() * engine::Vector3::Scale(t->localScale(), {min.x, min.y, 0});
  };
  const engine::Vector3 before = corner();
  c->SetPivot(newPivot);
  // This second corner() call reads the rectangle after the pivot change, so the difference is
  // exactly the shift to take back.
  t->SetLocalPosition(t->localPosition() + (before - corner()));
}

REDOUBT_COMPONENT_DERIVED(PinchableScrollRect, engine::ScrollRect)

}  // namespace game
