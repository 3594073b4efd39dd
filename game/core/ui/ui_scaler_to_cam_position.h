#pragma once
// Keeps a world-space label at the same apparent size however far the camera is: its scale is
// its distance to the camera over the distance at which it has scale 1.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/render/camera.h"

namespace game {

class UiScalerToCamPosition : public engine::Component {
 public:
  float camInitDistance = 170;      // the distance at which the label has scale 1
  engine::Ref<engine::Camera> cam;  // the main camera when not set
  float dist = 0;                   // the last distance measured

  static void Fields(engine::FieldList<UiScalerToCamPosition>& f);

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
