#pragma once
// A one-line notice in green or red: shown at full alpha for timeToHideWarning seconds, then faded
// out at hideSpeed alpha units per second. A touch starts the fade at once; a new notice replaces
// the one on screen (there is no queue).
#include <string>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace game {

class WarningText : public engine::Component {
 public:
  static constexpr const char* greenColor = "#6dd4a2";
  static constexpr const char* redColor = "#ec1854";

  float timeToHideWarning = 5;  // seconds at full alpha
  float hideSpeed = 2;          // alpha units per second while fading
  engine::Ref<engine::Text> textComponent;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Color newColor;  // the last colour parsed
  bool warningEnabled = false;
  float timer = 0;

  static void Fields(engine::FieldList<WarningText>& f);

  // textColor 0 is green, 1 red; any other value keeps the label's colour (logged).
  void ShowWarning(const std::string& warningText, int textColor);

  void Update() override;
};

}  // namespace game
