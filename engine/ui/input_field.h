#pragma once
// A one-line text entry. A click focuses it; while focused it takes the characters typed each
// frame (Backspace removes the last one) until Return or a click elsewhere ends the edit, which
// runs onEndEdit. characterLimit counts characters, not bytes (0: no limit). Control characters
// and bytes that are not UTF-8 are not taken.
#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine {

class InputField : public Selectable, public PointerClickHandler {
 public:
  int characterLimit = 0;
  bool readOnly = false;
  Ref<Text> textComponent;   // shows the text
  Ref<Graphic> placeholder;  // shown while the text is empty
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  static void Fields(FieldList<InputField>& f);

  const std::string& text() const { return text_; }
  // Cut to the character limit; runs onValueChanged when the text changes.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit (running onEndEdit) if the field was focused.
  void DeactivateInputField();

  void Awake() override;
  void Update() override;
  void OnPointerClick(PointerEventData& e) override;
  void OnDeselect() override { DeactivateInputField(); }
  void OnDisable() override;

 private:
  std::string Limit(const std::string& value) const;
  void ShowText();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
