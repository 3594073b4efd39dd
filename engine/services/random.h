#pragma once
// The game's random numbers: one shared generator with static state. It is seeded with 0 until
// InitState is called (the desktop game seeds it from the clock), so a headless run with a given seed
// repeats exactly, on every platform: the generator is our own xorshift128, and the shapes below use
// only arithmetic and square roots, never library distributions.
#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class Random {
 public:
  struct State {
    uint32_t x = 0, y = 0, z = 0, w = 0;
    bool operator==(const State&) const = default;
  };

  static void InitState(int seed);
  // The whole generator state, to save and resume a sequence.
  static State GetState();
  static void SetState(State state);

  // A whole number in [min, max): max itself never comes; max <= min gives min.
  static int Range(int min, int max);
  // A real in [min, max], both ends included (the ends may be given in either order).
  static float Range(float min, float max);
  // A real in [0, 1], both ends included.
  static float value();
  // A point inside (or on) the unit sphere, uniformly spread through its volume.
  static Vector3 insideUnitSphere();
  // A point on the unit sphere, uniformly spread over its surface.
  static Vector3 onUnitSphere();
  // A point inside (or on) the unit circle in the x-y plane.
  static Vector2 insideUnitCircle();
  // A unit quaternion, uniformly spread over all rotations.
  static Quaternion rotation();
  static Quaternion rotationUniform() { return rotation(); }
  // 32 raw random bits.
  static uint32_t NextUInt();
};

}  // namespace engine
