/*
 * Flips the state on a click and keeps the graphic's enabled flag equal to it. The graphic is
 * updated before listeners run, and setting the state it already has does nothing.
 */
#include "engine/ui/toggle.h"

#include "engine/object/type_registry.h"
#include "engine/ui/graphic.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
  if (isOn_ == value) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::Fields(FieldList<Toggle>& f) {
  // Loading sets isOn_ without touching the graphic; Awake brings it into line.
  f("isOn", &Toggle::isOn_);
  REDOUBT_FIELD(f, onValueChanged);
  REDOUBT_FIELD(f, graphic);
}

REDOUBT_COMPONENT_DERIVED(Toggle, Selectable)

}  // namespace engine
