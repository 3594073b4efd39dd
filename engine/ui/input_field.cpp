#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte length of the first `n` characters of UTF-8 text.
size_t BytesOfCharacters(const std::string& s, size_t n) {
  size_t i = 0;
  for (size_t count = 0; i < s.size(); ++count) {
    if (count == n) break;
    ++i;
    while (i < s.size() && IsContinuationByte(s[i])) ++i;
  }
  return i;
}

size_t CharacterCount(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += IsContinuationByte(c) ? 0 : 1;
  return n;
}

void RemoveLastCharacter(std::string& s) {
  while (!s.empty() && IsContinuationByte(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}

}  // namespace

std::string InputField::Limit(const std::string& value) const {
  if (characterLimit <= 0) return value;
  return value.substr(0, BytesOfCharacters(value, size_t(characterLimit)));
}

void InputField::SetText(const std::string& value) {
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
  for (size_t i = 0; i < typed.size() && !submitted;) {
    size_t length = 1;
    while (i + length < typed.size() && IsContinuationByte(typed[i + length])) ++length;
    std::string character = typed.substr(i, length);
    i += length;
    if (character == "\b") {
      RemoveLastCharacter(edited);
    } else if (character == "\n" || character == "\r") {
      submitted = true;
    } else if (static_cast<unsigned char>(character[0]) >= 0x20 && character[0] != 0x7F &&
               (characterLimit <= 0 || CharacterCount(edited) < size_t(characterLimit))) {
      edited += character;
    }
  }
  SetText(edited);
  if (submitted) {
    DeactivateInputField();
    if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
  }
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

REDOUBT_COMPONENT_DERIVED(InputField, Selectable)

}  // namespace engine
