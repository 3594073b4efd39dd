#pragma once
// A part that spins for ever (a drone's rotor, a radar): rotateSpeed degrees per second about its
// own up axis, or with rotateZ about its own forward axis (reverseDir) or its backward axis.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class RotateAroundWorldsY : public engine::Component {
 public:
  bool rotateZ = false;
  bool reverseDir = false;
  float rotateSpeed = 100;  // degrees per second

  static void Fields(engine::FieldList<RotateAroundWorldsY>& f);
  void Update() override;
};

}  // namespace game
