/*
 * Moves an object through a small state machine: timer spaces the strokes, timerOfMovement
 * measures the present way, and the two flags tell its direction, both false meaning rest.
 */
#include "game/combat/special/en_booster_piston_anim.h"

#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/time/time.h"

namespace game {

namespace {

constexpr float kSnapShare = 0.9f;

}  // namespace

using engine::Vector3;

void EnBoosterPistonAnim::Fields(engine::FieldList<EnBoosterPistonAnim>& f) {
  REDOUBT_FIELD(f, moveSpeed);
  REDOUBT_FIELD(f, movePistonInterval);
  REDOUBT_FIELD(f, upDir);
}

void EnBoosterPistonAnim::Update() {
  timer += engine::Time::deltaTime();
  timerOfMovement += engine::Time::deltaTime();
  if (timer >= movePistonInterval) {
    timer = timerOfMovement = 0;
    movingDown = true;
    return;
  }
  if (!movingDown && !movingUp) return;
  engine::Transform* t = transform();
  const Vector3 at = t->position();
  // Worked out per moving frame, so the stroke follows a parent that moves; without a parent the
  // upper end is at height 0.
  const float parentHeight = t->parent() ? t->parent()->position().y : 0;
  upPos = {at.x, parentHeight, at.z};
  downPos = {at.x, parentHeight - 1, at.z};
  const Vector3 from = movingDown ? upPos : downPos;
  const Vector3 to = movingDown ? downPos : upPos;
  // The ends are 1 apart, so at speed 3 a way is 0.6 done after 0.2 s.
  const float share = moveSpeed * timerOfMovement / Vector3::Distance(upPos, downPos);
  t->SetPosition(from + (to - from) * share);
  if (share <= kSnapShare) return;
  t->SetPosition(to);
  timerOfMovement = 0;
  // The order matters: movingUp takes the old movingDown, so a way down leads to a way up and a
  // way up to rest.
  movingUp = movingDown;
  movingDown = false;
}

REDOUBT_COMPONENT(EnBoosterPistonAnim)

}  // namespace game
