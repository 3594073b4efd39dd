#include "game/core/ui/fade_script.h"

#include "engine/math/mathf.h"
#include "engine/object/type_registry.h"
#include "engine/time/time.h"

namespace game {

void FadeScript::Fields(engine::FieldList<FadeScript>& f) {
  REDOUBT_FIELD(f, fadeImage);
  REDOUBT_FIELD(f, fadeRate);
  REDOUBT_FIELD(f, extraTimeToWait);
}

void FadeScript::Methods(engine::MethodList<FadeScript>& m) {
  REDOUBT_METHOD(m, FadeIn);
  REDOUBT_METHOD(m, FadeOut);
}

void FadeScript::FadeIn() {
  isDone = false;
  targetAlpha = 1;
  timer = extraTimeToWait;  // a cover does not wait
}

void FadeScript::FadeOut() {
  isDone = false;
  startTimer = true;
  targetAlpha = 0;
}

void FadeScript::Update() {
  const float dt = engine::Time::deltaTime();
  if (startTimer) timer += dt;
  // Without an image there is nothing to wait for: callers would otherwise wait forever.
  const float alpha = fadeImage ? fadeImage->color.a : targetAlpha;
  if (alpha != targetAlpha && timer >= extraTimeToWait) {
    isDone = false;
    fadeImage->color.a = engine::Mathf::MoveTowards(alpha, targetAlpha, fadeRate * dt);
  } else if (alpha == targetAlpha) {
    startTimer = false;
    isDone = true;
    timer = 0;
  }
  // The cover takes the player's taps only while it shows; a clear image lets them through.
  if (fadeImage) fadeImage->raycastTarget = fadeImage->color.a > 0;
}

REDOUBT_COMPONENT(FadeScript)

}  // namespace game
