/*
 * Checks the panels once a frame and rewrites the pieces' canvas groups just when the answer
 * differs from locked_, so a frame without a change leaves the groups alone.
 */
#include "game/core/home/home_hud_lock.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/ui/canvas_group.h"

namespace game {

void HomeHudLock::Fields(engine::FieldList<HomeHudLock>& f) {
  REDOUBT_FIELD(f, screenPanels);
  REDOUBT_FIELD(f, hudPieces);
}

bool HomeHudLock::PanelShown() const {
  for (const engine::Ref<engine::GameObject>& panel : screenPanels)
    if (panel && panel->activeInHierarchy()) return true;
  return false;
}

void HomeHudLock::LateUpdate() {
  const bool shown = PanelShown();
  if (shown != locked_) Lock(shown);
}

void HomeHudLock::Lock(bool locked) {
  locked_ = locked;
  for (const engine::Ref<engine::GameObject>& piece : hudPieces) {
    if (!piece) continue;
    auto* group = piece->GetComponent<engine::CanvasGroup>();
    if (!group) group = piece->AddComponent<engine::CanvasGroup>();
    // Unlocking writes full opacity, not a remembered value, so a piece that needs partial alpha
    // must get it from something other than this group.
    group->alpha = locked ? 0 : 1;
    group->interactable = !locked;
    group->blocksRaycasts = !locked;
  }
}

REDOUBT_COMPONENT(HomeHudLock)

}  // namespace game
