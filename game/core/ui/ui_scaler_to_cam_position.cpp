#include "game/core/ui/ui_scaler_to_cam_position.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"

namespace game {

void UiScalerToCamPosition::Fields(engine::FieldList<UiScalerToCamPosition>& f) {
  REDOUBT_FIELD(f, camInitDistance);
  REDOUBT_FIELD(f, cam);
}

void UiScalerToCamPosition::OnEnable() {
  if (!cam) cam = engine::Camera::main();
}

void UiScalerToCamPosition::Update() {
  // Without a camera the label keeps its size this frame and looks again.
  if (!cam) {
    cam = engine::Camera::main();
    return;
  }
  dist = engine::Vector3::Distance(transform()->position(), cam->transform()->position());
  if (camInitDistance <= 0) return;  // no size to keep
  transform()->SetLocalScale(engine::Vector3::one() * (dist / camInitDistance));
}

REDOUBT_COMPONENT(UiScalerToCamPosition)

}  // namespace game
