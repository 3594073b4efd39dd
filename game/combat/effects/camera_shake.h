#pragma once
// The main camera's shake (buildings set down, artillery hits, the drop test). ShakeGround keeps
// the camera's local position as originalPos and starts a shake of `duration`: every frame while
// it lasts the camera sits at originalPos plus a random point inside the unit sphere × shakeAmount,
// and the duration runs down by frame time × decreaseFactor (a duration of 1 lasts 0.2 s at the
// default). When it runs out the camera is put back at originalPos, so repeated shakes never drift
// the view. A shake started during a shake keeps the first one's resting place.
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class Transform;
}

namespace game {

class CameraShake : public engine::Component {
 public:
  engine::Ref<engine::Transform> camTransform;  // its own transform when none is set
  float shakeAmount = 0.3f;
  float decreaseFactor = 5;
  engine::Vector3 originalPos;
  float shakeDuration = 0;

  static void Fields(engine::FieldList<CameraShake>& f);
  void Start() override;
  void Update() override;

  void ShakeGround(float duration);

  // The main camera's shake; nullptr when none.
  static CameraShake* OnMainCamera();
};

}  // namespace game
