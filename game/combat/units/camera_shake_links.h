#pragma once
// The main camera's shake, which comes with a later subsystem: a building set down on the home base
// shakes the ground. The shake component on "Main Camera" implements this; while none does, nothing
// shakes.
namespace game {

class GroundShake {
 public:
  virtual ~GroundShake() = default;
  virtual void ShakeGround() = 0;

  // The shake of "Main Camera"; nullptr when none.
  static GroundShake* OnMainCamera();
};

}  // namespace game
