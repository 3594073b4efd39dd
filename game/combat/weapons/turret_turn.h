#pragma once
// The turning part of the gun towers that follow one troop (the Sniper, Cannon and Machine Gun,
// and the Thunder Gun): the step toward the target and the step back to the rest pose. The first
// step of each kind after the other tells the recorder (targeting, looked up) once; `targeting`
// and `lookingUp` are the weapon's own flags of that.
#include "engine/math/quaternion.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace game {

class BattleRecording;

namespace turret_turn {

// Turns the body toward lookRotation by `step` (the frame time times the aiming speed).
void TowardTarget(engine::Component& weapon, engine::Transform& body, engine::Quaternion lookRotation, float step,
                  BattleRecording* recorder, bool& targeting, bool& lookingUp);
// Turns the body back upright, keeping its heading, by `step`.
void ToRest(engine::Component& weapon, engine::Transform& body, float step, BattleRecording* recorder, bool& targeting,
            bool& lookingUp);

}  // namespace turret_turn
}  // namespace game
