#pragma once
// A resource piece that bursts out from where it was made and then flies to its resource counter
// on the bar (the shared half of Res3dParticles and UIParticles):
//
// - On start it draws its wait at the burst point from [toUiDelayTimeMin, toUiDelayTimeMax] and a
//   tilt of its burst direction (Tilt), and turns by the tilt about its own axes.
// - Until it flies, it eases towards startPos + its own up × burstHeight by burstSpeed × frame time
//   of the way; once closer than toUiSpeedUp to that point its wait runs, and when the wait is
//   over it flies in the same frame.
// - Flying, it moves towards Target() by toUiSpeed per second, never past it. Within 5 of the
//   target it clears its resource's wait flag on the wallet (every frame while that holds), so the
//   counter starts counting while the piece is still on its way; within 0.1 it plays its arrival
//   sound and is destroyed. A piece whose kind has no flag or sound logs a warning in their place
//   (UnsetKindWarning for kind 0) and is still destroyed on arrival.
#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace engine {
class Transform;
}

namespace game {

class FlyingPiece : public engine::Component {
 public:
  engine::Ref<engine::Transform> uiTargetPos;  // the counter to fly to
  int resourceType = 0;                        // 1 coins, 2 titanium, 3 power cells
  float burstSpeed = 0;
  float toUiSpeed = 0;  // units per second
  float toUiSpeedUp = 1.5f;
  float burstHeight = 0;
  int burstAngle = 0;  // degrees
  float toUiDelayTimeMin = 0, toUiDelayTimeMax = 1;

  // ---- state ----
  engine::Vector3 randomDirection, startPos;
  bool moveToUI = false;
  float timer = 0, toUiDelayTime = 0;

  void Start() override;
  void Update() override;

 protected:
  FlyingPiece(float burstSpeedDefault, float toUiSpeedDefault, float burstHeightDefault, int burstAngleDefault);
  // The tilt of the burst direction, in degrees about the piece's own axes.
  virtual engine::Vector3 Tilt() const = 0;
  // Where the piece flies to; false while there is no counter to fly to (the piece waits).
  virtual bool Target(engine::Vector3& out) const = 0;
  virtual const char* UnsetKindWarning() const = 0;
  // Power cells are flown by UI pieces only.
  virtual bool FliesPowerCells() const = 0;

 private:
  void Fly();
  // False, with the warning, for a kind without a flag or sound.
  bool KindIsKnown() const;
  void ClearWaitFlag() const;
  void PlayArrivalSound() const;
};

}  // namespace game
