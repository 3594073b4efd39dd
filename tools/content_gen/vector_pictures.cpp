/*
 * Draws two groups of PNG sprites and packs them, with a border table, into one list of generated
 * files. The first loop walks the "sprites" entries of the picture list, the second the building
 * names found in the balance/Upgrades template, and both hand their work to the same `sprite`
 * lambda. Borders gather during the first loop and are written as the last file. Bad input throws
 * out of the whole run, so a caller gets the full list or none.
 */
#include "tools/content_gen/vector_pictures.h"

#include <regex>
#include <stdexcept>

#include "tools/content_gen/json_layout.h"
#include "tools/content_gen/picture.h"

namespace content {
namespace {

constexpr int kModels = 4;  // the building kinds' model levels, 0 to 3

// Returns a reference into `sources`, so the text stays valid only as long as the caller's sources
// do.
const std::string& Source(const VectorSources& sources, const std::string& path) {
  auto it = sources.svgs.find(path);
  if (it == sources.svgs.end()) throw std::runtime_error("no picture source " + path);
  return it->second;
}

// Both sides must lie within 1 to 2048. On a throw `width` and `height` may already hold the
// refused values.
void SizeOf(const engine::Json& entry, const std::string& name, int& width, int& height) {
  const engine::Json& size = entry.at("size");
  if (!size.is_array() || size.size() != 2) throw std::runtime_error(name + ": size must be [width, height]");
  width = size[0].get<int>(), height = size[1].get<int>();
  if (width < 1 || height < 1 || width > 2048 || height > 2048) throw std::runtime_error(name + ": odd size");
}

// The CSS that shows a building's parts up to `model`: later models' parts are hidden.
std::string ModelStyle(int model) {
  // Model 1 gives ".from2,.from3{display:none}". Model 3 leaves the loop without a turn and gives
  // an empty style, as no later parts exist to hide.
  std::string hidden;
  for (int m = model + 1; m < kModels; ++m)
    hidden += (hidden.empty() ? "" : ",") + std::string(".from") + std::to_string(m);
  return hidden.empty() ? "" : hidden + "{display:none}";
}

// The names of the *InfoSprites lists of balance/Upgrades, in list order.
std::vector<std::string> BuildingPictureNames(const std::vector<TemplateFile>& templates) {
  for (const TemplateFile& t : templates) {
    if (t.name != "balance/Upgrades") continue;
    for (const engine::Json& c : t.object.at("components")) {
      if (c.value("type", "") != "Upgrades") continue;
      std::vector<std::string> names;
      // The suffix is 11 characters long. The length test comes first because `key.size() - 11` is
      // unsigned and would wrap round for a shorter key.
      for (const auto& [key, value] : c.items())
        if (key.size() >= 11 && key.compare(key.size() - 11, 11, "InfoSprites") == 0)
          for (const engine::Json& name : value) names.push_back(name.get<std::string>());
      return names;
    }
  }
  throw std::runtime_error("no building picture lists to draw");
}

}  // namespace

std::vector<GeneratedFile> VectorPictures(const VectorSources& sources, const std::vector<TemplateFile>& templates) {
  std::vector<GeneratedFile> files;
  engine::Json borders = engine::Json::object();
  auto sprite = [&](const std::string& name, const std::string& path, const std::string& style, int w, int h) {
    files.push_back({"assets/sprites/" + name + ".png", RasterisedPng(Source(sources, path), style, w, h, path)});
  };

  for (const auto& [name, entry] : sources.pictures.at("sprites").items()) {
    int w = 0, h = 0;
    SizeOf(entry, name, w, h);
    sprite(name, entry.at("source").get<std::string>(), entry.value("style", ""), w, h);
    if (entry.contains("border")) {
      // Left, bottom, right, top in pixels of the picture, as the UI toolkit's sprites give it.
      const int b = entry.at("border").get<int>();
      // The same border is cut from both ends of each axis, so a border of 10 needs a picture of
      // at least 21 by 21.
      if (2 * b >= w || 2 * b >= h) throw std::runtime_error(name + ": the border leaves no middle");
      borders[name] = engine::Json::array({b, b, b, b});
    }
  }

  const engine::Json& buildings = sources.pictures.at("buildings");
  int w = 0, h = 0;
  SizeOf(buildings, "buildings", w, h);
  static const std::regex kName("([A-Za-z0-9]+)_model([0-9])");
  for (const std::string& name : BuildingPictureNames(templates)) {
    std::smatch m;
    // The pattern takes exactly one digit, so `stoi` cannot fail here; digits 4 to 9 match it but
    // are refused as models that do not exist.
    if (!std::regex_match(name, m, kName) || std::stoi(m[2]) >= kModels)
      throw std::runtime_error("odd building picture " + name);
    sprite(name, "buildings/" + m[1].str() + ".svg", ModelStyle(std::stoi(m[2])), w, h);
  }

  files.push_back({"assets/sprites/SpriteBorders.json", LayoutJson(borders)});
  return files;
}

}  // namespace content
