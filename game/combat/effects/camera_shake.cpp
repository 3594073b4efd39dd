/*
 * Shakes the camera by placing its transform at a random offset from a remembered resting place
 * each frame. ShakeGround sets the running time and Update counts it down, restoring the place
 * when it runs out. shakeDuration doubles as the running flag: above zero means a shake is on.
 */
#include "game/combat/effects/camera_shake.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/effect_random.h"
#include "engine/time/time.h"

namespace game {

void CameraShake::Fields(engine::FieldList<CameraShake>& f) {
  REDOUBT_FIELD(f, camTransform);
  REDOUBT_FIELD(f, shakeAmount);
  REDOUBT_FIELD(f, decreaseFactor);
  REDOUBT_FIELD(f, shakeDuration);
}

void CameraShake::Start() {
  if (!camTransform) camTransform = engine::Ref<engine::Transform>(transform());
}

void CameraShake::ShakeGround(float duration) {
  // Filled here too, so a shake asked for before Start has run still has a transform to move.
  if (!camTransform) camTransform = engine::Ref<engine::Transform>(transform());
  // A shake on top of a running one would otherwise take a shaken position as the place to return to.
  if (shakeDuration <= 0) originalPos = camTransform->localPosition();
  // Replaces the time left instead of adding to it: a call with 0.2 while 0.5 remains shortens the
  // shake.
  shakeDuration = duration;
}

void CameraShake::Update() {
  if (shakeDuration <= 0 || !camTransform) return;
  camTransform->SetLocalPosition(originalPos + engine::EffectRandom::insideUnitSphere() * shakeAmount);
  shakeDuration -= engine::Time::deltaTime() * decreaseFactor;
  if (shakeDuration <= 0) camTransform->SetLocalPosition(originalPos);
}

CameraShake* CameraShake::OnMainCamera() {
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->GetComponent<CameraShake>() : nullptr;
}

REDOUBT_COMPONENT(CameraShake)

}  // namespace game
