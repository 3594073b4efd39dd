/*
 * Decides whether a back key press counts, and clicks the first button that can take it. The order
 * of the caller's list sets the priority, and one call runs one click at most.
 */
#include "game/core/ui/back_key.h"

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/ui/fade_script.h"

namespace game::back_key {

namespace {

bool Fading() {
  // isDone alone is not enough: a finished FadeIn has isDone true at alpha 1 and still covers the
  // screen.
  for (const FadeScript* fade : engine::GameObject::FindObjectsOfType<FadeScript>())
    if (!fade->isDone || (fade->fadeImage && fade->fadeImage->color.a > 0)) return true;
  return false;
}

}  // namespace

bool PressedNow() {
  return engine::Input::GetKeyDown(engine::KeyCode::Escape) && !engine::SceneManager::HasPending() && !Fading();
}

bool PressFirstOpen(const std::vector<engine::Ref<engine::Button>>& buttons) {
  for (const engine::Ref<engine::Button>& button : buttons)
    if (button && button->gameObject()->activeInHierarchy() && button->IsInteractable()) {
      button->onClick.Invoke();
      return true;
    }
  return false;
}

}  // namespace game::back_key
