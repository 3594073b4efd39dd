/*
 * Derives one selection state from the pointer flags, the event system's selection and the
 * interactable checks, then fades the graphic's tint toward that state's colour. The state is
 * never stored: handlers change the flags, and the next UpdateTints call picks up the result. That
 * call walks a global list which the constructor and destructor maintain.
 */
#include "engine/ui/selectable.h"

#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

// Every selectable that exists, kept by construction so no override of a life-cycle call can
// leave one out.
std::vector<Selectable*>& All() {
  // Allocated once and never deleted, so a selectable destroyed during program exit can still
  // remove itself.
  static auto* all = new std::vector<Selectable*>();
  return *all;
}

}  // namespace

Selectable::Selectable() { All().push_back(this); }
Selectable::~Selectable() { std::erase(All(), this); }

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

// The order of the tests is the priority. A held press shows as Pressed only while the pointer is
// inside, and since a press also selects, a released control shows Selected rather than
// Highlighted even with the pointer still over it.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (EventSystem::currentSelectedGameObject() == gameObject()) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::stateColor() const {
  Color c = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  return c * colors.colorMultiplier;
}

Graphic* Selectable::tintedGraphic() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

void Selectable::Select() { EventSystem::SetSelectedGameObject(gameObject()); }

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) Select();
  // Recorded even when the control is not interactable; currentSelectionState tests for Disabled
  // first, so the flag does not show until interaction is allowed.
  pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

// Forgets the pointer, so a control disabled while pressed does not come back looking pressed.
void Selectable::OnDisable() { pointerInside_ = pointerDown_ = false; }

void Selectable::UpdateTint(float dt) {
  Graphic* g = tintedGraphic();
  if (!g) return;
  Color target = stateColor();
  // A duration of zero or less must take this branch, as the fade below divides by it.
  if (!tintStarted_ || colors.fadeDuration <= 0) {
    g->stateTint = fadeTo_ = target;
    tintStarted_ = true;
    return;
  }
  // A new target restarts the fade from the tint now on screen, so a change halfway through a fade
  // does not jump. With a duration of 0.1 and a dt of 0.02, the first step covers a fifth of the
  // way.
  if (target != fadeTo_) {
    fadeFrom_ = g->stateTint;
    fadeTo_ = target;
    fadeElapsed_ = 0;
  }
  fadeElapsed_ += dt;
  g->stateTint = Color::Lerp(fadeFrom_, fadeTo_, fadeElapsed_ / colors.fadeDuration);
}

void Selectable::UpdateTints(float dt) {
  // Walks a copy, so a selectable constructed during the loop does not invalidate the iteration.
  // Registration happens in the constructor, hence the check for a game object before IsActive.
  for (Selectable* s : std::vector<Selectable*>(All()))
    if (s->gameObject() && s->IsActive()) s->UpdateTint(dt);
}

void ColorBlock::Fields(FieldList<ColorBlock>& f) {
  REDOUBT_FIELD(f, normalColor);
  REDOUBT_FIELD(f, highlightedColor);
  REDOUBT_FIELD(f, pressedColor);
  REDOUBT_FIELD(f, selectedColor);
  REDOUBT_FIELD(f, disabledColor);
  REDOUBT_FIELD(f, colorMultiplier);
  REDOUBT_FIELD(f, fadeDuration);
}

void Selectable::Fields(FieldList<Selectable>& f) {
  REDOUBT_FIELD(f, interactable);
  REDOUBT_FIELD(f, colors);
  REDOUBT_FIELD(f, targetGraphic);
}

REDOUBT_COMPONENT(Selectable)

}  // namespace engine
