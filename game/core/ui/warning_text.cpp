/*
 * Shows a notice and fades it by one timer: ShowWarning restarts it at full alpha, and Update
 * counts it up, then lowers the alpha until the notice switches itself off.
 */
#include "game/core/ui/warning_text.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/time/time.h"

namespace game {

void WarningText::Fields(engine::FieldList<WarningText>& f) {
  REDOUBT_FIELD(f, timeToHideWarning);
  REDOUBT_FIELD(f, hideSpeed);
  REDOUBT_FIELD(f, textComponent);
  REDOUBT_FIELD(f, canvasGroup);
}

void WarningText::ShowWarning(const std::string& warningText, int textColor) {
  timer = 0;
  warningEnabled = true;
  if (textComponent) textComponent->text = warningText;
  if (textColor == 0 || textColor == 1) {
    if (engine::TryParseHtmlString(textColor == 1 ? redColor : greenColor, newColor) && textComponent)
      textComponent->color = newColor;
  } else {
    engine::LogWarning("Unknown color for Warning Text module.");
  }
  if (canvasGroup) canvasGroup->alpha = 1;
}

void WarningText::Update() {
  if (!warningEnabled) return;
  const float dt = engine::Time::deltaTime();
  timer += dt;
  // Without a canvas group the alpha counts as 0, so the notice ends on its first update.
  float alpha = canvasGroup ? canvasGroup->alpha : 0;
  if (timer >= timeToHideWarning) {
    // At hideSpeed 2 a frame of 0.1 seconds takes off 0.2.
    alpha = std::max(0.0f, alpha - hideSpeed * dt);
    if (canvasGroup) canvasGroup->alpha = alpha;
  }
  if (alpha <= 0) {
    warningEnabled = false;
    timer = 0;
  }
  // Comes after the fade test, so a touch takes effect on the next frame.
  if (engine::Input::pointerHeld()) timer = timeToHideWarning;
}

REDOUBT_COMPONENT(WarningText)

}  // namespace game
