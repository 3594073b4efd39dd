/*
 * Awake takes the starting alpha from the label, so a fade begins at what is shown; Update steps
 * it and writes it back.
 */
#include "game/combat/units/warr_boost_anim.h"

#include "engine/math/mathf.h"
#include "engine/object/type_registry.h"
#include "engine/time/time.h"

namespace game {

void WarrBoostAnim::Fields(engine::FieldList<WarrBoostAnim>& f) {
  REDOUBT_FIELD(f, fadeTime);
  REDOUBT_FIELD(f, textComp);
  REDOUBT_FIELD(f, hideText);
}

void WarrBoostAnim::Awake() {
  if (!textComp) textComp = GetComponent<engine::Text>();
  if (textComp) alfaColor = textComp->color.a;
}

void WarrBoostAnim::Update() {
  const float goal = hideText ? 0.0f : 1.0f;
  if (alfaColor == goal) return;
  // With fadeTime 5 and a 0.02 s frame the step is 0.1. MoveTowards lands exactly on the goal, so
  // the equality test above ends the fade.
  alfaColor = engine::Mathf::MoveTowards(alfaColor, goal, fadeTime * engine::Time::deltaTime());
  if (textComp) textComp->color.a = alfaColor;
}

REDOUBT_COMPONENT(WarrBoostAnim)

}  // namespace game
