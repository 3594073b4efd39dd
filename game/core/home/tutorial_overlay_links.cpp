/*
 * Searches the loaded scenes on every call and keeps no pointer; a controller without a tutorial
 * list counts as not playing, like no controller.
 */
#include "game/core/home/tutorial_overlay_links.h"

#include "engine/object/game_object.h"
#include "engine/platform/tutorial_manager.h"

namespace game {

TutorialOverlays* TutorialOverlays::InScene() { return engine::GameObject::FindObjectOfType<TutorialOverlays>(); }

bool TutorialOverlays::TutorialPlaying() {
  const TutorialOverlays* tutorial = InScene();
  const engine::TutorialManager* overlay = tutorial ? tutorial->Tutorials() : nullptr;
  return overlay && overlay->IsPlaying();
}

}  // namespace game
