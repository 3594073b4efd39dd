/*
 * Edits a line of text from the characters typed each frame. ActivateInputField sets the focus,
 * Update applies the typing through SetText, and DeactivateInputField ends the edit; ShowText
 * carries each change to the text and placeholder components.
 */
#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/utf8.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

void RemoveLastCharacter(std::string& s) {
  // Counts characters, not bytes: "aé" is 3 bytes but 2 characters, and becomes "a".
  const size_t characters = Utf8::CountCharacters(s);
  if (characters > 0) s.resize(Utf8::TruncateToCharacters(s, characters - 1).size());
}

}  // namespace

std::string InputField::Limit(const std::string& value) const {
  if (characterLimit <= 0) return value;
  return std::string(Utf8::TruncateToCharacters(value, size_t(characterLimit)));
}

void InputField::SetText(const std::string& value) {
  // Limited before comparing, so a long value that is cut back to the current text raises no
  // event.
  std::string limited = Limit(value);
  if (limited == text_) return;
  SetTextWithoutNotify(limited);
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  text_ = Limit(value);
  ShowText();
}

void InputField::ShowText() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable()) return;
  focused_ = true;
  if (EventSystem::currentSelectedGameObject() != gameObject()) Select();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deselects or deactivates the field does not run
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::Awake() { SetTextWithoutNotify(text_); }

void InputField::Update() {
  if (!focused_ || readOnly) return;
  const std::string& typed = Input::inputString();
  if (typed.empty()) return;
  std::string edited = text_;
  bool submitted = false;
  for (const Utf8::Character& c : Utf8::Characters(typed)) {
    if (c.codePoint == U'\b') {
      RemoveLastCharacter(edited);
    } else if (c.codePoint == U'\n' || c.codePoint == U'\r') {
      submitted = true;
      // Anything typed after Return in the same frame is dropped.
      break;
    } else if (c.valid && c.codePoint >= 0x20 && c.codePoint != 0x7F &&
               (characterLimit <= 0 || Utf8::CountCharacters(edited) < size_t(characterLimit))) {
      edited += c.bytes;
    }
  }
  // One call for the whole frame: onValueChanged runs at most once here, and before onEndEdit.
  SetText(edited);
  if (submitted) {
    DeactivateInputField();
    // A listener of onEndEdit may have selected another object; that selection is kept.
    if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
  }
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Fields(FieldList<InputField>& f) {
  f("text", &InputField::text_);
  REDOUBT_FIELD(f, characterLimit);
  REDOUBT_FIELD(f, readOnly);
  REDOUBT_FIELD(f, textComponent);
  REDOUBT_FIELD(f, placeholder);
  REDOUBT_FIELD(f, onValueChanged);
  REDOUBT_FIELD(f, onEndEdit);
}

REDOUBT_COMPONENT_DERIVED(InputField, Selectable)

}  // namespace engine
