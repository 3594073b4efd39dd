#include "tools/content_gen/picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

// A third-party single-file library, compiled here; it comes in as a system header.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace content {

Rgba Hex(unsigned rgb, double a) {
  return {double(rgb >> 16) / 255, double((rgb >> 8) & 0xFF) / 255, double(rgb & 0xFF) / 255, a};
}

std::string EncodePng(int width, int height, int channels, const unsigned char* pixels) {
  std::string out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
      },
      &out, width, height, channels, pixels, width * channels);
  return out;
}

std::string SupersampledPng(int size, int samples, const std::function<Rgba(double x, double y)>& colourAt) {
  std::vector<unsigned char> pixels(size_t(size) * size_t(size) * 4);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      double r = 0, g = 0, b = 0, a = 0;  // premultiplied sums over the samples
      for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx) {
          const double x = (px + (sx + 0.5) / samples) / size, y = (py + (sy + 0.5) / samples) / size;
          const Rgba c = colourAt(x, y);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      unsigned char* p = &pixels[(size_t(py) * size_t(size) + size_t(px)) * 4];
      auto byte = [](double v) { return (unsigned char)std::lround(std::clamp(v, 0.0, 1.0) * 255); };
      p[0] = byte(a > 0 ? r / a : 0);
      p[1] = byte(a > 0 ? g / a : 0);
      p[2] = byte(a > 0 ? b / a : 0);
      p[3] = byte(a / (samples * samples));
    }
  return EncodePng(size, size, 4, pixels.data());
}

}  // namespace content
