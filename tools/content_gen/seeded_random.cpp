/*
 * Draws all its numbers from one 64-bit state that moves on with each draw, so the order of calls
 * decides the results.
 */
#include "tools/content_gen/seeded_random.h"

namespace content {

uint64_t SeededRandom::NextBits() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double SeededRandom::Unit() { return double(NextBits() >> 11) * (1.0 / 9007199254740992.0); }

int SeededRandom::Int(int lo, int hi) {
  // A range with one value or none returns lo without using up a draw.
  if (hi <= lo) return lo;
  uint64_t span = uint64_t(int64_t(hi) - int64_t(lo) + 1);
  return int(int64_t(lo) + int64_t(NextBits() % span));
}

size_t SeededRandom::Weighted(const std::vector<double>& weights) {
  double total = 0;
  for (double w : weights) total += w;
  double pick = Unit() * total;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (pick < weights[i]) return i;
    pick -= weights[i];
  }
  // Rounding can carry pick past the last weight; the last index then serves.
  return weights.empty() ? 0 : weights.size() - 1;
}

}  // namespace content
