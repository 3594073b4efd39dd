/*
 * Both functions slerp the body every call but flip the two flags, always to opposite values, only
 * when the weapon changes between following and resting, even with no recorder.
 */
#include "game/combat/weapons/turret_turn.h"

#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "game/core/replay/battle_recording_links.h"

namespace game::turret_turn {

void TowardTarget(engine::Component& weapon, engine::Transform& body, engine::Quaternion lookRotation, float step,
                  BattleRecording* recorder, bool& targeting, bool& lookingUp) {
  body.SetRotation(engine::Quaternion::Slerp(body.rotation(), lookRotation, step));
  if (targeting) return;
  if (recorder) recorder->towerTargeting(weapon.gameObject());
  targeting = true;
  lookingUp = false;
}

void ToRest(engine::Component& weapon, engine::Transform& body, float step, BattleRecording* recorder, bool& targeting,
            bool& lookingUp) {
  // A roll of 360 degrees is the same orientation as 0, so a body pitched 30 degrees at yaw 90
  // heads for level at yaw 90.
  const engine::Quaternion rest = engine::Quaternion::Euler(0, body.localEulerAngles().y, 360);
  body.SetRotation(engine::Quaternion::Slerp(body.rotation(), rest, step));
  if (lookingUp) return;
  if (recorder) recorder->towerLookedUp(weapon.gameObject());
  targeting = false;
  lookingUp = true;
}

}  // namespace game::turret_turn
