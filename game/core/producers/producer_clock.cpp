/*
 * Turns time away into seconds and a collected amount into a particle count.
 */
#include "game/core/producers/producer_clock.h"

#include <algorithm>

#include "engine/services/clock.h"

namespace game {

double SecondsAwaySince(engine::DateTime localThen) {
  const engine::DateTime then = engine::Clock::ToUtc(localThen);
  return std::max(0.0, (engine::Clock::UtcNow() - then).TotalSeconds());
}

int CollectParticleCount(int amount, float secondStep, float thirdStep) {
  // With steps 50 and 200: 7 gives 7, 30 gives 10, 50 gives 20, 200 gives 30.
  if (amount <= 9) return std::max(amount, 0);
  if (float(amount) < secondStep) return 10;
  if (float(amount) < thirdStep) return 20;
  return 30;
}

}  // namespace game
