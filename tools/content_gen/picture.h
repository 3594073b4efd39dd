#pragma once
// The generator's pictures: PNG bytes written in memory, and SVG sources rasterised by librsvg.
// The same inputs always give the same bytes: the PNG is encoded here, with no date in it.
#include <string>

namespace content {

// PNG bytes of `pixels` (width × height × channels bytes, rows top to bottom).
std::string EncodePng(int width, int height, int channels, const unsigned char* pixels);

// The SVG drawn into a width × height RGBA picture, its view box scaled to fill it. `stylesheet`
// (CSS, may be empty) is applied as the user's stylesheet, so one source can draw a family (a
// button in each colour, a building at each model): it styles what the document leaves open, and
// its "!important" rules win over the document's own. Throws naming `sourceName` when the SVG
// cannot be read or drawn.
std::string RasterisedPng(const std::string& svg, const std::string& stylesheet, int width, int height,
                          const std::string& sourceName);

}  // namespace content
