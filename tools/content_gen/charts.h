#pragma once
// Small line charts as PNG files, for the balance page: a few coloured curves over the levels or
// territories, with grid lines, axis values and a legend. Drawn by hand into a pixel buffer and
// encoded with stb_image_write, so the same data always gives the same bytes.
#include <string>
#include <vector>

namespace content {

struct ChartSeries {
  std::string label;
  std::vector<double> values;  // one per x step
};

struct LineChart {
  std::string title, xLabel, yLabel;
  std::vector<ChartSeries> series;
  bool logScale = false;
  int firstX = 0;  // the x value of the first point
};

std::string ChartPng(const LineChart& chart);

}  // namespace content
