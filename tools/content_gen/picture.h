#pragma once
// The generator's pictures: PNG bytes written in memory, and square RGBA pictures drawn by a
// colour function in picture units (0..1, y down), anti-aliased by supersampling. The same inputs
// always give the same bytes.
#include <functional>
#include <string>

namespace content {

struct Rgba {
  double r, g, b, a;
};

Rgba Hex(unsigned rgb, double a = 1);

// PNG bytes of `pixels` (width × height × channels bytes, rows top to bottom).
std::string EncodePng(int width, int height, int channels, const unsigned char* pixels);

// A size × size RGBA picture; each pixel averages samples × samples points of colourAt, weighted
// by their alpha, so edges blend into a transparent ground.
std::string SupersampledPng(int size, int samples, const std::function<Rgba(double x, double y)>& colourAt);

}  // namespace content
