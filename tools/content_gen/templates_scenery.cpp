// Scenery templates: the build-grid cell, a castle per region, the region props, and the animals,
// lantern and bird box that the settings switch.
#include "tools/content_gen/builder.h"
#include "tools/content_gen/materials.h"
#include "tools/content_gen/regions.h"
#include "tools/content_gen/templates.h"

namespace content {
namespace {

Obj Part(const std::string& name, const std::string& prim, const std::string& mat, double x, double y, double z,
         double sx, double sy, double sz) {
  Obj o = Shape(name, prim, mat);
  o.At(x, y, z).Scale(sx, sy, sz);
  return o;
}

// Registers the scenery's materials before SceneryTemplates builds anything. The castle materials
// come from the region table, three per region; the rest are fixed colours shared by the props,
// animals and fish.
void DefineSceneryMaterials() {
  // Opacity hex 38 is 56 of 255, about 22%, so the tile only tints the terrain under it.
  DefineMaterial("Grid/Tile", {"#FFFFFF38", "Transparent"});
  // The region's title is the prefix of these names, and Castle rebuilds the same strings from the
  // same title. Two regions with one title would define the same names twice.
  for (const RegionLook& r : Regions()) {
    DefineMaterial(r.title + "/CastleStone", {r.castleStone});
    DefineMaterial(r.title + "/CastleRoof", {r.castleRoof});
    DefineMaterial(r.title + "/CastleTrim", {r.castleTrim});
  }
  DefineMaterial("Castle/Flag", {"#EC1854"});
  // The part before the slash keeps equal names apart: Grass, Cliff and Snow each have their own
  // Bark and Needles. A new prop material needs a row here under exactly the name its Part uses.
  const std::pair<const char*, MaterialDef> props[] = {
      {"Grass/Bark", {"#6B4A2E"}},
      {"Grass/Leaves", {"#3E7A2E"}},
      {"Grass/Needles", {"#2E5A34"}},
      {"Grass/BushLeaves", {"#4A8A36"}},
      {"Grass/Petals", {"#E8D040"}},
      {"Grass/Stone", {"#8C8A80"}},
      {"Desert/PalmBark", {"#8A6A44"}},
      {"Desert/PalmLeaves", {"#5A8A3A"}},
      {"Desert/Cactus", {"#4E8A4A"}},
      {"Desert/DryGrass", {"#B89A5A"}},
      {"Desert/Bone", {"#E8E0CC"}},
      {"Desert/Sandstone", {"#C49A64"}},
      {"Cliff/Bark", {"#5A4632"}},
      {"Cliff/Needles", {"#2A5036"}},
      {"Cliff/BushLeaves", {"#46703A"}},
      {"Cliff/Fern", {"#5E9A44"}},
      {"Cliff/Rock", {"#77716A"}},
      {"Snow/Bark", {"#4E3C2C"}},
      {"Snow/Needles", {"#24483A"}},
      {"Snow/Snow", {"#F4F8FA"}},
      {"Snow/Ice", {"#A8D4EC"}},
      {"Snow/Carrot", {"#E07A2A"}},
      {"Lava/Charred", {"#2A2220"}},
      {"Lava/Ash", {"#4A4440"}},
      {"Lava/Ember", {"#3A2A24", "", "#FF5A10", 0.8}},
      {"Lava/Obsidian", {"#141218"}},
      {"Animal/Deer", {"#8A5A34"}},
      {"Animal/DeerBelly", {"#D8C0A0"}},
      {"Animal/Antler", {"#E8DCC0"}},
      {"Prop/Wood", {"#7A5232"}},
      {"Prop/Roof", {"#9E3B2E"}},
      {"Prop/Iron", {"#3A3A3E"}},
      {"Prop/LanternGlow", {"#FFD27A", "", "#FFD27A", 1.5}},
      {"Fish/Clown", {"#FF7A2A"}},
      {"Fish/Yellow", {"#F2D03A"}},
      {"Fish/Stripe", {"#FFFFFF"}},
  };
  for (const auto& [name, def] : props) DefineMaterial(name, def);
}

// The collider is 0.1 high around the origin, so its top is at 0.05, and the visible tile lies
// just over it at 0.06. With the usual ten-unit plane, a scale of 0.38 makes the tile 3.8 wide on
// a cell of 4, which leaves a gap of 0.2 between neighbouring tiles.
Json GridCell() {
  // The ground a building may stand on: a 4 x 4 tile whose top lies just above the terrain, so
  // the placement probes from 0.5 above meet it first.
  return Obj("GridCell")
      .Tag("Grid")
      .Layer("Grid")
      .Add(Comp("BoxCollider", {{"center", Vec(0, 0, 0)}, {"size", Vec(4, 0.1, 4)}}))
      .Child(Shape("Tile", "Plane", "Grid/Tile").At(0, 0.06, 0).Scale(0.38, 1, 0.38));
}

// Assembles the castle from primitives in the region's three materials; the layout is the same for
// each region and only the colours differ. The front faces +x: the gate and the finish zone lie on
// that side, so whatever places the castle has to turn +x towards the attackers' path.
Json Castle(const RegionLook& r) {
  const std::string stone = r.title + "/CastleStone", roof = r.title + "/CastleRoof", trim = r.title + "/CastleTrim";
  Obj castle("Castle");
  // Heights are stacked by hand: the keep ends at 5, where its roof begins (6.2 less half of 2.4).
  // The gate reaches from x 2.4 to 2.7 and so stands 0.2 out of the keep's face at 2.5. A change
  // to the keep's size means moving these parts as well.
  castle.Tag("Castle")
      .Child(Part("Keep", "Cube", stone, 0, 2.5, 0, 5, 5, 5))
      .Child(Part("KeepRoof", "Cone", roof, 0, 6.2, 0, 5.6, 2.4, 5.6))
      .Child(Part("Gate", "Cube", trim, 2.55, 1.3, 0, 0.3, 2.6, 2))
      .Child(Part("Banner", "Cube", "Castle/Flag", 0, 8.6, 0.6, 0.05, 1, 1.2))
      .Child(Part("Pole", "Cylinder", trim, 0, 8, 0, 0.1, 1.6, 0.1));
  int n = 0;
  // One round tower at each corner, numbered 1 to 4 so that the child names stay unique; number 1
  // is at (-3.5, -3.5) and number 2 at (-3.5, 3.5). A tower of y scale 3 is 6 high, and its roof
  // starts right there, at 6.8 less 0.8.
  for (double x : {-3.5, 3.5})
    for (double z : {-3.5, 3.5}) {
      std::string i = std::to_string(++n);
      castle.Child(Part("Tower" + i, "Cylinder", stone, x, 3, z, 2, 3, 2));
      castle.Child(Part("Roof" + i, "Cone", roof, x, 6.8, z, 2.4, 1.6, 2.4));
    }
  // The walls run from tower centre to tower centre, 7 units between -3.5 and 3.5, so their ends
  // are hidden inside the towers.
  castle.Child(Part("WallNorth", "Cube", stone, 0, 1.6, 3.5, 7, 3.2, 0.8));
  castle.Child(Part("WallSouth", "Cube", stone, 0, 1.6, -3.5, 7, 3.2, 0.8));
  // There is no east wall: the +x side stays open in front of the gate.
  castle.Child(Part("WallWest", "Cube", stone, -3.5, 1.6, 0, 0.8, 3.2, 7));
  // The finish zone: the first troop inside it wins; it is centred on the gate, where every attack
  // path ends.
  castle.Child(Obj("FinishZone")
                   .Layer("Ignore Raycast")
                   .At(5.5, 0, 0)
                   .Add(Comp("SphereCollider", {{"isTrigger", true}, {"radius", 3}})));
  return castle;
}

// Groups parts under a root that carries the size randomizer, with bounds of 0.75 and 1. The parts
// are laid out from the ground at y 0, so scaling about the root keeps them standing on it; a pine
// of 4.7 comes out between about 3.5 and 4.7 high.
Json Plant(const std::string& name, std::vector<Obj> parts) {
  Obj o(name);
  o.Add(Comp("VegetationRandomizer", {{"minScale", 0.75}, {"maxScale", 1}}));
  for (Obj& p : parts) o.Child(p);
  return o;
}

// The same grouping without the randomizer, for rocks, bones and the snowman, which keep the size
// given here.
Json Still(const std::string& name, std::vector<Obj> parts) {
  Obj o(name);
  for (Obj& p : parts) o.Child(p);
  return o;
}

// Props stay to one to three parts each: a territory holds a few hundred of them.
std::vector<Obj> Conifer(const std::string& bark, const std::string& needles, const std::string& cap) {
  // The trunk reaches 1.6 and the crown starts at 1.1, so the overlap hides the joint.
  std::vector<Obj> p = {Part("Trunk", "Cylinder", bark, 0, 0.8, 0, 0.35, 0.8, 0.35),
                        Part("Crown", "Cone", needles, 0, 2.9, 0, 2.4, 3.6, 2.4)};
  // An empty `cap` means no cap part. The cap spans 3.7 to 4.7 and shares its tip with the crown,
  // but it widens faster, 1.1 against about 0.67 at its lower edge, so it covers the crown's top
  // instead of vanishing inside it.
  if (!cap.empty()) p.push_back(Part("Cap", "Cone", cap, 0, 4.2, 0, 1.1, 1.0, 1.1));
  return p;
}

std::vector<TemplateFile> Props() {
  // The folder in the path names the region, and it is the path that identifies a template:
  // PineTree and Bush exist under both grass and cliff with the same object name. Growing things
  // go through Plant, the others through Still. The palm's fronds are two flat slabs crossed at
  // the top of the trunk, which keeps it at three parts.
  return {
      {"scenery/grass/BroadleafTree",
       Plant("BroadleafTree", {Part("Trunk", "Cylinder", "Grass/Bark", 0, 1.1, 0, 0.45, 1.1, 0.45),
                               Part("Crown", "Sphere", "Grass/Leaves", 0, 3.2, 0, 2.8, 2.8, 2.8)})},
      {"scenery/grass/PineTree", Plant("PineTree", Conifer("Grass/Bark", "Grass/Needles", ""))},
      {"scenery/grass/Bush", Plant("Bush", {Part("Leaves", "Sphere", "Grass/BushLeaves", 0, 0.4, 0, 1.5, 0.9, 1.3)})},
      {"scenery/grass/Flowers",
       Plant("Flowers", {Part("Blooms", "Sphere", "Grass/Petals", 0, 0.12, 0, 0.9, 0.22, 0.7)})},
      {"scenery/grass/Rock", Still("Rock", {Part("Stone", "Sphere", "Grass/Stone", 0, 0.3, 0, 1.6, 0.9, 1.3)})},
      {"scenery/desert/PalmTree",
       Plant("PalmTree", {Part("Trunk", "Cylinder", "Desert/PalmBark", 0, 2, 0, 0.35, 2, 0.35).Euler(0, 0, 6),
                          Part("FrondsA", "Cube", "Desert/PalmLeaves", 0, 4.0, 0, 4.2, 0.08, 0.7),
                          Part("FrondsB", "Cube", "Desert/PalmLeaves", 0, 4.0, 0, 0.7, 0.08, 4.2)})},
      {"scenery/desert/Cactus",
       Plant("Cactus", {Part("Stem", "Capsule", "Desert/Cactus", 0, 1.2, 0, 0.6, 1.2, 0.6),
                        Part("Arm", "Capsule", "Desert/Cactus", 0.5, 1.6, 0, 0.35, 0.5, 0.35)})},
      {"scenery/desert/DryBush",
       Plant("DryBush", {Part("Tuft", "Cone", "Desert/DryGrass", 0, 0.35, 0, 1.0, 0.7, 1.0)})},
      {"scenery/desert/Bones", Still("Bones", {Part("Skull", "Sphere", "Desert/Bone", 0, 0.2, 0, 0.5, 0.4, 0.6)})},
      {"scenery/desert/SandRock",
       Still("SandRock", {Part("Block", "Cube", "Desert/Sandstone", 0, 0.6, 0, 2.0, 1.2, 1.6)})},
      {"scenery/cliff/PineTree", Plant("PineTree", Conifer("Cliff/Bark", "Cliff/Needles", ""))},
      {"scenery/cliff/Bush", Plant("Bush", {Part("Leaves", "Sphere", "Cliff/BushLeaves", 0, 0.4, 0, 1.2, 0.8, 1.1)})},
      {"scenery/cliff/Fern", Plant("Fern", {Part("Fronds", "Cone", "Cliff/Fern", 0, 0.3, 0, 1.1, 0.6, 1.1)})},
      {"scenery/cliff/RockPillar",
       Still("RockPillar", {Part("Column", "Cube", "Cliff/Rock", 0, 2.5, 0, 1.8, 5, 1.6),
                            Part("Cap", "Cube", "Cliff/Rock", 0.2, 5.2, 0, 2.2, 0.6, 2.0)})},
      {"scenery/cliff/Boulder", Still("Boulder", {Part("Stone", "Sphere", "Cliff/Rock", 0, 0.5, 0, 2.0, 1.3, 1.7)})},
      {"scenery/snow/SnowPine", Plant("SnowPine", Conifer("Snow/Bark", "Snow/Needles", "Snow/Snow"))},
      {"scenery/snow/SnowBush", Plant("SnowBush", {Part("Mound", "Sphere", "Snow/Snow", 0, 0.35, 0, 1.3, 0.8, 1.2)})},
      {"scenery/snow/Snowman",
       Still("Snowman", {Part("Base", "Sphere", "Snow/Snow", 0, 0.5, 0, 1.1, 1.0, 1.1),
                         Part("Head", "Sphere", "Snow/Snow", 0, 1.3, 0, 0.7, 0.7, 0.7),
                         Part("Nose", "Cone", "Snow/Carrot", 0, 1.3, 0.4, 0.12, 0.35, 0.12).Euler(90, 0, 0)})},
      {"scenery/snow/IceRock",
       Still("IceRock", {Part("Shard", "Cube", "Snow/Ice", 0, 0.7, 0, 1.2, 1.4, 1.0).Euler(8, 20, 6)})},
      {"scenery/lava/DeadTree",
       Plant("DeadTree", {Part("Trunk", "Cylinder", "Lava/Charred", 0, 1.4, 0, 0.35, 1.4, 0.35),
                          Part("Branch", "Cylinder", "Lava/Charred", 0.5, 2.6, 0, 0.15, 0.7, 0.15).Euler(0, 0, -40)})},
      {"scenery/lava/AshBush", Plant("AshBush", {Part("Mound", "Sphere", "Lava/Ash", 0, 0.3, 0, 1.0, 0.6, 0.9)})},
      {"scenery/lava/EmberRock", Still("EmberRock", {Part("Stone", "Sphere", "Lava/Ember", 0, 0.3, 0, 1.0, 0.6, 0.9)})},
      {"scenery/lava/ObsidianRock",
       Still("ObsidianRock", {Part("Spire", "Cube", "Lava/Obsidian", 0, 0.9, 0, 1.4, 1.8, 1.2).Euler(0, 30, 10)})},
  };
}

Json Deer() {
  // The deer faces +z. The capsule is turned to lie along z, and its underside is at 1.0 less 0.3,
  // exactly where the legs of height 0.7 end. One slab stands for each pair of legs to save parts.
  return Obj("Deer")
      .Child(Part("Body", "Capsule", "Animal/Deer", 0, 1.0, 0, 0.6, 0.6, 0.6).Euler(90, 0, 0))
      .Child(Part("Neck", "Cylinder", "Animal/Deer", 0, 1.45, 0.55, 0.2, 0.35, 0.2).Euler(30, 0, 0))
      .Child(Part("Head", "Sphere", "Animal/DeerBelly", 0, 1.8, 0.75, 0.3, 0.3, 0.45))
      .Child(Part("Antlers", "Cube", "Animal/Antler", 0, 2.1, 0.7, 0.5, 0.3, 0.05))
      .Child(Part("FrontLegs", "Cube", "Animal/Deer", 0, 0.35, 0.4, 0.4, 0.7, 0.1))
      .Child(Part("BackLegs", "Cube", "Animal/Deer", 0, 0.35, -0.4, 0.4, 0.7, 0.1));
}

Json BirdBox() {
  // The hole is a thin disc turned to face +z. Its centre at 0.31 lies just outside the box's face
  // at 0.3; set any deeper, it would disappear into the wood.
  return Obj("BirdBox")
      .Child(Part("Pole", "Cylinder", "Prop/Wood", 0, 1.2, 0, 0.15, 1.2, 0.15))
      .Child(Part("Box", "Cube", "Prop/Wood", 0, 2.6, 0, 0.6, 0.7, 0.6))
      .Child(Part("Roof", "Cube", "Prop/Roof", 0, 3.05, 0, 0.8, 0.12, 0.8))
      .Child(Part("Hole", "Cylinder", "Prop/Iron", 0, 2.65, 0.31, 0.2, 0.02, 0.2).Euler(90, 0, 0));
}

Json PubLantern() {
  // The light sits at the lamp's centre and uses the same colour as the Prop/LanternGlow material,
  // so change both together.
  return Obj("PubLantern")
      .Child(Part("Post", "Cylinder", "Prop/Iron", 0, 1.3, 0, 0.12, 1.3, 0.12))
      .Child(Part("Lamp", "Cube", "Prop/LanternGlow", 0, 2.75, 0, 0.4, 0.5, 0.4))
      .Child(Obj("Light")
                 .At(0, 2.75, 0)
                 .Add(Comp("Light", {{"lightType", "Point"}, {"color", "#FFD27A"}, {"intensity", 1.2}, {"range", 8}})));
}

Json Fish(const std::string& name, const std::string& mat) {
  // The mover turns the fish towards its direction of travel, so the body must point along +z,
  // with the tail at -0.4. The follow script refers to the mover on this same object. The stripe
  // is 0.26 wide against the body's 0.25, just enough to show on both flanks.
  return Obj(name)
      .Add(Comp("WaypointsMover", {{"_speed", 1.2}, {"IsAlignToDirection", true}}))
      .Add(Comp("FishFollowPathScript", {{"waypointsMover", Ref(".", "WaypointsMover")}}))
      .Child(Part("Body", "Sphere", mat, 0, 0, 0, 0.25, 0.3, 0.6))
      .Child(Part("Stripe", "Cube", "Fish/Stripe", 0, 0, 0.05, 0.26, 0.2, 0.06))
      .Child(Part("Tail", "Cone", mat, 0, 0, -0.4, 0.05, 0.3, 0.3).Euler(90, 0, 0));
}

}  // namespace

// Returns the scenery as path and template pairs: the grid cell, the castles, the props, then the
// single objects.
std::vector<TemplateFile> SceneryTemplates() {
  DefineSceneryMaterials();
  std::vector<TemplateFile> out = {{"scenery/GridCell", GridCell()}};
  // A region added to the table gets its castle here without further code, at a path made from its
  // title, such as the title followed by "Castle".
  for (const RegionLook& r : Regions()) out.push_back({"scenery/castles/" + r.title + "Castle", Castle(r)});
  // The list from Props is a temporary that lives until the loop ends, so its entries can be moved
  // out instead of copied.
  for (TemplateFile& t : Props()) out.push_back(std::move(t));
  out.push_back({"scenery/Deer", Deer()});
  out.push_back({"scenery/BirdBox", BirdBox()});
  out.push_back({"scenery/PubLantern", PubLantern()});
  out.push_back({"scenery/ClownFish", Fish("ClownFish", "Fish/Clown")});
  out.push_back({"scenery/YellowFish", Fish("YellowFish", "Fish/Yellow")});
  return out;
}

}  // namespace content
