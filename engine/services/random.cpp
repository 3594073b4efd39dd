#include "engine/services/random.h"

#include <algorithm>
#include <cmath>

#include "engine/services/test_resets.h"

namespace engine {
namespace {

// Spreads a 32-bit seed over the state words, so nearby seeds give unrelated sequences.
uint32_t SplitMix32(uint32_t& s) {
  uint32_t z = (s += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

Random::State Seeded(int seed) {
  uint32_t s = uint32_t(seed);
  Random::State state{SplitMix32(s), SplitMix32(s), SplitMix32(s), SplitMix32(s)};
  if (state.x == 0 && state.y == 0 && state.z == 0 && state.w == 0) state.w = 1;  // xorshift's one dead state
  return state;
}

Random::State& Current() {
  static Random::State state = Seeded(0);
  return state;
}

// A coordinate in [-1, 1].
float Signed() { return Random::value() * 2.0f - 1.0f; }

}  // namespace

void Random::InitState(int seed) { Current() = Seeded(seed); }
REDOUBT_REGISTER_TEST_RESET([] { Random::InitState(0); });  // the start-up seed
Random::State Random::GetState() { return Current(); }

void Random::SetState(State state) {
  if (state == State{}) state.w = 1;
  Current() = state;
}

uint32_t Random::NextUInt() {
  State& s = Current();
  uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Multiply-and-shift with a rejection of the few low products that would favour some results.
  uint32_t span = uint32_t(int64_t(max) - int64_t(min));
  uint64_t product = uint64_t(NextUInt()) * span;
  if (uint32_t(product) < span) {
    uint32_t threshold = (0u - span) % span;
    while (uint32_t(product) < threshold) product = uint64_t(NextUInt()) * span;
  }
  return int(int64_t(min) + int64_t(product >> 32));
}

float Random::Range(float min, float max) {
  float t = value();
  if (t == 1.0f) return max;
  float result = min + (max - min) * t;
  return std::clamp(result, std::min(min, max), std::max(min, max));
}

float Random::value() {
  // 24 bits, the float's full precision, over 2^24 - 1 so that both 0 and 1 can come.
  return float(NextUInt() >> 8) / 16777215.0f;
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p(Signed(), Signed(), Signed());
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p(Signed(), Signed(), Signed());
    float sq = p.sqrMagnitude();
    if (sq <= 1.0f && sq > 1e-4f) return p / std::sqrt(sq);
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p(Signed(), Signed());
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Quaternion Random::rotation() {
  // A point spread evenly through the 4D ball, pushed out to its surface, is an even spread of rotations.
  for (;;) {
    float x = Signed(), y = Signed(), z = Signed(), w = Signed();
    float sq = x * x + y * y + z * z + w * w;
    if (sq <= 1.0f && sq > 1e-4f) {
      float inv = 1.0f / std::sqrt(sq);
      return {x * inv, y * inv, z * inv, w * inv};
    }
  }
}

}  // namespace engine
