/*
 * Passes pointer clicks on to onClick, testing the button's state at the moment of each click.
 */
#include "engine/ui/button.h"

#include "engine/object/type_registry.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::Fields(FieldList<Button>& f) { REDOUBT_FIELD(f, onClick); }

REDOUBT_COMPONENT_DERIVED(Button, Selectable)

}  // namespace engine
