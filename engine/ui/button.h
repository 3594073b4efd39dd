#pragma once
// A button: a click runs its onClick listeners, in the order they were added.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<> onClick;

  static void Fields(FieldList<Button>& f);

  // Ignored unless the button is active and interactable.
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
