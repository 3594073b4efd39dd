#pragma once
// The five regions of the campaign map and how each looks: the terrain's palette, its liquid, its
// castle stone and the props that grow or lie on its ground.
#include <string>
#include <vector>

namespace content {

struct PropKind {
  std::string templateName;  // under assets/templates
  std::string group;         // "High" or "Low" vegetation, or "Rocks" (always shown)
  int minCount = 0, maxCount = 0;
  double minScale = 1, maxScale = 1;
  double maxSlope = 1.5;  // steeper ground gets none
};

struct RegionLook {
  std::string id;     // "grass", "desert", "cliff", "snow", "lava"
  std::string title;  // "Grass", for template and material names
  // Terrain colours: low flat ground, high ground, steep slopes.
  std::string groundLow, groundHigh, groundSteep;
  // The liquid of its lakes and rivers: a base surface and the animated top ("nice water").
  std::string liquidBase, liquidTop, liquidGlow;
  bool lava = false;   // glowing pools, no fish
  bool river = false;  // a river across the map instead of a lake
  std::string castleStone, castleRoof, castleTrim;
  std::string road;  // the trodden ground of the attack paths
  std::vector<PropKind> props;
};

const std::vector<RegionLook>& Regions();
const RegionLook& RegionById(const std::string& id);

// Defines the regions' materials: their liquids ("<Title>/LiquidBase", "<Title>/LiquidTop") and
// roads ("<Title>/Road").
void DefineRegionMaterials();

}  // namespace content
