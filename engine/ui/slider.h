#pragma once
// A value between minValue and maxValue, set by code or by pressing and dragging along the slider.
// Its fill rect's anchors follow the value (the bar grows), and so does its handle.
#include "engine/render/named_enum.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
constexpr EnumName<SliderDirection> kSliderDirectionNames[] = {{SliderDirection::LeftToRight, "LeftToRight"},
                                                               {SliderDirection::RightToLeft, "RightToLeft"},
                                                               {SliderDirection::BottomToTop, "BottomToTop"},
                                                               {SliderDirection::TopToBottom, "TopToBottom"}};
constexpr std::span<const EnumName<SliderDirection>> EnumNames(SliderDirection) { return kSliderDirectionNames; }
template <>
struct FieldCodec<SliderDirection> : NamedEnumCodec<SliderDirection> {};

class Slider : public Selectable, public DragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  static void Fields(FieldList<Slider>& f);

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); runs onValueChanged when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  void Awake() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  float Constrain(float v) const;
  void UpdateVisuals();
  void SetFromPointer(Vector2 screenPoint);
  float value_ = 0;
};

}  // namespace engine
