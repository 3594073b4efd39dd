/*
 * Draws random numbers for effects from a stream of their own, so effects do not shift the
 * sequence other users of Random see. Each draw swaps the stream's state into Random, calls the
 * usual function, keeps the advanced state and puts the shared one back. The fixed seed makes the
 * stream repeat.
 */
#include "engine/render/effect_random.h"

#include "engine/services/random.h"
#include "engine/services/test_resets.h"

namespace engine {

namespace {

constexpr int kSeed = 0x5EED;

// Seeding goes through the shared generator, so its state is saved first and restored after.
Random::State SeededState() {
  const Random::State shared = Random::GetState();
  Random::InitState(kSeed);
  const Random::State seeded = Random::GetState();
  Random::SetState(shared);
  return seeded;
}

Random::State& Stream() {
  static Random::State state = SeededState();
  return state;
}

// Runs one draw of the shared shapes on the effects' stream, leaving the shared one as it was.
template <class Draw>
auto OnStream(Draw draw) {
  const Random::State shared = Random::GetState();
  Random::SetState(Stream());
  const auto value = draw();
  Stream() = Random::GetState();
  Random::SetState(shared);
  return value;
}

}  // namespace

int EffectRandom::Range(int min, int max) {
  return OnStream([&] { return Random::Range(min, max); });
}

float EffectRandom::Range(float min, float max) {
  return OnStream([&] { return Random::Range(min, max); });
}

Vector3 EffectRandom::insideUnitSphere() {
  return OnStream([] { return Random::insideUnitSphere(); });
}

void EffectRandom::ResetForTests() { Stream() = SeededState(); }
REDOUBT_REGISTER_TEST_RESET(EffectRandom::ResetForTests);

}  // namespace engine
