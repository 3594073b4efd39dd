#pragma once
// The base of the controls the player presses (buttons, toggles, sliders, input fields): the
// interactable switch, and the colour states of the graphic it targets.
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // seconds of real time from one state colour to the next

  static void Fields(FieldList<ColorBlock>& f);
  bool operator==(const ColorBlock&) const = default;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  bool interactable = true;
  ColorBlock colors;
  // The graphic tinted by the colour states; the object's own graphic when not set.
  Ref<Graphic> targetGraphic;

  static void Fields(FieldList<Selectable>& f);

  bool IsActive() const { return isActiveAndEnabled(); }
  // Its own switch and every canvas group above it allow interaction.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  // The tint of the current state: its colour times the colour multiplier.
  Color stateColor() const;
  Graphic* tintedGraphic() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  // Makes this the event system's selected object.
  void Select();
  // Called by the event system when the selection moves to or away from this object.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnDisable() override;

  // Moves every selectable's graphic tint toward its state colour; the frame's layout step runs this.
  static void UpdateTints(float dt);

  Selectable();
  ~Selectable() override;

 protected:
  bool pointerInside_ = false;
  bool pointerDown_ = false;

 private:
  void UpdateTint(float dt);
  Color fadeFrom_, fadeTo_;
  float fadeElapsed_ = 0;
  bool tintStarted_ = false;
};

}  // namespace engine
