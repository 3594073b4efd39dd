// The pick-and-move controller's camera settings, bound to scene controls. The touch camera zooms
// by moving along its view only, so every mode keeps that zoom: the limits it is given are heights
// in the translation mode; in the orthographic and field-of-view modes the lens takes the mode's
// zoom value and the camera its reset height.
#include "engine/object/game_object.h"
#include "engine/platform/touch_camera.h"
#include "engine/platform/touch_picking.h"
#include "engine/render/camera.h"
#include "game/base/picking/demo_controller.h"

namespace game {

namespace {

engine::Camera* CameraOf(engine::MobileTouchCamera* touchCamera) {
  return touchCamera ? touchCamera->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace

void DemoController::SetCameraModeOrtho() {
  if (engine::Camera* camera = CameraOf(touchCamera())) {
    camera->orthographic = true;
    camera->orthographicSize = 7;
  }
  ResetCamPosition(20);
}

void DemoController::SetCameraModePerspective() {
  if (engine::Camera* camera = CameraOf(touchCamera())) {
    camera->orthographic = false;
    camera->fieldOfView = 60;
  }
  ResetCamPosition(10);
}

void DemoController::SetCameraModePerspectiveTranslation() {
  if (engine::Camera* camera = CameraOf(touchCamera())) {
    camera->orthographic = false;
    camera->fieldOfView = 60;
  }
  if (engine::MobileTouchCamera* camera = touchCamera()) {
    camera->camZoomMin = 5;
    camera->camZoomMax = 40;
  }
  ResetCamPosition(10);
}

void DemoController::ResetCamPosition(float distance) {
  engine::MobileTouchCamera* camera = touchCamera();
  if (!camera) return;
  // A camera looking down on the ground plane rises above its origin; one looking along it steps back.
  const bool looksDown = camera->transform()->forward().y < -1e-4f;
  camera->transform()->SetPosition(looksDown ? engine::Vector3{0, distance, 0} : engine::Vector3{0, 0, -distance});
  camera->ClampToBounds();
}

void DemoController::SetSnapAngleStraight() {
  if (picking()) picking()->snapAngle = 0;
}

void DemoController::SetSnapAngleDiagonal() {
  if (picking()) picking()->snapAngle = 45;
}

void DemoController::ToggleCamAngle(bool straight) {
  if (straight)
    SetSnapAngleStraight();
  else
    SetSnapAngleDiagonal();
}

void DemoController::SetSnappingEnabled(bool enabled) {
  if (picking()) picking()->snapToGrid = enabled;
}

// The touch camera neither turns nor tilts, so these two settings have nothing to switch.
void DemoController::SetRotationEnabled(bool /*enabled*/) {}
void DemoController::SetTiltEnabled(bool /*enabled*/) {}

void DemoController::ToggleObjectActive(engine::GameObject* target) {
  if (target) target->SetActive(!target->activeInHierarchy());
}

void DemoController::SetInputOnLockedArea() {
  if (engine::MobileTouchCamera* camera = touchCamera())
    if (auto* input = camera->GetComponent<engine::TouchInputController>()) input->isInputOnLockedArea = true;
}

}  // namespace game
