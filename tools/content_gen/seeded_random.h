#pragma once
// The generator's random numbers: a SplitMix64 stream, so a seed gives the same layout on every
// machine and compiler (the standard library's distributions are not the same everywhere).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace content {

class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}
  uint64_t NextBits();
  // Uniform in [0, 1).
  double Unit();
  // Uniform in [lo, hi).
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Uniform whole number in [lo, hi], both ends included.
  int Int(int lo, int hi);
  bool Chance(double p) { return Unit() < p; }
  // An index drawn with the given weights (all >= 0, not all 0).
  size_t Weighted(const std::vector<double>& weights);

 private:
  uint64_t state_;
};

}  // namespace content
