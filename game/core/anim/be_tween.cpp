#include "game/core/anim/be_tween.h"

#include <algorithm>
#include <cmath>

#include "engine/object/type_registry.h"
#include "engine/time/time.h"

namespace game::UIAnimation {

namespace {

constexpr float kBack = 1.70158f;  // how far the back easings overshoot

float Cube(float v) { return v * v * v; }

bool RunsBothWays(BETweenLoop loop) { return loop == BETweenLoop::pingpong || loop == BETweenLoop::mirror; }

}  // namespace

float BETween::Transition(BETweenMethod _method, float ratio) {
  const float r = ratio;
  switch (_method) {
    case BETweenMethod::linear: return r;
    case BETweenMethod::easeIn: return Cube(r);
    case BETweenMethod::easeOut: return Cube(r - 1) + 1;
    case BETweenMethod::easeInOut: return r < 0.5f ? 0.5f * Cube(2 * r) : 0.5f * (Cube(2 * r - 2) + 1) + 0.5f;
    case BETweenMethod::easeOutIn: return r < 0.5f ? 0.5f * (Cube(2 * r - 1) + 1) : 0.5f * Cube(2 * r - 1) + 0.5f;
    case BETweenMethod::easeInBack: return r * r * ((kBack + 1) * r - kBack);
    case BETweenMethod::easeOutBack: {
      const float s = r - 1;
      return s * s * ((kBack + 1) * s + kBack) + 1;
    }
  }
  return 0;
}

float BETween::UpdateRealTimeDelta() {
  timeCurrent = engine::Time::realtimeSinceStartup();
  timeActual += std::max(0.0f, timeCurrent - timeStart);
  // Whole milliseconds (halves to even); the rest waits for the next step.
  const float step = std::nearbyint(timeActual * 1000) / 1000;
  timeActual -= step;
  timeStart = timeCurrent;
  return std::min(step, 1.0f);
}

void BETween::ApplyStart() {
  Started = true;
  if (applyFrom) ApplyValue(from);
  if (onStart) onStart();
}

void BETween::Clear() { engine::Destroy(this); }

void BETween::Start() {
  if (ignoreTimeScale) {
    timeDelta = 0;
    timeStart = engine::Time::realtimeSinceStartup();
  }
}

float BETween::WrapRatio(float ratio) {
  // A tween without length is over at once.
  if (duration <= 0) {
    End = true;
    return 1;
  }
  if (ratio > 1) {
    if (!RunsBothWays(loopStyle)) {
      ratio -= 1;
      timeAge -= duration;
      End = true;
    } else if (Increase) {
      ratio -= 1;
      timeAge -= duration;
      Increase = false;
    } else {
      End = true;
      // Another round trip follows: start it out again.
      if (loopCount != 1) {
        ratio -= 1;
        timeAge -= duration;
        Increase = true;
      }
    }
  }
  if (End && loopCount == 1) ratio = 1;
  // A frame longer than a whole run must not carry the value past either end.
  return std::clamp(ratio, 0.0f, 1.0f);
}

void BETween::Update() {
  const float dt = ignoreTimeScale ? UpdateRealTimeDelta() : engine::Time::deltaTime();
  if (delay > 0) {
    delay -= dt;
    if (delay >= 0) return;
    timeAge = -delay;
    ApplyStart();
  } else {
    if (!Started) ApplyStart();
    timeAge += dt;
  }

  float ratio = WrapRatio(duration > 0 ? timeAge / duration : 1);
  if (RunsBothWays(loopStyle) && !Increase) ratio = 1 - ratio;
  if (onUpdate) onUpdate(ratio);

  // Written as a blend so both ends come out exact.
  const float eased = Transition(method, ratio);
  current = from * (1 - eased) + to * eased;
  ApplyValue(current);

  if (!End) return;
  End = false;
  --loopCount;
  if (type == BETweenType::active && goTarget) goTarget->SetActive(to.x > 0.5f);
  if (loopCount == 0) {
    if (onFinish) onFinish();
    Clear();
  }
}

REDOUBT_COMPONENT(BETween)

}  // namespace game::UIAnimation
