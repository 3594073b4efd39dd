/*
 * Turns key presses into changes of the engine's global time scale, with Space switching between
 * pause and normal speed and the other keys read only during a pause.
 */
#include "game/battle/slow_motion_script.h"

#include <string>

#include "engine/input/input.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/core/ui/number_text.h"

namespace game {

REDOUBT_COMPONENT(SlowMotionScript)

void SlowMotionScript::Fields(engine::FieldList<SlowMotionScript>& f) { REDOUBT_FIELD(f, paused); }

void SlowMotionScript::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
    paused = !paused;
    engine::Time::timeScale = paused ? 0.0f : 1.0f;
    if (!paused) engine::Log("Game Unpaused");
  }
  // The Space that starts a pause passes this check as well, so the new scale of 0 is logged in
  // the same frame.
  if (!paused || !engine::Input::anyKeyDown()) return;
  const std::string& typed = engine::Input::inputString();
  if (typed.size() == 1 && typed[0] >= '0' && typed[0] <= '9')
    engine::Time::timeScale = float(typed[0] - '0') / 10.0f;
  else if (typed == "+")
    engine::Time::timeScale = 0.001f;
  engine::Log("Slow Motion: " + General(engine::Time::timeScale));
}

}  // namespace game
