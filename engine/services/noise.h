#pragma once
// Smooth 2D gradient noise for the game's flicker and sway effects.

namespace engine {

// Perlin gradient noise: deterministic, smooth (its slope is continuous), repeating every 256 units,
// in [0, 1] with most values near the middle, and exactly 0.5 at whole-number points.
float PerlinNoise(float x, float y);

namespace Mathf {
using engine::PerlinNoise;  // the game reads it as Mathf::PerlinNoise
}

}  // namespace engine
