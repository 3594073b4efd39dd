/*
 * Checks the shared random generator and the Perlin noise function. Random keeps static state, so
 * each test seeds it or sets its state first, and sequences, ranges and shapes then follow from
 * that state alone. Statistical limits are therefore repeatable for a given generator. PerlinNoise
 * is called without a seed and must give the same result for the same point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/services/noise.h"
#include "engine/services/random.h"

using namespace engine;

namespace {

// Reseeding on entry makes the result depend on the seed alone, so two calls can be compared
// directly.
std::vector<uint32_t> Draws(int seed, int count) {
  Random::InitState(seed);
  std::vector<uint32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(Random::NextUInt());
  return out;
}

TEST(Random, SameSeedSameSequenceOnEveryPlatform) {
  EXPECT_EQ(Draws(42, 50), Draws(42, 50));
  EXPECT_NE(Draws(42, 50), Draws(43, 50));
  // Pinned so that a change to the generator, which would alter every recorded run, is noticed.
  Random::InitState(1);
  EXPECT_EQ(Random::NextUInt(), 3898016280u);
  EXPECT_EQ(Random::NextUInt(), 503430273u);

  Random::InitState(7);
  // Moves the state on from the fresh seed, so the save and restore is tested in mid-sequence.
  Random::Range(0, 100);
  Random::State saved = Random::GetState();
  float a = Random::value();
  Random::SetState(saved);
  EXPECT_EQ(Random::value(), a);
}

TEST(Random, IntegerRangeExcludesMax) {
  Random::InitState(3);
  int counts[10] = {};
  for (int i = 0; i < 20000; ++i) {
    int r = Random::Range(0, 10);
    // These ASSERTs must come before the increment, since a value outside 0 to 9 would write
    // beyond the array.
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 10);
    ++counts[r];
  }
  for (int c : counts) EXPECT_NEAR(c, 2000, 200);
  for (int i = 0; i < 1000; ++i) {
    int r = Random::Range(-3, -1);
    ASSERT_TRUE(r == -3 || r == -2) << r;
    // This span is 2^32 - 1 values, too wide for a signed int, so the width has to be computed
    // without signed overflow.
    int wide = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed integer range gives back the first argument; the real-valued range below
  // accepts reversed ends instead.
  EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, RealRangeIncludesBothEnds) {
  // States chosen so that the next draw is all ones, then all zeros.
  Random::SetState({0, 0, 0, 0xFFFFE000u});
  EXPECT_EQ(Random::value(), 1.0f);
  // Set again because the draw above has already moved the state on.
  Random::SetState({0, 0, 0, 0xFFFFE000u});
  EXPECT_EQ(Random::Range(2.0f, 5.0f), 5.0f);
  Random::SetState({0, 1, 0, 0});
  EXPECT_EQ(Random::Range(2.0f, 5.0f), 2.0f);

  Random::InitState(11);
  for (int i = 0; i < 5000; ++i) {
    float v = Random::Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
    float reversed = Random::Range(3.0f, 1.0f);
    ASSERT_GE(reversed, 1.0f);
    ASSERT_LE(reversed, 3.0f);
  }
}

TEST(Random, ShapesAreSpreadEvenly) {
  Random::InitState(5);
  const int n = 20000;
  int innerHalf = 0;
  Vector3 surfaceSum;
  double wSquares = 0;
  for (int i = 0; i < n; ++i) {
    Vector3 in = Random::insideUnitSphere();
    ASSERT_LE(in.sqrMagnitude(), 1.0f);
    // Half the radius encloses 0.5^3 = 0.125 of the volume, the share expected below.
    if (in.magnitude() < 0.5f) ++innerHalf;
    Vector3 on = Random::onUnitSphere();
    ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
    surfaceSum += on;
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
    Quaternion q = Random::rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    wSquares += double(q.w) * q.w;
  }
  EXPECT_NEAR(innerHalf / double(n), 0.125, 0.01);  // an even spread by volume, not by radius
  // The mean of 20,000 even unit vectors has a typical length of 1/sqrt(20000), about 0.007, so
  // 0.03 allows for chance but not for a lopsided spread.
  EXPECT_LT((surfaceSum / float(n)).magnitude(), 0.03f);
  EXPECT_NEAR(wSquares / n, 0.25, 0.01);  // each component of an even rotation has mean square 1/4
}

TEST(PerlinNoise, HalfAtLatticePointsAndSmoothBetween) {
  for (int x = -3; x <= 3; ++x)
    for (int y = -3; y <= 3; ++y) EXPECT_EQ(PerlinNoise(float(x), float(y)), 0.5f);

  // Start at the opposite ends so that the first sample replaces both.
  float lo = 1, hi = 0;
  for (int i = 0; i < 200; ++i)
    for (int j = 0; j < 200; ++j) {
      float x = i * 0.137f - 10, y = j * 0.091f - 7;
      float v = PerlinNoise(x, y);
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 1.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      // A step of 0.001 may change the value by less than 0.005, which catches jumps at cell
      // borders.
      ASSERT_LT(std::fabs(PerlinNoise(x + 1e-3f, y) - v), 0.005f) << x << "," << y;
      ASSERT_EQ(PerlinNoise(x, y), v);
    }
  EXPECT_LT(lo, 0.25f);  // it really varies
  EXPECT_GT(hi, 0.75f);
  EXPECT_EQ(PerlinNoise(1.25f, 2.75f), PerlinNoise(257.25f, 2.75f));  // repeats every 256 units
  EXPECT_NE(PerlinNoise(1.3f, 2.7f), PerlinNoise(2.7f, 1.3f));
  EXPECT_EQ(PerlinNoise(NAN, 1), 0.5f);
  EXPECT_EQ(Mathf::PerlinNoise(0.3f, 0.4f), PerlinNoise(0.3f, 0.4f));
}

}  // namespace
