/*
 * Lifts a floating label and later fades it, moving each value a share of its remaining way per
 * frame, so both changes start fast and slow down.
 */
#include "game/combat/effects/cbt_animation.h"

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

namespace game {

void CBTanimation::Fields(engine::FieldList<CBTanimation>& f) {
  REDOUBT_FIELD(f, CBTheight);
  REDOUBT_FIELD(f, timeToFadeOut);
  REDOUBT_FIELD(f, textComp);
}

void CBTanimation::Start() {
  if (!textComp) textComp = GetComponentInChildren<engine::Text>();
  timer = 0;
}

void CBTanimation::Update() {
  // A frame of 0.02 s gives 0.04: from height 0 towards 5 the first step is 0.2, the next 0.192.
  const float blend = 2 * engine::Time::deltaTime();
  engine::Vector3 local = transform()->localPosition();
  local.y = engine::Mathf::Lerp(local.y, CBTheight, blend);
  transform()->SetLocalPosition(local);
  timer += engine::Time::deltaTime();
  if (timer > timeToFadeOut && textComp) textComp->color.a = engine::Mathf::Lerp(textComp->color.a, 0, blend);
}

REDOUBT_COMPONENT(CBTanimation)

}  // namespace game
