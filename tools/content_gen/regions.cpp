/*
 * Holds the fixed table of region looks, finds a region by its id and registers the liquid and
 * road materials derived from it. The table is the single source: the map picture, the prop
 * placement and the materials here read their colours, flags and prop lists from its entries.
 * DefineRegionMaterials has to run before the JSON of a region's materials is asked for, since an
 * undefined name throws.
 */
#include "tools/content_gen/regions.h"

#include <stdexcept>

#include "tools/content_gen/materials.h"

namespace content {

// Built on the first call and shared from then on, so references to its entries stay valid while
// the program runs.
const std::vector<RegionLook>& Regions() {
  // The values are positional and must follow the field order of RegionLook and PropKind; two
  // colours swapped by mistake would still compile. Only the lava entry has a glow colour and the
  // first of the two flags set. A prop row gives a template and group, then the ranges and the
  // slope limit that PlaceProps works with.
  static const std::vector<RegionLook> regions = {
      {"grass",
       "Grass",
       "#5E8C3A",
       "#7C7048",
       "#8A8A80",
       "#2E5F8A",
       "#4A90D0B0",
       "",
       false,
       false,
       "#B9B2A3",
       "#A23B2C",
       "#6E5B3E",
       "#A08A5C",
       {{"scenery/grass/BroadleafTree", "High", 45, 70, 0.8, 1.3, 0.9},
        {"scenery/grass/PineTree", "High", 15, 30, 0.8, 1.2, 1.2},
        {"scenery/grass/Bush", "Low", 40, 60, 0.7, 1.3, 1.2},
        {"scenery/grass/Flowers", "Low", 25, 40, 0.8, 1.2, 0.6},
        {"scenery/grass/Rock", "Rocks", 12, 20, 0.6, 1.6, 2.0}}},
      {"desert",
       "Desert",
       "#D8B878",
       "#C09058",
       "#A87850",
       "#2F7F8F",
       "#45B0C0B0",
       "",
       false,
       false,
       "#D9C38F",
       "#B0562E",
       "#8A6A3A",
       "#C39A5E",
       {{"scenery/desert/PalmTree", "High", 12, 20, 0.8, 1.2, 0.8},
        {"scenery/desert/Cactus", "High", 25, 40, 0.7, 1.3, 1.0},
        {"scenery/desert/DryBush", "Low", 30, 45, 0.7, 1.3, 1.2},
        {"scenery/desert/Bones", "Low", 6, 10, 0.8, 1.2, 0.6},
        {"scenery/desert/SandRock", "Rocks", 14, 24, 0.7, 1.8, 2.0}}},
      {"cliff",
       "Cliff",
       "#6F8A48",
       "#8C7A62",
       "#77716A",
       "#2C5878",
       "#3F86B8B0",
       "",
       false,
       true,
       "#9C9A94",
       "#3E5A78",
       "#55524C",
       "#9A8A70",
       {{"scenery/cliff/PineTree", "High", 40, 60, 0.8, 1.3, 1.0},
        {"scenery/cliff/Bush", "Low", 35, 50, 0.7, 1.3, 1.2},
        {"scenery/cliff/Fern", "Low", 20, 30, 0.8, 1.2, 0.8},
        {"scenery/cliff/RockPillar", "Rocks", 8, 14, 0.7, 1.4, 0.8},
        {"scenery/cliff/Boulder", "Rocks", 14, 22, 0.6, 1.6, 2.5}}},
      {"snow",
       "Snow",
       "#E8EEF2",
       "#C9D3DC",
       "#8E98A2",
       "#6C93B0",
       "#BFE2F4C0",
       "",
       false,
       false,
       "#C8CCD2",
       "#3C5C8C",
       "#7C8896",
       "#AEBAC4",
       {{"scenery/snow/SnowPine", "High", 45, 70, 0.8, 1.3, 1.0},
        {"scenery/snow/SnowBush", "Low", 30, 45, 0.7, 1.2, 1.2},
        {"scenery/snow/Snowman", "Low", 2, 4, 0.9, 1.1, 0.4},
        {"scenery/snow/IceRock", "Rocks", 14, 24, 0.6, 1.6, 2.0}}},
      {"lava",
       "Lava",
       "#4A3A34",
       "#2E2624",
       "#1E1A1A",
       "#6A1A08",
       "#D8481AE0",
       "#FF4A10",
       true,
       false,
       "#5A4E4A",
       "#8A1E12",
       "#2A2220",
       "#3A3030",
       {{"scenery/lava/DeadTree", "High", 25, 40, 0.8, 1.3, 1.2},
        {"scenery/lava/AshBush", "Low", 25, 40, 0.7, 1.2, 1.2},
        {"scenery/lava/EmberRock", "Low", 12, 20, 0.6, 1.2, 1.5},
        {"scenery/lava/ObsidianRock", "Rocks", 16, 26, 0.6, 1.8, 2.5}}},
  };
  return regions;
}

// The match is exact and on the lower-case id, not the title: "grass" is found and "Grass" throws.
// A misspelt id therefore stops the run instead of falling back to some other region.
const RegionLook& RegionById(const std::string& id) {
  for (const RegionLook& r : Regions())
    if (r.id == id) return r;
  throw std::runtime_error("unknown region \"" + id + "\"");
}

// Material names are built from the title, as in "Grass/Road", so renaming a title renames its
// materials too. Running this twice is harmless, because the same looks are defined again.
void DefineRegionMaterials() {
  for (const RegionLook& r : Regions()) {
    // Only lava glows: "Lava/LiquidBase" gets the emission colour with strength 0.15, while
    // "Grass/LiquidBase" passes an empty emission and ends up with just its name and colour.
    DefineMaterial(r.title + "/LiquidBase", {r.liquidBase, "", r.lava ? r.liquidGlow : "", r.lava ? 0.15 : 1});
    // The top layer's colours carry an alpha pair, as in "#4A90D0B0", which goes with the
    // "Transparent" shader named here; the base and the road leave the shader empty and get the
    // default lit one.
    DefineMaterial(r.title + "/LiquidTop", {r.liquidTop, "Transparent", r.lava ? r.liquidGlow : "", r.lava ? 0.3 : 1});
    DefineMaterial(r.title + "/Road", {r.road});
  }
}

}  // namespace content
