// The resource bar's counters: each change counts up or down in its own animation, after the one
// before it on the same counter and after that resource's collect particles have arrived.
#include <cstdlib>

#include "engine/math/mathf.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/core/ui/number_text.h"
#include "game/core/wallet/resources_script.h"

namespace game {

namespace {

constexpr float kWaitStepSeconds = 0.1f;
constexpr float kLongestSeconds = 2;
constexpr int kSmallChange = 5;  // changes up to this size take |change| / 2 whole seconds
// Collect particles clear their resource's wait flag as they come near the bar. A flag that no
// particle clears (none flew, or they were lost on the way) is dropped after this long, so the
// counter never waits for ever; a burst's particles arrive well within it.
constexpr float kLongestParticleWaitSeconds = 3;

}  // namespace

void ResourcesScript::Animate(Counter counter, int change) { StartCoroutine(AnimateWhenFree(counter, change)); }

engine::Routine ResourcesScript::AnimateWhenFree(Counter counter, int change) {
  bool* waitFlag = nullptr;
  const bool* running = nullptr;
  switch (counter) {
    case Counter::Coins: waitFlag = &waitForCoins, running = &coinAnimRunning; break;
    case Counter::PowerCells: waitFlag = &waitForPC, running = &pcAnimRunning; break;
    case Counter::Titanium: waitFlag = &waitForTit, running = &titAnimRunning; break;
  }
  float waitedForParticles = 0;
  while (*running || *waitFlag) {
    co_await engine::WaitForSeconds(kWaitStepSeconds);
    if (!*waitFlag) continue;
    waitedForParticles += kWaitStepSeconds;
    if (waitedForParticles >= kLongestParticleWaitSeconds) *waitFlag = false;
  }
  co_await RunCounter(counter, change);
}

engine::Routine ResourcesScript::RunCounter(Counter counter, int change) {
  bool* running = nullptr;
  float* duration = nullptr;
  const int* amount = nullptr;
  engine::Ref<engine::Text> label;
  switch (counter) {
    case Counter::Coins: running = &coinAnimRunning, duration = &coinDuration, amount = &coins, label = coinText; break;
    case Counter::PowerCells:
      running = &pcAnimRunning, duration = &pcDuration, amount = &diamonds, label = diamondText;
      break;
    case Counter::Titanium:
      running = &titAnimRunning, duration = &titDuration, amount = &titanium, label = titaniumText;
      break;
  }
  *running = true;
  const int start = *amount - change;
  *duration = std::abs(change) <= kSmallChange ? float(std::abs(change) / 2) : kLongestSeconds;
  for (float t = 0; t < *duration; t += engine::Time::deltaTime()) {
    const float shown = engine::Mathf::Lerp(0, float(change), t / *duration);
    if (label) label->text = N0(int64_t(start) + int64_t(shown));
    co_await engine::WaitForNextFrame();
  }
  if (label) label->text = N0(int64_t(start) + change);
  *running = false;
  if (counter == Counter::Coins || counter == Counter::Titanium) UpdateResorces();
  if (counter == Counter::Titanium) RefreshUpgradeMarks();
}

}  // namespace game
