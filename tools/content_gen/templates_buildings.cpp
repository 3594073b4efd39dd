// The fourteen building templates, their model variants by level and the pub. Every building has
// the same frame: a root on the layer "Tower" with the `Tower` component, a kinematic body and its
// box, a base ("Base", the wreck that stays), a box on the layer "Inventor" for the walkers' detours,
// nested trigger rings for its weapon, range views, a shot target, a boost glow where boostable,
// and the world-space overlay. Colliders keep above 0.5, so the nine ground probes under a
// building see the grid cell and nothing of the building itself.
#include <cmath>

#include "tools/content_gen/builder.h"
#include "tools/content_gen/materials.h"
#include "tools/content_gen/templates.h"
#include "tools/content_gen/ui_parts.h"

namespace content {
namespace {

// One row of looks and sizes per building kind. Rows are filled by position, so the order of the
// fields here must stay in step with the table in Looks(). Model reads the colours and the height,
// Building reads the rest along with the height.
struct KindLook {
  // Feeds the material names and the model paths: "Sniper" gives "Building/SniperBody" and
  // "buildings/models/Sniper2". The building's own template name does not come from here but from
  // BuildingTemplateNames.
  std::string file;  // template and model stem, "Sniper"
  // Where glow is empty no Glow material is defined. Model still composes the name, so a kind
  // whose parts use the glow material needs a colour here.
  std::string body, accent, glow;
  // Building refers to this many model files and BuildingTemplates writes the same number. At most
  // 4, because the model number also picks one of the four trims.
  int models = 1;
  // The position in the list becomes the number in the names Ring1, Ring2 and View1, View2, so
  // reordering the radii changes which ring is which. An empty list leaves out both the rings and
  // the views.
  std::vector<double> rings;  // trigger ring radii, outermost first
  bool boostable = false;
  // Unscaled height. Model stretches it by the model number, while the colliders, the shot target
  // and the overlay in Building use it as it stands.
  double height = 3;  // body height
};

// By TOWER_TYPES value.
const std::vector<KindLook>& Looks() {
  // The index of a row is the building type. The same order is assumed by the switches below, by
  // both name lists at the end and by balance.buildings, so a row can't be moved or inserted
  // alone. The table is built on the first call and lives until the program ends, so references to
  // its rows stay valid.
  static const std::vector<KindLook> looks = {
      {"Sniper", "#5C7A99", "#2E3A46", "", 4, {16, 3}, true, 3.4},
      {"Cannon", "#7A5C3E", "#3B2E22", "", 4, {12, 3}, true, 2.4},
      {"MachineGun", "#5E6B3A", "#2F3520", "", 4, {10, 2}, true, 2.6},
      {"Howitzer", "#6E6E6E", "#3A3A3A", "", 4, {22, 20, 6}, true, 2.2},
      {"ThunderGun", "#6A4C93", "#33244A", "#B48CFF", 4, {13, 2}, true, 3.2},
      {"LaserGun", "#9E2B2B", "#4A1616", "#FF4040", 4, {12, 2}, true, 3.0},
      {"Teleport", "#2F8F8F", "#1C4F4F", "#7FFFE0", 4, {}, false, 2.6},
      {"TauntTower", "#D9782D", "#6E3A14", "", 1, {9}, true, 3.2},
      {"Mine", "#3A3A30", "#1E1E18", "#FFE040", 1, {2.5}, true, 0.6},
      {"GoldStock", "#C9A227", "#6E5612", "", 1, {}, false, 2.4},
      {"TitaniumStock", "#8FA3B8", "#4A5866", "", 1, {}, false, 2.8},
      {"TitaniumMine", "#7D8C99", "#3E464C", "#B0C8E0", 1, {}, false, 3.0},
      {"ShieldGenerator", "#3D6FB8", "#1E3A60", "#66AAFF", 1, {}, false, 2.6},
      {"EnergyBooster", "#3C9C4C", "#1E4E26", "#7CFF6A", 1, {}, false, 2.8},
  };
  return looks;
}

// Indexed by model number, 0 to 3. The loop in DefineBuildingMaterials counts to the same four, so
// a fifth entry needs that bound raised too.
const char* kTrims[] = {"#A0703C", "#C0C6CC", "#E0B040", "#7FE0FF"};

// Definition and use both go through this helper, so a part's material name can't drift from the
// one that was defined.
std::string Mat(const std::string& file, const std::string& part) { return "Building/" + file + part; }

// BuildingTemplates runs this before it builds a template, so the names exist by the time parts
// mention them.
void DefineBuildingMaterials() {
  for (const KindLook& k : Looks()) {
    DefineMaterial(Mat(k.file, "Body"), {k.body});
    DefineMaterial(Mat(k.file, "Accent"), {k.accent});
    if (!k.glow.empty()) DefineMaterial(Mat(k.file, "Glow"), {k.glow, "", k.glow, 1.5});
  }
  // The third field repeats the trim's colour for m == 3 alone, which sets the top trim apart from
  // the other three.
  for (int m = 0; m < 4; ++m)
    DefineMaterial("Building/Trim" + std::to_string(m), {kTrims[m], "", m == 3 ? kTrims[m] : "", 0.8});
  DefineMaterial("Building/Plinth", {"#5A5A58"});
  DefineMaterial("Building/RangeView", {"#FFFFFF30", "Transparent"});
  DefineMaterial("Building/BoostGlow", {"#7CFF6A60", "Transparent", "#7CFF6A", 1});
  DefineMaterial("Building/ShieldDome", {"#66AAFF40", "Transparent", "#66AAFF", 0.4});
  DefineMaterial("Building/Coins", {"#F2C230", "", "#F2C230", 0.2});
  DefineMaterial("Building/Lightning", {"#FFE040", "", "#FFE040", 2});
  DefineMaterial("Pub/Wood", {"#8A5A32"});
  DefineMaterial("Pub/Roof", {"#5E2E1E"});
  DefineMaterial("Pub/Sign", {"#E8C25A", "", "#E8C25A", 0.3});
  DefineMaterial("Pub/Stand", {"#4A4A4A"});
}

// The position is the centre of the part, not its foot, and is local to whatever parent it is
// given. The Obj comes back by value, so callers can go on to chain a rotation, a component or a
// tag onto it.
Obj Part(const std::string& name, const std::string& prim, const std::string& mat, double x, double y, double z,
         double sx, double sy, double sz) {
  Obj o = Shape(name, prim, mat);
  o.At(x, y, z).Scale(sx, sy, sz);
  return o;
}

// A turret head: "Top" turns, "ShotSpawn" at its muzzle.
Obj Top(double y, std::vector<Obj> parts, double muzzleZ, double muzzleY) {
  // The given parts and the muzzle are placed relative to this node, with y = 0 at the top of the
  // body. Because they are its children, turning this one object carries the barrel and the shot's
  // starting point round together.
  Obj top("Top");
  top.At(0, y, 0).Add(Comp("RandomRotator", {{"rotateSpeed", 100},
                                             {"rotateAngleMin", 60},
                                             {"rotateAngleMax", 120},
                                             {"rotateIntervalMin", 5},
                                             {"rotateIntervalMax", 10}}));
  for (Obj& p : parts) top.Child(p);
  // The muzzle position is passed in by hand, not derived from the barrel, so whoever changes a
  // barrel's length or place in Model must change it as well.
  top.Child(Obj("ShotSpawn").At(0, muzzleY, muzzleZ));
  return top;
}

// The model of kind `type` for model number m (0..3): higher numbers stand taller and carry more
// parts and a finer trim, so a player sees the level from afar.
Json Model(int type, int m) {
  const KindLook& k = Looks()[size_t(type)];
  const std::string body = Mat(k.file, "Body"), accent = Mat(k.file, "Accent"), glow = Mat(k.file, "Glow");
  const std::string trim = "Building/Trim" + std::to_string(m);
  // Width and height grow by 8% per model number: a Sniper of height 3.4 has s = 1.24 and h =
  // 4.216 at m = 3. Kinds with a single model are built with m = 0, where s is 1, so their cases
  // below leave s out.
  const double s = 1 + 0.08 * m, h = k.height * s;
  Obj model(k.file + "Model" + std::to_string(m));
  auto add = [&](Obj o) { model.Child(o); };
  switch (type) {
    case 0: {  // Sniper: a slim tower with a long barrel
      // A cylinder is 2 units tall at scale 1, so a y scale of h / 2 centred at h / 2 spans 0 to
      // h. Cubes are 1 unit tall and take the full h instead. Mixing the two up doubles or halves
      // a part.
      add(Part("Shaft", "Cylinder", body, 0, h / 2, 0, 1.3 * s, h / 2, 1.3 * s));
      add(Part("Trim", "Cylinder", trim, 0, h * 0.7, 0, 1.45 * s, 0.12, 1.45 * s));
      std::vector<Obj> head = {Part("Head", "Cube", accent, 0, 0.35, 0, 1.1, 0.7, 1.2),
                               Part("Barrel", "Cylinder", trim, 0, 0.4, 1.4, 0.16, 1.2 + 0.15 * m, 0.16)};
      // Tips the upright cylinder over so that it lies along z, the way the head faces. back()
      // means the part added last, so this has to come before the next push_back.
      head.back().Euler(90, 0, 0);
      if (m >= 2) {
        head.push_back(Part("Scope", "Cylinder", accent, 0.35, 0.8, 0.4, 0.18, 0.35, 0.18));
        head.back().Euler(90, 0, 0);
      }
      // The muzzle follows the barrel's tip: centre 1.4 plus half length 1.2 + 0.15 * m gives 2.6
      // at m = 0 and 3.05 at m = 3.
      model.Child(Top(h, head, 2.6 + 0.15 * m, 0.4));
      break;
    }
    case 1: {  // Cannon: a squat drum and one thick barrel
      add(Part("Drum", "Cylinder", body, 0, h / 2, 0, 2.4 * s, h / 2, 2.4 * s));
      add(Part("Trim", "Cylinder", trim, 0, h, 0, 2.5 * s, 0.1, 2.5 * s));
      std::vector<Obj> head = {Part("Mount", "Sphere", accent, 0, 0.4, 0, 1.4, 1.1, 1.4),
                               Part("Barrel", "Cylinder", body, 0, 0.45, 1.1, 0.55 + 0.05 * m, 0.9, 0.55 + 0.05 * m)};
      head.back().Euler(90, 0, 0);
      if (m >= 1) {
        head.push_back(Part("Muzzle", "Cylinder", trim, 0, 0.45, 1.95, 0.7, 0.1, 0.7));
        head.back().Euler(90, 0, 0);
      }
      // The barrel ends at 1.1 + 0.9 = 2.0 and the muzzle ring at 2.05, so shots start just in
      // front of both at 2.1.
      model.Child(Top(h, head, 2.1, 0.45));
      break;
    }
    case 2: {  // Machine Gun: a box with a row of barrels, more with the level
      add(Part("Block", "Cube", body, 0, h / 2, 0, 2.2 * s, h, 2.2 * s));
      add(Part("Trim", "Cube", trim, 0, h * 0.85, 0, 2.3 * s, 0.15, 2.3 * s));
      std::vector<Obj> head = {Part("Housing", "Cube", accent, 0, 0.35, 0, 1.3, 0.6, 1.1)};
      int barrels = 2 + (m >= 2 ? 2 : 0);
      for (int b = 0; b < barrels; ++b) {
        // Centres the row on x = 0 with 0.28 between neighbours. Two barrels stand at -0.14 and
        // 0.14, four at -0.42, -0.14, 0.14 and 0.42.
        double x = (b - (barrels - 1) / 2.0) * 0.28;
        head.push_back(Part("Barrel" + std::to_string(b + 1), "Cylinder", trim, x, 0.35, 1.1, 0.12, 0.6, 0.12));
        head.back().Euler(90, 0, 0);
      }
      model.Child(Top(h, head, 1.75, 0.35));
      break;
    }
    case 3: {  // Howitzer: a wide base, a raised heavy tube
      // With h / 4 as both centre and half height the base fills just the lower half, 0 to h / 2.
      // The ring and the head are therefore set at h / 2, not at h.
      add(Part("Base", "Cylinder", body, 0, h / 4, 0, 2.8 * s, h / 4, 2.8 * s));
      add(Part("Ring", "Cylinder", trim, 0, h / 2, 0, 2.9 * s, 0.1, 2.9 * s));
      std::vector<Obj> head = {Part("Turret", "Cube", accent, 0, 0.45, 0, 1.8, 0.9, 1.8),
                               Part("Tube", "Cylinder", body, 0, 1.0, 0.8, 0.7 + 0.05 * m, 1.1, 0.7 + 0.05 * m)};
      // The tube leans 50 degrees forward from upright. Its tip lies 1.1 along that slant from its
      // centre, at about z = 1.64 and y = 1.71, and the muzzle values 1.6 and 1.8 below
      // approximate that point.
      head.back().Euler(50, 0, 0);
      if (m >= 2) head.push_back(Part("Brace", "Cube", trim, 0, 0.8, 0.2, 0.3, 0.9, 0.3));
      model.Child(Top(h / 2, head, 1.6, 1.8));
      break;
    }
    case 4: {  // Thunder Gun: a column crowned by a glowing coil ball
      add(Part("Column", "Cylinder", body, 0, h / 2, 0, 1.6 * s, h / 2, 1.6 * s));
      // Model m carries m + 1 coils. They climb from 0.35 of the height in steps of 0.15, so the
      // fourth sits at 0.8 and still stays below the head.
      for (int r = 0; r <= m; ++r)
        add(Part("Coil" + std::to_string(r + 1), "Cylinder", trim, 0, h * (0.35 + 0.15 * r), 0, 1.8 * s, 0.1, 1.8 * s));
      std::vector<Obj> head = {Part("Orb", "Sphere", glow, 0, 0.5, 0, 1.1 + 0.1 * m, 1.1 + 0.1 * m, 1.1 + 0.1 * m),
                               Part("Prong", "Cone", accent, 0, 0.6, 0.7, 0.35, 0.6, 0.35)};
      head.back().Euler(90, 0, 0);
      model.Child(Top(h, head, 1.1, 0.6));
      break;
    }
    case 5: {  // Laser Gun: a tapered pylon with a crystal emitter
      add(Part("Pylon", "Cube", body, 0, h / 2, 0, 1.6 * s, h, 1.6 * s));
      add(Part("Trim", "Cube", trim, 0, h * 0.6, 0, 1.7 * s, 0.15, 1.7 * s));
      std::vector<Obj> head = {Part("Emitter", "Cube", accent, 0, 0.35, 0.2, 0.9, 0.7, 1.4),
                               Part("Crystal", "Sphere", glow, 0, 0.4, 1.0, 0.45 + 0.05 * m, 0.45 + 0.05 * m, 0.7)};
      model.Child(Top(h, head, 1.4, 0.4));
      break;
    }
    case 6: {  // Teleport: a platform with a ring arch and a glowing core
      add(Part("Platform", "Cylinder", body, 0, 0.3, 0, 3.2 * s, 0.3, 3.2 * s));
      add(Part("Core", "Sphere", glow, 0, 1.4, 0, 1.1 + 0.1 * m, 1.1 + 0.1 * m, 1.1 + 0.1 * m));
      // The pillars share the circle evenly: two stand opposite each other at m = 0, five stand 72
      // degrees apart at m = 3. The count 2 + m appears again in the angle and has to be the same
      // there. This kind has no turning head and so no ShotSpawn.
      for (int p = 0; p < 2 + m; ++p) {
        double a = 2 * 3.14159265 * p / (2 + m);
        add(Part("Pillar" + std::to_string(p + 1), "Cylinder", accent, 1.3 * std::cos(a), h / 2, 1.3 * std::sin(a), 0.3,
                 h / 2, 0.3));
      }
      add(Part("Halo", "Cylinder", trim, 0, h, 0, 2.9 * s, 0.08, 2.9 * s));
      break;
    }
    case 7:  // Taunt Tower: a stacked totem with horns
      add(Part("Totem", "Cylinder", body, 0, h / 2, 0, 1.6, h / 2, 1.6));
      add(Part("Face", "Cube", accent, 0, h * 0.65, 0.7, 1.0, 0.8, 0.3));
      add(Part("HornLeft", "Cone", trim, -0.8, h + 0.3, 0, 0.4, 1.0, 0.4));
      add(Part("HornRight", "Cone", trim, 0.8, h + 0.3, 0, 0.4, 1.0, 0.4));
      break;
    case 8:  // Mine: a flat disc with a lightning glow the mine keeps lit when it fades in
      // The parts of this kind use fixed heights instead of h, which keeps the whole disc below
      // about 0.35.
      add(Part("Shell", "Cylinder", body, 0, 0.1, 0, 1.2, 0.1, 1.2));
      add(Part("Cap", "Sphere", accent, 0, 0.2, 0, 0.6, 0.25, 0.6));
      add(Part("LightningGlow", "Cylinder", "Building/Lightning", 0, 0.22, 0, 0.3, 0.05, 0.3)
              .Add(Comp("MineEmission", {{"floor", 0.1}, {"ceiling", 3}, {"minSpeed", 0.8}, {"maxSpeed", 1}})));
      break;
    case 9:  // Gold Stock: a vault with coin stacks
      add(Part("Vault", "Cube", body, 0, h / 2, 0, 2.6, h, 2.4));
      add(Part("Door", "Cylinder", accent, 0, h / 2, 1.22, 1.0, 0.05, 1.0).Euler(90, 0, 0));
      add(Part("Coins", "Cylinder", "Building/Coins", 0, h + 0.25, 0, 1.2, 0.25, 1.2));
      break;
    case 10:  // Titanium Stock: twin silos
      add(Part("SiloLeft", "Cylinder", body, -0.65, h / 2, 0, 1.2, h / 2, 1.2));
      add(Part("SiloRight", "Cylinder", body, 0.65, h / 2, 0, 1.2, h / 2, 1.2));
      add(Part("DomeLeft", "Sphere", accent, -0.65, h, 0, 1.2, 0.6, 1.2));
      add(Part("DomeRight", "Sphere", accent, 0.65, h, 0, 1.2, 0.6, 1.2));
      break;
    case 11:  // Titanium Mine: a drill rig over ore crystals
      add(Part("Rig", "Cube", body, 0, 0.4, 0, 2.6, 0.8, 2.6));
      add(Part("Mast", "Cube", accent, 0, h / 2 + 0.4, 0, 0.4, h, 0.4));
      add(Part("Drill", "Cone", accent, 0, 0.9, 0, 0.7, 1.2, 0.7).Euler(180, 0, 0));
      add(Part("OreA", "Cube", glow, 0.9, 0.5, 0.8, 0.5, 0.9, 0.5).Euler(20, 30, 10));
      add(Part("OreB", "Cube", glow, -0.9, 0.45, -0.7, 0.4, 0.8, 0.4).Euler(-15, 60, 5));
      break;
    case 12:  // Shield Generator: a squat dynamo with an antenna
      add(Part("Dynamo", "Cylinder", body, 0, h / 2, 0, 2.2, h / 2, 2.2));
      add(Part("Emitter", "Sphere", glow, 0, h + 0.3, 0, 0.9, 0.9, 0.9));
      add(Part("Antenna", "Cylinder", accent, 0, h + 1.0, 0, 0.12, 0.6, 0.12));
      break;
    case 13:  // Energy Booster: a reactor with a glowing liquid tube and a piston
      add(Part("Reactor", "Cube", body, 0, h / 2, 0, 2.2, h, 2.2));
      add(Part("Liquid", "Cylinder", glow, 0.75, h * 0.6, 0.75, 0.5, h * 0.45, 0.5)
              .Add(Comp("EnBoosterLiquidAnim", {{"scrollSpeed", 0.3}, {"upDirection", false}})));
      // The piston strokes from its mount's height down by 1 and back.
      add(Obj("PistonMount")
              .At(-0.6, h + 0.9, -0.6)
              .Child(Part("Piston", "Cylinder", accent, 0, 0, 0, 0.5, 0.4, 0.5)
                         .Add(Comp("EnBoosterPistonAnim", {{"moveSpeed", 3}, {"movePistonInterval", 2}}))));
      break;
  }
  // A type without a case would come out as a bare named object, not as an error.
  return model;
}

// Each radius gets its own child, so the triggers can be told apart by object. The layer is set on
// the rings as well as on their parent, since a child does not inherit it. It keeps these large
// spheres out of the way of ordinary ray casts.
Json RangeRings(const std::vector<double>& radii) {
  Obj rings("Ranges");
  rings.Layer("Ignore Raycast");
  for (size_t i = 0; i < radii.size(); ++i)
    rings.Child(Obj("Ring" + std::to_string(i + 1))
                    .Layer("Ignore Raycast")
                    .Add(Comp("SphereCollider", {{"isTrigger", true}, {"radius", radii[i]}})));
  return rings;
}

// The flat discs that show the same radii. A cylinder is 1 unit wide at scale 1, hence the
// doubling: radius 16 needs a scale of 32. They lie slightly above the ground and start hidden.
Json RangeViews(const std::vector<double>& radii) {
  Obj views("RangeViews");
  for (size_t i = 0; i < radii.size(); ++i)
    views.Child(Part("View" + std::to_string(i + 1), "Cylinder", "Building/RangeView", 0, 0.05, 0, 2 * radii[i], 0.01,
                     2 * radii[i])
                    .Inactive());
  return views;
}

// Gives the weapon script for the types that have one and a null Json for the others, which
// Building tests before adding. The "tower" reference points at the Tower component on the same
// root object.
Json WeaponComponent(int type, const BuildingTables& t) {
  const Json tower = Ref(".", "Tower");
  switch (type) {
    case 0:
    case 1:
    case 2: {
      // Indexed by the type itself, which works because just the types 0 to 2 reach this block.
      const char* shots[] = {"projectiles/SniperShot", "projectiles/CannonBall", "projectiles/MachineGunBullet"};
      return Comp("TowerShooting", {{"tower", tower},
                                    {"isDefense", true},
                                    {"multipleTargets", type == 2},
                                    {"changeTargetInterval", 1},
                                    {"projectile", TemplateRef(shots[type])},
                                    {"timeBetweenShots", t.shotInterval},
                                    {"aimSpeed", type == 2 ? 7 : 5},
                                    {"precision", 0.25}});
    }
    case 3:
      return Comp("Howitzer", {{"tower", tower},
                               {"isDefense", true},
                               {"liftSpeed", 50},
                               {"rotateSpeed", 5},
                               {"liftAngle", 60},
                               {"howitzerRadiusForDamage", 3.5},
                               {"projectile", TemplateRef("projectiles/HowitzerBomb")},
                               {"timeBetweenShots", t.shotInterval}});
    case 4:
      return Comp("ThunderShooting", {{"tower", tower},
                                      {"isDefense", true},
                                      {"thunderRangeToDealDamage", 4},
                                      {"timeBetweenShots", t.shotInterval},
                                      {"thunderMeshTime", 0.6},
                                      {"lightningCount", 3},
                                      {"boltEffect", TemplateRef("effects/LightningBolt")},
                                      {"chainBoltEffect", TemplateRef("effects/ChainBolt")},
                                      {"lightningMesh", TemplateRef("effects/SurfaceLightning")},
                                      {"aimSpeed", 5},
                                      {"precision", 0.25}});
    case 5:
      // "LaserBeam" is the child that Building adds for this type, and its RaycastBeam refers back
      // to this component. Renaming either side breaks the pair.
      return Comp("LaserShooting", {{"laserBeam", Ref("LaserBeam")},
                                    {"tower", tower},
                                    {"isDefense", true},
                                    {"timeBetweenShots", t.shotInterval},
                                    {"multipleTargets", false},
                                    {"changeTargetInterval", 10},
                                    {"lightningCount", 3},
                                    {"smallColliderRadius", 4},
                                    {"intervalToDealDamage", 0.25},
                                    {"aimSpeed", 5},
                                    {"precision", 0.25}});
    case 7:
      return Comp("TauntScript",
                  {{"tower", tower}, {"isDefense", true}, {"weigthOfTroop", Json::array({1, 1, 3, 2, 4})}});
    case 8:
      return Comp("MineScript", {{"tower", tower}, {"isDefense", true}, {"timeToExplode", 1.2}, {"timeToReveal", 0.5}});
    // Reached by the stocks, the titanium mine, the generator, the booster and the teleport.
    default: return Json();
  }
}

// Level tables for the teleport and the two stocks, kept apart from BuildingTables because they
// are worked out from the economy section of the balance input.
struct EconomyTables {
  Json teleportHold, goldSteps, titaniumSteps;
  Json pileSteps;
};

// The fixed indices 6, 9 and 10 are the types of the teleport, the gold stock and the titanium
// stock, so they must follow any change in the order of types. The tables are asked for with
// maxLevel + 1, while the pile steps are taken over as they are.
EconomyTables Economy(const Balance& b) {
  const Json& e = At(*b.in, "economy");
  EconomyTables out;
  out.teleportHold =
      Whole(CurveOf(*b.in, "capacity").WholeTable(Number(e, "teleportHold"), b.buildings[6].maxLevel + 1));
  out.goldSteps =
      Whole(CurveOf(*b.in, "stockCapacity").WholeTable(Number(e, "goldStockStep"), b.buildings[9].maxLevel + 1));
  out.titaniumSteps =
      Whole(CurveOf(*b.in, "stockCapacity").WholeTable(Number(e, "titaniumStockStep"), b.buildings[10].maxLevel + 1));
  out.pileSteps = At(e, "teleportPileSteps");
  return out;
}

// Puts the components on the root first and hangs the children below it afterwards. The references
// are plain paths counted from the root, so they may name children that are added later, but the
// names must match exactly.
Json Building(int type, const Balance& b) {
  const KindLook& k = Looks()[size_t(type)];
  const BuildingTables& t = b.buildings[size_t(type)];
  const bool teleport = type == 6, mine = type == 8;
  OverlayOptions overlay;
  // The mine is only 0.6 high and gets its own overlay height of 1.6. The others float theirs 1.6
  // above the body, for example at 5.0 for the Sniper.
  overlay.height = mine ? 1.6 : k.height + 1.6;
  overlay.collectIcon = teleport || type == 11;
  overlay.collectSprite = teleport ? "collect_coins" : "collect_titanium";

  Json models = Json::array();
  // These paths must equal the ones BuildingTemplates writes. The order of the list is the model
  // number.
  for (int m = 0; m < k.models; ++m) models.push_back(TemplateRef("buildings/models/" + k.file + std::to_string(m)));
  Json tower = Comp("Tower", {{"towerType", type},
                              {"healthByLevel", Whole(t.health)},
                              {"damageByLevel", Whole(t.damage)},
                              {"shotInterval", t.shotInterval},
                              {"defenseExplosion", TemplateRef("effects/DefenseExplosion")},
                              {"warriorExplosion", TemplateRef("effects/WarriorExplosion")},
                              {"twBase", Ref("Base")},
                              {"defenseExplosionHeight", mine ? 0.5 : 2},
                              {"healthSlider", Ref("Canvas/HealthBar", "Slider")},
                              {"healthSliderFillImg", Ref("Canvas/HealthBar/Fill", "Image")},
                              {"shotTarget", Ref("ShotTarget")},
                              {"towerModels", models},
                              {"boostable", k.boostable}});
  // The boxes reach from 0.6 up to this height. For the Sniper that is 4.0, giving a centre of 2.3
  // and a size of 3.4; for the mine it is 1.0, giving 0.8 and 0.4. A value of 0.6 or less would
  // leave a box without height.
  const double bodyTop = mine ? 1.0 : k.height + 0.6;
  Obj root(BuildingObjectNames()[size_t(type)]);
  root.Tag(teleport ? "Teleport" : "Defense").Layer("Tower");
  root.Add(tower)
      .Add(Comp("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}))
      .Add(Comp("BoxCollider", {{"center", Vec(0, (0.6 + bodyTop) / 2, 0)}, {"size", Vec(2.8, bodyTop - 0.6, 2.8)}}))
      .Add(Comp("RayToGround"))
      .Add(BuildingUiComponent(overlay, int(k.rings.size())));
  if (Json weapon = WeaponComponent(type, t); !weapon.is_null()) root.Add(weapon);
  // Worked out for each building, though just the types 6, 9 and 10 use the result.
  EconomyTables e = Economy(b);
  // Adds the script for what a building does besides shooting. The types 0 to 5, 7 and 8 have no
  // case here, as their weapon component has already been added.
  switch (type) {
    case 6:
      root.Add(Comp("Teleport", {{"teleportMaxCapacityByLvl", e.teleportHold},
                                 {"percentageToSwitchPiles", e.pileSteps},
                                 {"pileModels", RefRange("Piles/Pile", 1, 3)}}));
      break;
    case 9: root.Add(Comp("GoldStockScript", {{"coinsCapacityIncreamentByLvl", e.goldSteps}})); break;
    case 10: root.Add(Comp("TitaniumStockScript", {{"titaniumCapacityIncreamentByLvl", e.titaniumSteps}})); break;
    case 11: root.Add(Comp("TitaniumMineReplay")); break;
    // The radius 7 is repeated in the size of the dome below. The two have to change together, or
    // the visible shield and the script's range no longer agree.
    case 12: root.Add(Comp("ShieldGenScript", {{"shieldRadius", 7}, {"shield", Ref("ShieldHolder/Dome")}})); break;
    case 13:
      root.Add(Comp("EnergyBoosterScript",
                    {{"boostAreaRadius", 9}, {"boostPercentageFloater", 0.2}, {"helperTowers", Json::array()}}));
      break;
  }

  // The wreck's box spans 0.6 to 0.9, so it too stays clear of the ground probes. The visible
  // plinth lies lower, from 0 to 0.2.
  root.Child(Obj("Base")
                 .Add(Comp("BoxCollider", {{"center", Vec(0, 0.75, 0)}, {"size", Vec(3, 0.3, 3)}}))
                 .Child(Part("Plinth", "Cube", "Building/Plinth", 0, 0.1, 0, 3.2, 0.2, 3.2)));
  // Same vertical span as the root's box but 3 wide instead of 2.8. It needs its own object
  // because a layer belongs to an object, and the root is already on "Tower".
  root.Child(
      Obj("InventorBody")
          .Layer("Inventor")
          .Add(Comp("BoxCollider", {{"center", Vec(0, (0.6 + bodyTop) / 2, 0)}, {"size", Vec(3, bodyTop - 0.6, 3)}})));
  // Both come from the same list, so Ring1 and View1 have the same radius.
  if (!k.rings.empty()) {
    root.Child(RangeRings(k.rings));
    root.Child(RangeViews(k.rings));
  }
  // Aims at 60% of the body's height, 2.04 for the Sniper.
  root.Child(Obj("ShotTarget").At(0, mine ? 0.3 : k.height * 0.6, 0));
  if (k.boostable)
    root.Child(
        Part("BoostEffect", "Cylinder", "Building/BoostGlow", 0, 0.3, 0, 3.6, 0.05, 3.6).Tag("BoostEffect").Inactive());
  // The beam hangs at height + 0.4, which is where the unscaled model has its ShotSpawn. The "."
  // in the owner reference means the root of the template, where LaserShooting sits, not the beam
  // itself.
  if (type == 5)
    root.Child(Obj::Instance("effects/LaserBeam", "LaserBeam")
                   .At(0, k.height + 0.4, 0)
                   .Add(Comp("RaycastBeam", {{"owner", Ref(".", "LaserShooting")}}))
                   .Inactive());
  if (teleport) {
    Obj piles("Piles");
    // The piles share one spot and grow with p: the first is 0.2 tall and 0.75 wide, the third 0.6
    // tall and 1.25 wide. They start hidden, and the Teleport component refers to them by the
    // names Pile1 to Pile3.
    for (int p = 1; p <= 3; ++p)
      piles.Child(Part("Pile" + std::to_string(p), "Cylinder", "Building/Coins", 1.9, 0.1 * p, -1.2, 0.5 + 0.25 * p,
                       0.1 * p, 0.5 + 0.25 * p)
                      .Inactive());
    root.Child(piles);
  }
  if (type == 12) {
    // The collider's radius of 0.5 is scaled by the dome's 14, which gives 7 and fits the visible
    // sphere. Being a trigger, it reports contact without blocking movement.
    root.Child(Obj("ShieldHolder")
                   .Child(Part("Dome", "Sphere", "Building/ShieldDome", 0, 0, 0, 14, 14, 14)
                              .Layer("Shield Raycast")
                              .Add(Comp("SphereCollider", {{"isTrigger", true}, {"radius", 0.5}}))
                              .Add(Comp("EmitHitWaveRaycast", {{"cps", Ref("Ripple", "ParticleSystem")}}))));
    // With no emission over time and no play on awake, this system shows nothing by itself.
    // Particles appear when a script emits them, and the dome's EmitHitWaveRaycast holds the
    // reference to it.
    root.Child(Obj("Ripple").Add(Comp(
        "ParticleSystem",
        {{"main",
          {{"loop", false}, {"startLifetime", 0.6}, {"startSpeed", 0}, {"startSize", 3}, {"startColor", "#66AAFF"}}},
         {"emission", {{"rateOverTime", 0}}},
         {"playOnAwake", false}})));
  }
  root.Child(BuildingCanvas(overlay));
  return root;
}

// The pub is not a tower: it has no Tower component, no rigid body, no rings and no layer of its
// own. Its box runs from 0.6 to 3.8, and its upgrade references need the canvas added at the end.
Json PubTemplate() {
  Obj pub("Pub");
  pub.Tag("Pub")
      .Add(Comp("Pub", {{"upgradeTimeObj", Ref("Canvas/UpgradeSlider")},
                        {"upgradeFillImage", Ref("Canvas/UpgradeSlider/Fill", "Image")},
                        {"upgradeTimeText", Ref("Canvas/UpgradeSlider/TimeLeft", "Text")},
                        {"upgradeImg", Ref("Canvas/UpgradeSlider/Picture", "Image")},
                        {"possibleUpg", Ref("Canvas/PossibleUpgrade")},
                        {"heroPosition", Ref("HeroStand")}}))
      .Add(Comp("BoxCollider", {{"center", Vec(0, 2.2, 0)}, {"size", Vec(5, 3.2, 4.5)}}));
  // The building lies on its back as imported models do: its up points away from the front, and
  // the hero at the pub looks along its negative up, out of the door. The model inside is upright.
  pub.Child(Obj("pub_final")
                .Euler(-90, 0, 0)
                .Child(Obj("Model")
                           .Euler(90, 0, 0)
                           .Child(Part("Hall", "Cube", "Pub/Wood", 0, 1.4, 0, 5, 2.8, 4.2))
                           .Child(Part("Roof", "Cube", "Pub/Roof", 0, 3.2, 0, 5.6, 0.9, 4.8).Euler(0, 0, 0))
                           .Child(Part("Chimney", "Cube", "Pub/Roof", 1.6, 3.9, -1, 0.6, 1.2, 0.6))
                           .Child(Part("Sign", "Cube", "Pub/Sign", 0, 2.2, 2.2, 1.8, 0.6, 0.1))));
  // The hall's front is at z = 2.1, so the stand at 3.4 lies outside, in front of the sign.
  pub.Child(Obj("HeroStand").At(0, 0, 3.4).Child(Part("Stand", "Cylinder", "Pub/Stand", 0, 0.05, 0, 1.4, 0.05, 1.4)));
  OverlayOptions overlay;
  overlay.height = 5;
  // The Pub component refers to "Canvas/UpgradeSlider/Picture", so the canvas is asked for the
  // picture here.
  overlay.upgradePicture = true;
  pub.Child(BuildingCanvas(overlay));
  return pub;
}

}  // namespace

// Indexed by type. The numbers in the names are not type + 1 throughout, because the teleport, the
// stocks and the titanium mine take places without a number: type 7 is Tower7 and type 12 is
// Tower9.
const std::vector<std::string>& BuildingTemplateNames() {
  static const std::vector<std::string> names = {
      "buildings/Tower1", "buildings/Tower2",    "buildings/Tower3",        "buildings/Tower4",
      "buildings/Tower5", "buildings/Tower6",    "buildings/Teleport",      "buildings/Tower7",
      "buildings/Tower8", "buildings/GoldStock", "buildings/TitaniumStock", "buildings/TitaniumMine",
      "buildings/Tower9", "buildings/Tower10"};
  return names;
}

// Names of the root objects, in the same order as the template names but written with spaces.
// Building takes the root's name from here.
const std::vector<std::string>& BuildingObjectNames() {
  static const std::vector<std::string> names = {"Tower 1",        "Tower 2",       "Tower 3", "Tower 4", "Tower 5",
                                                 "Tower 6",        "Teleport",      "Tower 7", "Tower 8", "Gold Stock",
                                                 "Titanium Stock", "Titanium Mine", "Tower 9", "Tower 10"};
  return names;
}

// Writes each building followed by its models, and the pub last. With four models for the types 0
// to 6 and one for the types 7 to 13 that makes 14 + 35 + 1 = 50 files.
std::vector<TemplateFile> BuildingTemplates(const Balance& balance) {
  DefineBuildingMaterials();
  std::vector<TemplateFile> out;
  // The bound must equal the number of rows in Looks() and in both name lists, since the lookups
  // by index are not range checked.
  for (int type = 0; type < 14; ++type) {
    out.push_back({BuildingTemplateNames()[size_t(type)], Building(type, balance)});
    const KindLook& k = Looks()[size_t(type)];
    for (int m = 0; m < k.models; ++m)
      out.push_back({"buildings/models/" + k.file + std::to_string(m), Model(type, m)});
  }
  out.push_back({"buildings/Pub", PubTemplate()});
  return out;
}

}  // namespace content
