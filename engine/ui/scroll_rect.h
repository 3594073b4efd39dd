#pragma once
// A scroll view: dragging inside the viewport moves the content rect, kept so the content always
// covers the viewport. Normalised positions run from 0 (left / bottom edge of the content in view)
// to 1 (right / top edge). Every move of the content goes through SetContentAnchoredPosition, which
// a subclass may override (a pinch-zoomable scroll view).
#include "engine/object/component.h"
#include "engine/render/named_enum.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

// Elastic and Clamped both keep the content over the viewport here (no spring-back animation).
enum class ScrollMovementType { Unrestricted, Elastic, Clamped };
constexpr EnumName<ScrollMovementType> kScrollMovementTypeNames[] = {{ScrollMovementType::Unrestricted, "Unrestricted"},
                                                                     {ScrollMovementType::Elastic, "Elastic"},
                                                                     {ScrollMovementType::Clamped, "Clamped"}};
constexpr std::span<const EnumName<ScrollMovementType>> EnumNames(ScrollMovementType) {
  return kScrollMovementTypeNames;
}
template <>
struct FieldCodec<ScrollMovementType> : NamedEnumCodec<ScrollMovementType> {};

class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // the scroll view's own rect when not set
  bool horizontal = true;
  bool vertical = true;
  ScrollMovementType movementType = ScrollMovementType::Elastic;
  UiEvent<Vector2> onValueChanged;

  static void Fields(FieldList<ScrollRect>& f);

  RectTransform* viewRect() const;
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(0, v); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(1, v); }
  bool isDragging() const { return dragging_; }

  // Moves the content (axes that do not scroll keep their position) and runs onValueChanged.
  virtual void SetContentAnchoredPosition(Vector2 position);

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnDisable() override { dragging_ = false; }

 protected:
  struct Bounds {
    Vector2 min, max;
  };
  // The viewport's rect, and the content's in the viewport's space (grown to at least the view).
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;

 private:
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float value);
  // How far the content must move, after moving by `delta`, to cover the viewport again.
  Vector2 ClampOffset(Vector2 delta) const;

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
};

}  // namespace engine
