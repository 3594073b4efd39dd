/*
 * Ties a row of buttons to the engine's global time scale. The press handler and the start-up pass
 * read one constant speed table by button index, so the labels, the lit button and the applied
 * speed have a single source. The current speed lives in Time::timeScale alone; no copy is kept
 * here.
 */
#include "game/battle/game_speed_script.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/ui/number_text.h"

namespace game {

REDOUBT_COMPONENT(GameSpeedScript)

void GameSpeedScript::Fields(engine::FieldList<GameSpeedScript>& f) {
  REDOUBT_FIELD(f, onButtonSprite);
  REDOUBT_FIELD(f, offButtonSprite);
  REDOUBT_FIELD(f, speedButtons);
}

void GameSpeedScript::Methods(engine::MethodList<GameSpeedScript>& m) { REDOUBT_METHOD(m, ChangeGameSpeed); }

namespace {

constexpr float kSpeeds[] = {0.5f, 1, 2, 3};

// Prefers the button's target graphic when that is an Image, then an Image on the button itself; a
// button with neither stays as it is.
void ShowSprite(engine::Button* button, const std::string& sprite) {
  if (!button) return;
  auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.get());
  if (!image) image = button->GetComponent<engine::Image>();
  if (image) image->sprite = sprite;
}

}  // namespace

void GameSpeedScript::ChangeGameSpeed(int buttonIndex) {
  for (const engine::Ref<engine::Button>& button : speedButtons) ShowSprite(button.get(), offButtonSprite);
  if (buttonIndex < 0 || buttonIndex >= int(std::size(kSpeeds))) {
    engine::LogWarning("Wrong Game Speed Button index.");
    return;
  }
  engine::Time::timeScale = kSpeeds[buttonIndex];
  // The list may be shorter than the table: with three buttons, index 3 still sets speed 3 and
  // lights none.
  if (size_t(buttonIndex) < speedButtons.size()) ShowSprite(speedButtons[size_t(buttonIndex)].get(), onButtonSprite);
}

void GameSpeedScript::Start() {
  for (size_t i = 0; i < speedButtons.size() && i < std::size(kSpeeds); ++i) {
    engine::Button* button = speedButtons[i].get();
    if (!button) continue;
    if (auto* label = button->gameObject()->GetComponentInChildren<engine::Text>(true))
      label->text = General(kSpeeds[i]) + "x";
    // Exact comparison works for a scale taken from this table or reset by OnDisable.
    ShowSprite(button, kSpeeds[i] == engine::Time::timeScale ? onButtonSprite : offButtonSprite);
  }
}

void GameSpeedScript::OnDisable() { engine::Time::timeScale = 1; }

}  // namespace game
