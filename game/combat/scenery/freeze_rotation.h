#pragma once
// Keeps an object turned one way in the world whatever its parent does (a label over a building
// facing the camera): every frame its world rotation is the Euler angles setRotationToCamera.
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class FreezeRotation : public engine::Component {
 public:
  engine::Vector3 setRotationToCamera;  // Euler angles, degrees

  static void Fields(engine::FieldList<FreezeRotation>& f);
  void Update() override;
};

}  // namespace game
