/*
 * Fades the collect icon through the alpha of its canvas group. ShowCollectImg and HideCollectImg
 * only raise a flag; Update moves the alpha over the following frames and drops the flag at the
 * end of the range. Start must have found the canvas group, as Update does nothing without it.
 */
#include "game/base/jobs/building_ui.h"

#include <algorithm>

#include "engine/object/fields.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

void BuildingUI::Fields(engine::FieldList<BuildingUI>& f) {
  REDOUBT_FIELD(f, upgSlider);
  REDOUBT_FIELD(f, upgSliderFillImg);
  REDOUBT_FIELD(f, upgSliderTimeLeft);
  REDOUBT_FIELD(f, buildingState);
  REDOUBT_FIELD(f, buildingName);
  REDOUBT_FIELD(f, buildingHealth);
  REDOUBT_FIELD(f, buildingDamage);
  REDOUBT_FIELD(f, ranges);
  REDOUBT_FIELD(f, possibleUpgImage);
  REDOUBT_FIELD(f, isUsingCollectImg);
  REDOUBT_FIELD(f, collectImage);
}

void BuildingUI::Methods(engine::MethodList<BuildingUI>& m) {
  REDOUBT_METHOD(m, ShowCollectImg);
  REDOUBT_METHOD(m, HideCollectImg);
}

void BuildingUI::Start() {
  if (!isUsingCollectImg || !collectImage) return;
  cg = collectImage->GetComponent<engine::CanvasGroup>();
  if (!cg) return;
  // Cleared before the object is switched on, so the icon does not flash up at its authored
  // opacity.
  cg->alpha = 0;
  collectImage->SetActive(true);
}

void BuildingUI::Update() {
  if (!cg) return;
  const float dt = engine::Time::deltaTime();
  if (show) {
    // Capped at 1: from 0.9, a frame of 0.25 seconds ends the fade.
    cg->alpha = std::min(1.0f, cg->alpha + dt);
    if (cg->alpha >= 1) show = false;
  }
  if (hide) {
    cg->alpha = std::max(0.0f, cg->alpha - dt);
    if (cg->alpha <= 0) hide = false;
  }
}

void BuildingUI::ShowCollectImg() {
  if (isUsingCollectImg) show = true;
}

void BuildingUI::HideCollectImg() {
  if (isUsingCollectImg) hide = true;
}

REDOUBT_COMPONENT(BuildingUI)

}  // namespace game
