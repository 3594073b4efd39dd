#pragma once
// Random numbers for looks that decide nothing (flying pieces, shakes, idle turrets, fish, plants):
// the shared generator's shapes (services/random.h) drawn from a stream of their own, which starts
// from a fixed seed. So what the effects draw never moves the shared sequence, and a run seeded
// for a given battle or roll plays the same whatever effects run beside it.
#include "engine/math/vector.h"

namespace engine {

class EffectRandom {
 public:
  // As Random::Range: [min, max) for whole numbers, [min, max] for reals.
  static int Range(int min, int max);
  static float Range(float min, float max);
  static Vector3 insideUnitSphere();

  static void ResetForTests();
};

}  // namespace engine
