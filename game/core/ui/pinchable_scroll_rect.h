#pragma once
// A scroll view whose content zooms with two fingers (or the mouse wheel) between _minZoom and
// _maxZoom. The zoom centres on the point between the fingers: the content's pivot moves there
// first, without the content moving on screen. The content's scale follows the wanted zoom
// smoothly, at _zoomLerpSpeed per second. Panning is ignored while pinching and after it, until
// every finger has been lifted.
#include "engine/math/vector.h"
#include "engine/object/fields_fwd.h"
#include "engine/ui/scroll_rect.h"

namespace game {

class PinchableScrollRect : public engine::ScrollRect {
 public:
  float _minZoom = 1;
  float _maxZoom = 2;
  float _zoomLerpSpeed = 10;  // share of the remaining difference per second
  float _currentZoom = 1;     // the wanted zoom
  bool _isPinching = false;
  float _startPinchDist = 0;  // the fingers' distance at the pinch start, times the scale then
  float _startPinchZoom = 0;
  engine::Vector2 _startPinchCenterPosition;  // in the content's local units
  engine::Vector2 _startPinchScreenPosition;  // screen pixels
  float _mouseWheelSensitivity = 1;
  bool blockPan = false;

  static void Fields(engine::FieldList<PinchableScrollRect>& f);

  // Panning: ignored while pinching or while blockPan is set.
  void SetContentAnchoredPosition(engine::Vector2 position) override;

  void Start() override;
  void Update() override;

 private:
  void OnPinchStart();
  void OnPinch();
  // The distance of two screen points, measured in the content's local units.
  float Distance(engine::Vector2 a, engine::Vector2 b) const;
  // The screen point in the content's local units (relative to its pivot).
  engine::Vector2 LocalPoint(engine::Vector2 screenPoint) const;
  // Moves the content's pivot onto a local point, keeping the content where it is on screen.
  void SetPivot(engine::Vector2 localPoint);
};

}  // namespace game
