/*
 * Draws a PNG for each picture name found in the upgrade lists. The name is split into a kind,
 * which picks the tile colour, and a model digit, which sets the number of storeys and stars.
 * Sample decides the colour of a single point by painting layers in order, and SupersampledPng
 * calls it through a lambda to build the image.
 */
#include "tools/content_gen/building_pictures.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <stdexcept>

#include "tools/content_gen/picture.h"

namespace content {
namespace {

constexpr int kSize = 128;
// Three per axis means nine samples for one pixel.
constexpr int kSamples = 3;  // per pixel and axis

// The kind's tile colour, by the picture list's prefix.
Rgba KindColour(const std::string& prefix) {
  struct Entry {
    const char* prefix;
    unsigned rgb;
  };
  static const Entry kColours[] = {
      {"tower1", 0x3C6E91}, {"tower2", 0x8A5A3C},    {"tower3", 0x5E7F3A},        {"tower4", 0x6F4B8C},
      {"tower5", 0x2F8C8C}, {"tower6", 0xA63D5A},    {"teleport", 0x2E5FA8},      {"tower7", 0x9C7A2E},
      {"tower8", 0x5A5A5A}, {"goldStock", 0xB08A1E}, {"titaniumStock", 0x6B7B8C}, {"titaniumMine", 0x4F6F7F},
      {"tower9", 0x2E7D5B}, {"tower10", 0xB0522E},
  };
  for (const Entry& e : kColours)
    if (prefix == e.prefix) return Hex(e.rgb);
  // A prefix missing from the table gets this grey instead of an error.
  return Hex(0x444444);
}

// Clamps the point into the box shrunk by r and tests the distance to that nearest spot, which
// rounds the corners. Each side must be at least 2 * r long, as std::clamp needs its lower bound
// not above its upper.
bool InRoundedBox(double x, double y, double x0, double y0, double x1, double y1, double r) {
  const double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool InStar(double x, double y, double cx, double cy, double r) {
  // A five-pointed star: inside when the radius at the point's angle is below the star's outline.
  const double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
  if (d > r) return false;
  // With y down, straight up is -pi/2, so adding pi/2 puts a tip at the top. The ten extra sectors
  // keep the fmod argument positive.
  const double angle = std::atan2(dy, dx) + M_PI / 2, sector = 2 * M_PI / 5;
  const double t = std::fmod(angle + 10 * sector, sector) / sector;  // 0..1 across a point
  // The outline is r at a tip (t = 0) and 0.45 * r halfway to the next (t = 0.5).
  const double edge = r * (0.45 + 0.55 * std::abs(1 - 2 * t));
  return d <= edge;
}

// The colour of one sample point (0..1, y down) of the picture of a kind's model.
Rgba Sample(double x, double y, const Rgba& tile, int model) {
  // Starts transparent, so the area outside the tile stays so; later layers replace earlier ones.
  Rgba c{0, 0, 0, 0};
  if (InRoundedBox(x, y, 0.03, 0.03, 0.97, 0.97, 0.12)) c = tile;
  if (InRoundedBox(x, y, 0.06, 0.06, 0.94, 0.94, 0.10) && y > 0.70) c = {tile.r * 0.7, tile.g * 0.7, tile.b * 0.7, 1};
  // The building: one storey per model, each narrower than the one below.
  const int storeys = model + 1;
  const double base = 0.80, height = 0.12;
  for (int s = 0; s < storeys; ++s) {
    // Storey 0 spans x 0.24 to 0.76 and y 0.68 to 0.79; storey 1 is 0.08 narrower and ends at
    // 0.67, leaving a gap of 0.01.
    const double half = 0.26 - 0.04 * s, top = base - height * (s + 1);
    if (InRoundedBox(x, y, 0.5 - half, top, 0.5 + half, base - height * s - 0.01, 0.02)) c = Hex(0xE8EEF2);
    if (std::abs(x - 0.5) < 0.03 && y > top + 0.03 && y < base - height * s - 0.04) c = Hex(0x27313B);
  }
  // Stars along the top count the model too.
  for (int s = 0; s < storeys; ++s) {
    // Centres the row of stars: three of them sit at 0.34, 0.50 and 0.66.
    const double cx = 0.5 + (s - (storeys - 1) / 2.0) * 0.16;
    if (InStar(x, y, cx, 0.15, 0.065)) c = Hex(0xF1BC55);
  }
  return c;
}

std::string Png(const Rgba& tile, int model) {
  return SupersampledPng(kSize, kSamples, [&](double x, double y) { return Sample(x, y, tile, model); });
}

// Must match the whole name: "tower1_model2" gives "tower1" and 2, while a second digit is
// refused. IsBuildingPicturePath repeats this pattern and has to change with it.
const std::regex kPictureName("([A-Za-z0-9]+)_model([0-9])");

}  // namespace

std::vector<GeneratedFile> BuildingPictures(const std::vector<TemplateFile>& templates) {
  std::vector<GeneratedFile> files;
  for (const TemplateFile& t : templates) {
    if (t.name != "balance/Upgrades") continue;
    for (const engine::Json& c : t.object.at("components")) {
      if (c.value("type", "") != "Upgrades") continue;
      for (const auto& [key, value] : c.items()) {
        // The length test comes first because size() - 11 would wrap around on a shorter key.
        if (key.size() < 11 || key.compare(key.size() - 11, 11, "InfoSprites") != 0) continue;
        for (const engine::Json& name : value) {
          std::smatch m;
          const std::string text = name.get<std::string>();
          if (!std::regex_match(text, m, kPictureName)) throw std::runtime_error("odd building picture " + text);
          files.push_back({"assets/sprites/" + text + ".png", Png(KindColour(m[1]), std::stoi(m[2]))});
        }
      }
      // Only the first Upgrades component is used; the error below is for when there is none.
      return files;
    }
  }
  throw std::runtime_error("no building picture lists to draw");
}

bool IsBuildingPicturePath(const std::string& p) {
  static const std::regex kPath("assets/sprites/[A-Za-z0-9]+_model[0-9]\\.png");
  return std::regex_match(p, kPath);
}

}  // namespace content
