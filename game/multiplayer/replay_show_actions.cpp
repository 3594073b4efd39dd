/*
 * Shows and fades order icons from a stored alpha per action. HideAction merely queues an action;
 * Update then lowers its alpha, and ShowAction takes it off the queue again. Apply copies the
 * alpha to the icon, so an unassigned icon is skipped while its alpha still runs.
 */
#include "game/multiplayer/replay_show_actions.h"

#include <algorithm>

#include "engine/object/fields.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/time/time.h"

namespace game {

REDOUBT_COMPONENT(ReplayShowActions)

void ReplayShowActions::Fields(engine::FieldList<ReplayShowActions>& f) {
  REDOUBT_FIELD(f, mergeTroops);
  REDOUBT_FIELD(f, flare);
  REDOUBT_FIELD(f, stopTroops);
}

engine::Image* ReplayShowActions::Icon(ActionsToShow action) const {
  switch (action) {
    case ActionsToShow::SynchroniseTroops: return mergeTroops.get();
    case ActionsToShow::FlareActive: return flare.get();
    case ActionsToShow::StopTroops: return stopTroops.get();
  }
  return nullptr;
}

float& ReplayShowActions::Alpha(ActionsToShow action) {
  if (action == ActionsToShow::FlareActive) return flareAlpha;
  if (action == ActionsToShow::StopTroops) return stopTroopsAlpha;
  return mergeTroopsAlpha;
}

void ReplayShowActions::Apply(ActionsToShow action) {
  if (engine::Image* icon = Icon(action)) icon->color.a = Alpha(action);
}

void ReplayShowActions::Start() {
  for (ActionsToShow action : {ActionsToShow::SynchroniseTroops, ActionsToShow::FlareActive, ActionsToShow::StopTroops})
    if (engine::Image* icon = Icon(action)) icon->gameObject()->SetActive(false);
}

void ReplayShowActions::ShowAction(ActionsToShow action) {
  Alpha(action) = 1;
  Apply(action);
  if (engine::Image* icon = Icon(action)) icon->gameObject()->SetActive(true);
  hideAction.erase(std::remove(hideAction.begin(), hideAction.end(), action), hideAction.end());
}

void ReplayShowActions::HideAction(ActionsToShow action) {
  // A second entry for the same action would take dt off its alpha twice per frame.
  if (std::find(hideAction.begin(), hideAction.end(), action) == hideAction.end()) hideAction.push_back(action);
}

void ReplayShowActions::Update() {
  const float dt = engine::Time::deltaTime();
  std::vector<ActionsToShow> fading;
  for (ActionsToShow action : hideAction) {
    float& alpha = Alpha(action);
    // The clamp makes the last step land on exactly 0: with dt 0.25 an alpha of 1 goes 0.75, 0.5,
    // 0.25, 0, and the fourth frame deactivates the icon and drops the action.
    alpha = std::max(0.0f, alpha - dt);
    Apply(action);
    if (alpha > 0) {
      fading.push_back(action);
    } else if (engine::Image* icon = Icon(action)) {
      icon->gameObject()->SetActive(false);
    }
  }
  hideAction = std::move(fading);
}

}  // namespace game
