/*
 * Turns a LineChart into PNG bytes by painting filled rectangles into an RGB buffer. ChartPng
 * first finds the value range, maps values to pixels with two lambdas, and then paints grid, axes,
 * curves with their legend, and titles in that order, because later paint covers earlier. Lines
 * and text both end in Canvas::Fill, which does the clipping for them.
 */
#include "tools/content_gen/charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

// A third-party single-file library; it comes in as a system header.
#include <stb/stb_easy_font.h>

#include "tools/content_gen/picture.h"

namespace content {
namespace {

struct Rgb {
  unsigned char r, g, b;
};

class Canvas {
 public:
  // Three bytes per pixel, all 255, give a white background.
  Canvas(int w, int h) : w_(w), h_(h), pixels_(size_t(w) * size_t(h) * 3, 255) {}

  // Rounds outwards, so a pixel that is only partly covered is painted whole: x from 10.2 to 11.1
  // paints columns 10 and 11. Put has no bounds check and relies on the clipping done here.
  void Fill(double x0, double y0, double x1, double y1, Rgb c) {
    int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    int ix1 = std::min(w_, int(std::ceil(x1))), iy1 = std::min(h_, int(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y)
      for (int x = ix0; x < ix1; ++x) Put(x, y, c);
  }

  // A line of the given width, drawn as a row of squares.
  void Line(double x0, double y0, double x1, double y1, Rgb c, double width) {
    double len = std::hypot(x1 - x0, y1 - y0);
    // Two squares per pixel of length leave no gaps; a length of 10 gives 20 steps and 21 squares.
    // The minimum of 1 avoids dividing by zero when both ends meet.
    int steps = std::max(1, int(len * 2));
    for (int i = 0; i <= steps; ++i) {
      double t = double(i) / steps, x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
      Fill(x - width / 2, y - width / 2, x + width / 2, y + width / 2, c);
    }
  }

  // Text with its top-left corner at (x, y), `scale` times the font's own size.
  void Text(double x, double y, const std::string& text, Rgb c, double scale) {
    std::vector<char> buffer(text.size() * 300 + 64);
    // The font functions take a non-const char pointer, hence the copy.
    std::string copy = text;
    int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer.data(), int(buffer.size()));
    const float* v = reinterpret_cast<const float*>(buffer.data());
    for (int q = 0; q < quads; ++q) {
      const float* quad = v + q * 16;  // 4 vertices of x, y, z and a packed colour
      // The first and third vertices are opposite corners, enough to fill the quad as a rectangle.
      double qx0 = quad[0], qy0 = quad[1], qx1 = quad[8], qy1 = quad[9];
      Fill(x + qx0 * scale, y + qy0 * scale, x + qx1 * scale, y + qy1 * scale, c);
    }
  }
  static double TextWidth(const std::string& text, double scale) {
    std::string copy = text;
    return stb_easy_font_width(copy.data()) * scale;
  }

  std::string Png() const { return EncodePng(w_, h_, 3, pixels_.data()); }

 private:
  void Put(int x, int y, Rgb c) {
    unsigned char* p = &pixels_[(size_t(y) * size_t(w_) + size_t(x)) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
  int w_, h_;
  std::vector<unsigned char> pixels_;
};

const Rgb kPalette[] = {{0x1f, 0x77, 0xb4}, {0xd6, 0x27, 0x28}, {0x2c, 0xa0, 0x2c}, {0xff, 0x7f, 0x0e},
                        {0x94, 0x67, 0xbd}, {0x8c, 0x56, 0x4b}, {0xe3, 0x77, 0xc2}, {0x17, 0xbe, 0xcf}};
const Rgb kInk{0x30, 0x30, 0x30}, kGrid{0xe4, 0xe4, 0xe4}, kAxis{0x90, 0x90, 0x90};

// The size of the value picks the unit and the sign is kept: 9999 stays "9999", 12500 becomes
// "12.5k" and 2500000 becomes "2.5M".
std::string Number(double v) {
  char buf[32];
  double a = std::abs(v);
  if (a >= 1e6)
    std::snprintf(buf, sizeof buf, "%.3gM", v / 1e6);
  else if (a >= 1e4)
    std::snprintf(buf, sizeof buf, "%.3gk", v / 1e3);
  else
    std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

}  // namespace

std::string ChartPng(const LineChart& chart) {
  const int width = 720, height = 400;
  const double left = 70, right = 190, top = 40, bottom = 50;
  const double plotW = width - left - right, plotH = height - top - bottom;
  Canvas canvas(width, height);

  // A linear chart keeps its lower end at 0, and 1e-9 keeps the range from being zero when no
  // value is positive. A log chart takes its lower end from the smallest positive value.
  double lo = chart.logScale ? 1e300 : 0, hi = chart.logScale ? 0 : 1e-9;
  size_t points = 0;
  for (const ChartSeries& s : chart.series)
    for (double v : s.values) {
      points = std::max(points, s.values.size());
      if (chart.logScale && v > 0) lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  // On a log scale, values under `lo`, zero included, are pinned to the bottom edge, and 1e-12
  // avoids a zero divisor when all values are equal. With lo 10 and hi 1000, a value of 100 gives
  // t = 0.5 and y = 40 + 310 * 0.5 = 195.
  auto yOf = [&](double v) {
    double t = chart.logScale
                   ? (std::log10(std::max(v, lo)) - std::log10(lo)) / (std::log10(hi) - std::log10(lo) + 1e-12)
                   : (v - lo) / (hi - lo);
    return top + plotH * (1 - t);
  };
  auto xOf = [&](double i) { return left + plotW * (points > 1 ? i / double(points - 1) : 0); };

  // Grid lines at round values (1, 2, 5 times a power of ten), then the axes.
  std::vector<double> yTicks;
  if (chart.logScale) {
    // Tries the densest set first and thins it until at most seven ticks remain. From 1 to 1000,
    // the steps 1, 2, 5 give ten ticks, so 1, 3 is used and gives seven. The last set is kept
    // whatever its count.
    for (const std::vector<double>& steps : {std::vector<double>{1, 2, 5}, {1, 3}, {1}}) {
      yTicks.clear();
      for (double decade = std::pow(10, std::floor(std::log10(lo))); decade <= hi; decade *= 10)
        for (double m : steps)
          if (decade * m >= lo * 0.999 && decade * m <= hi * 1.001) yTicks.push_back(decade * m);
      if (yTicks.size() <= 7) break;
    }
  } else {
    double raw = (hi - lo) / 5, magnitude = std::pow(10, std::floor(std::log10(raw)));
    // Rounds a fifth of the range up to 1, 2, 5 or 10 times a power of ten. For a top value of 37,
    // raw is 7.4 and the step 10, so the ticks are 0, 10, 20 and 30.
    double step = magnitude * (raw / magnitude > 5 ? 10 : raw / magnitude > 2 ? 5 : raw / magnitude > 1 ? 2 : 1);
    for (double v = lo; v <= hi * 1.0001; v += step) yTicks.push_back(v);
  }
  for (double v : yTicks) {
    double y = yOf(v);
    canvas.Fill(left, y, left + plotW, y + 1, kGrid);
    std::string label = Number(v);
    canvas.Text(left - 8 - Canvas::TextWidth(label, 1.3), y - 4, label, kInk, 1.3);
  }
  const double span = points > 1 ? double(points - 1) : 1;
  double xStep = 1;
  // Takes the smallest step that leaves at most twelve intervals: 60 points span 59, and 59 / 5 =
  // 11.8 selects 5.
  for (double candidate : {1.0, 2.0, 5.0, 10.0, 20.0})
    if (span / candidate <= 12) {
      xStep = candidate;
      break;
    }
  for (double i = 0; i <= span + 1e-9 && points > 1; i += xStep) {
    double x = xOf(i);
    canvas.Fill(x, top, x + 1, top + plotH, kGrid);
    std::string label = Number(i + chart.firstX);
    canvas.Text(x - Canvas::TextWidth(label, 1.3) / 2, top + plotH + 8, label, kInk, 1.3);
  }
  canvas.Fill(left, top + plotH, left + plotW, top + plotH + 1.5, kAxis);
  canvas.Fill(left - 1.5, top, left, top + plotH, kAxis);

  for (size_t s = 0; s < chart.series.size(); ++s) {
    const ChartSeries& series = chart.series[s];
    Rgb c = kPalette[s % (sizeof kPalette / sizeof kPalette[0])];
    // Writing i + 1 < size() rather than subtracting keeps an empty series from wrapping around. A
    // series with one value gets a legend entry but no curve.
    for (size_t i = 0; i + 1 < series.values.size(); ++i)
      canvas.Line(xOf(double(i)), yOf(series.values[i]), xOf(double(i + 1)), yOf(series.values[i + 1]), c, 2.2);
    double ly = top + 10 + 22 * double(s);
    canvas.Fill(left + plotW + 16, ly, left + plotW + 36, ly + 4, c);
    canvas.Text(left + plotW + 42, ly - 3, series.label, kInk, 1.3);
  }
  canvas.Text(left, 12, chart.title, kInk, 1.8);
  canvas.Text(left + plotW / 2 - Canvas::TextWidth(chart.xLabel, 1.3) / 2, height - 20, chart.xLabel, kInk, 1.3);
  if (!chart.yLabel.empty()) canvas.Text(8, top - 16, chart.yLabel, kInk, 1.3);
  return canvas.Png();
}

}  // namespace content
