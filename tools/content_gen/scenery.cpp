/*
 * Turns a region and a seed into the JSON of one scene: it plans the territory, shapes the relief,
 * places the props, then builds objects from those plans. Objects point at each other by text
 * paths such as "SendWarrObjManager/Grid", so renaming or moving an object means changing its
 * references too. The water is built before the objects that depend on it, because it reports the
 * fish count and fills the fish paths. Optional parts, such as deer and fish, are left out
 * together with the references to them.
 */
#include "tools/content_gen/scenery.h"

#include <cmath>

#include "tools/content_gen/builder.h"
#include "tools/content_gen/layout.h"
#include "tools/content_gen/props.h"
#include "tools/content_gen/regions.h"
#include "tools/content_gen/relief.h"

namespace content {
namespace {

std::string Num(int i) { return std::to_string(i); }

// Numbers are rounded on the way out, so the scene holds the rounded bumps while the plan keeps
// the exact ones. A bump without a plateau gets no flatRadius entry.
Json TerrainObject(const TerrainPlan& t, const RegionLook& region) {
  Json bumps = Json::array();
  for (const auto& b : t.bumps) {
    Json bump = {{"x", Round2(b.x)}, {"z", Round2(b.z)}, {"radius", Round2(b.radius)}};
    if (b.flatRadius > 0) bump["flatRadius"] = Round2(b.flatRadius);
    bump["height"] = Round2(b.height);
    bumps.push_back(bump);
  }
  return Obj("Terrain")
      .Layer(8)
      .At(t.originX, t.originY, t.originZ)
      .Add(Comp("Terrain", {{"size", Vec(t.sizeX, t.sizeY, t.sizeZ)},
                            {"resolution", t.resolution},
                            {"flatHeight", t.flatShare},
                            {"bumps", bumps}}))
      .Add(Comp("TerrainCollider"))
      .Add(Comp("TerrainPalette",
                {{"low", region.groundLow}, {"high", region.groundHigh}, {"steep", region.groundSteep}}));
}

// The parent must be the full scene path of the object this one is attached to, since the waypoint
// references are built from it. A wrong parent still gives valid JSON, but its references point
// nowhere.
Json PathObject(const PathPlan& path, const std::string& parent) {
  const std::string self = parent + "/" + path.name;
  Obj o(path.name);
  Json refs = Json::array(), handles = Json::array();
  for (size_t i = 0; i < path.waypoints.size(); ++i) {
    const WaypointPlan& w = path.waypoints[i];
    std::string name = "Waypoint" + Num(int(i) + 1);
    Obj wp(name);
    wp.At(w.at.x, 0, w.at.z);
    if (w.randomRadius > 0)
      wp.Add(Comp("RandomWaypoint", {{"RadiusX", w.randomRadius}, {"RadiusY", w.randomRadius + 0.5}, {"Rotation", 0}}));
    // Troops appear at the spawn and stand a moment before they march, so a quick row of taps
    // leaves as a group rather than a string.
    if (i == 0) wp.Add(Comp("DelayWaypoint", {{"Delay", 0.6}}));
    o.Child(wp);
    refs.push_back(Ref(self + "/" + name));
    // Handles run parallel to waypoints, so a curved path needs at least as many handles as
    // waypoints. A straight path may leave them empty, because they are not read then.
    if (path.curved) handles.push_back(Vec(path.handles[i].x, 0, path.handles[i].z));
  }
  Json comp = Comp("Path", {{"Waypoints", refs}, {"IsCurved", path.curved}, {"IsClosed", false}});
  if (path.curved) {
    comp["BezierPoints"] = handles;
    comp["LinesCount"] = 25;
  }
  o.Add(comp);
  return o;
}

// Builds the manager with its grid and paths as children, and refers to objects that BuildScenery
// adds elsewhere in the scene. The conditions on liquid, deer and fish here must match those under
// which these objects are written.
Json SendWarrObjManager(const TerritoryLayout& plan, const LiquidPlan& liquid, const PropsPlan& props, int fishCount) {
  const std::string root = "SendWarrObjManager";
  Obj grid("Grid");
  for (size_t i = 0; i < plan.cells.size(); ++i)
    grid.Child(Obj::Instance("scenery/GridCell", "Cell" + Num(int(i) + 1)).At(plan.cells[i].x, 0, plan.cells[i].z));
  Obj paths("Paths");
  Json pathRefs = Json::array(), vertical = Json::array();
  for (const PathPlan& p : plan.paths) {
    paths.Child(PathObject(p, root + "/Paths"));
    pathRefs.push_back(Ref(root + "/Paths/" + p.name, "Path"));
    // One entry per path, in the same order as pathRefs, so the two arrays can be read by the same
    // index.
    vertical.push_back(p.buttonsVertical ? 1 : 0);
  }
  Json manager = Comp("SendWarrObjManager", {{"grid", Ref(root + "/Grid")},
                                             {"paths", pathRefs},
                                             {"buttonsVerticallyForPath", vertical},
                                             {"sendWarrObjTemplate", TemplateRef("battle/SendWarrObj")}});
  bool hasLiquid = liquid.river || !liquid.pools.empty();
  if (hasLiquid) manager["waterTopNormal"] = Ref("Water/WaterTopNormal");
  manager["vegetationLow"] = Ref("Vegetation/Low");
  manager["vegetationHigh"] = Ref("Vegetation/High");
  manager["pubLantern"] = Ref("PubLantern");
  manager["birdBox"] = Ref("BirdBox");
  if (!props.deer.empty()) manager["deers"] = Ref("Deers");
  if (fishCount > 0) manager["fishRiverMan"] = Ref("FishRiverManager");
  // Unlike fishRiverMan, this field is written even without fish, as an empty array.
  manager["fish"] = fishCount > 0 ? RefRange("Water/Fish/Fish", 1, fishCount) : Json::array();
  return Obj(root).Add(manager).Child(grid).Child(paths);
}

// Each block is an object with an Outline child whose numbered corners form a closed polygon. Help
// paths are listed twice, by name and by reference, in the same order.
Json Blocks(const TerritoryLayout& plan) {
  const std::string root = "PolygonBlock";
  Obj blocks("Blocks"), help("HelpPaths");
  Json blockRefs = Json::array(), names = Json::array(), helpRefs = Json::array();
  for (size_t b = 0; b < plan.blocks.size(); ++b) {
    std::string name = "Block" + Num(int(b) + 1);
    std::string outline = root + "/Blocks/" + name + "/Outline";
    Obj o("Outline");
    for (size_t c = 0; c < plan.blocks[b].corners.size(); ++c) {
      P2 p = plan.blocks[b].corners[c];
      o.Child(Obj("Corner" + Num(int(c) + 1)).At(p.x, 0, p.z));
    }
    o.Add(Comp("Polygon", {{"polygonPoints", RefRange(outline + "/Corner", 1, int(plan.blocks[b].corners.size()))},
                           {"isClosed", true}}));
    blocks.Child(Obj(name).Child(o));
    blockRefs.push_back(Ref(root + "/Blocks/" + name));
  }
  for (const HelpPathPlan& h : plan.helpPaths) {
    // The two numbers are joined as text: a path from 1 to 2 is named "12". The same name goes
    // into helpPaths, the object and its reference, so it must be built alike in all three.
    std::string name = Num(h.from) + Num(h.to);
    Obj o(name);
    for (size_t i = 0; i < h.points.size(); ++i)
      o.Child(Obj("Point" + Num(int(i) + 1)).At(h.points[i].x, 0, h.points[i].z));
    o.Add(
        Comp("HelpPath", {{"helpPoints", RefRange(root + "/HelpPaths/" + name + "/Point", 1, int(h.points.size()))}}));
    help.Child(o);
    names.push_back(name);
    helpRefs.push_back(Ref(root + "/HelpPaths/" + name));
  }
  return Obj(root)
      .Add(Comp("PolygonBlock", {{"polygonBlocks", blockRefs}, {"helpPaths", names}, {"helpPathsObj", helpRefs}}))
      .Child(blocks)
      .Child(help);
}

// The path starts with no waypoints, but it must exist because the movement component refers to
// it.
Json Inventor(const TerritoryLayout& plan) {
  return Obj("InventorManager")
      .Child(Obj::Instance("units/Inventor", "Inventor")
                 .At(plan.inventorStart.x, 0, plan.inventorStart.z)
                 .Add(Comp("InventorMovement", {{"path", Ref("InventorManager/InventorPath", "Path")}})))
      .Child(Obj("InventorPath").Add(Comp("Path", {{"Waypoints", Json::array()}})));
}

// A scale of exactly 1 is not written, so such a prop carries no scale entry of its own.
Json Placement(const PropPlacement& p, const std::string& name) {
  Obj o = Obj::Instance(p.templateName, name);
  o.At(p.at.x, p.y, p.at.z).Euler(0, p.yaw, 0);
  if (p.scale != 1) o.Scale(p.scale);
  return o;
}

// The liquid's surfaces: a plain base that always shows and the animated top ("nice water") that
// the settings switch; fish swim under the top of the first pool or along the river.
Json Water(const LiquidPlan& l, const RegionLook& region, int& fishCount, Json& fishPaths) {
  // The object names used here are also spelled out in SendWarrObjManager's references, such as
  // "Water/WaterTopNormal" and "Water/Fish/Fish1", so both places have to change together.
  Obj water("Water"), base("WaterBase"), top("WaterTopNormal"), fish("Fish");
  base.Layer("Water");
  const std::string baseMat = region.title + "/LiquidBase", topMat = region.title + "/LiquidTop";
  auto surface = [&](Obj& into, const std::string& name, const std::string& mat, P2 c, double sx, double sz, double y,
                     bool animated) {
    Obj s = Shape(name, "Plane", mat);
    // The division by 10 takes the plane as 10 units wide at scale 1: a pool of radius 8 is 16
    // across and gets a scale of 1.6.
    s.At(c.x, y, c.z).Scale(sx / 10, 1, sz / 10);
    if (animated) {
      s.Add(Comp("MeshWaves", {{"scale", 0.1}, {"speed", 1}, {"noiseStrength", 1}, {"noiseWalk", 1}}));
      s.Add(Comp("FlowingTexture", {{"animRateAlbedo", Vec2(0.02, 0.01)}}));
    }
    into.Child(s);
  };
  for (size_t i = 0; i < l.pools.size(); ++i) {
    const PoolPlan& p = l.pools[i];
    // The base lies 0.06 under the top, since two surfaces at the same height would flicker
    // through each other.
    surface(base, "Pool" + Num(int(i) + 1), baseMat, p.centre, 2 * p.radius, 2 * p.radius, l.level - 0.06, false);
    surface(top, "Top" + Num(int(i) + 1), topMat, p.centre, 2 * p.radius, 2 * p.radius, l.level, true);
  }
  if (l.river) {
    P2 c{(l.riverX0 + l.riverX1) / 2, l.riverZ};
    surface(base, "River", baseMat, c, l.riverX1 - l.riverX0, 2 * l.riverWidth, l.level - 0.06, false);
    surface(top, "RiverTop", topMat, c, l.riverX1 - l.riverX0, 2 * l.riverWidth, l.level, true);
  }
  // Both outputs are reset before the test below, so lava and dry maps return no fish and an empty
  // path list whatever the caller passed in.
  fishCount = 0;
  fishPaths = Json::array();
  if (!region.lava && (l.river || !l.pools.empty())) {
    // Fish swim 0.45 below the surface: a level of -0.8 puts their waypoints at -1.25.
    const double y = l.level - 0.45;
    Json loops = Json::array();
    auto addPath = [&](const std::string& name, const std::vector<P2>& points, bool closed) {
      Obj path(name);
      for (size_t i = 0; i < points.size(); ++i)
        path.Child(Obj("Waypoint" + Num(int(i) + 1)).At(points[i].x, y, points[i].z));
      path.Add(Comp("Path", {{"Waypoints", RefRange("FishRiverManager/" + name + "/Waypoint", 1, int(points.size()))},
                             {"IsClosed", closed}}));
      fishPaths.push_back(path);
    };
    if (l.river) {
      std::vector<P2> along;
      // Five points, kept 10 units from the river's ends and swaying 1.5 to either side. A river
      // from -40 to 40 gets x values of -30, -15, 0, 15 and 30.
      for (int i = 0; i <= 4; ++i)
        along.push_back(
            Round2(P2{l.riverX0 + 10 + (l.riverX1 - l.riverX0 - 20) * i / 4.0, l.riverZ + (i % 2 ? 1.5 : -1.5)}));
      addPath("FishPath1", along, false);
      // The same points in reverse, so the second fish swims against the first.
      addPath("FishPath2", std::vector<P2>(along.rbegin(), along.rend()), false);
    } else {
      // Only the first pool gets fish. Their loop is a hexagon at 0.4 of the pool's radius, so a
      // pool of radius 15 keeps the waypoints 6 units from its centre.
      const PoolPlan& p = l.pools.front();
      std::vector<P2> loop;
      for (int i = 0; i < 6; ++i) {
        double a = 2 * 3.14159265358979 * i / 6;
        loop.push_back(Round2(p.centre + P2{std::cos(a), std::sin(a)} * (p.radius * 0.4)));
      }
      addPath("FishPath1", loop, true);
    }
    const char* kinds[] = {"scenery/ClownFish", "scenery/YellowFish"};
    for (int i = 0; i < 2; ++i) {
      // In a river each fish has its own path; in a pool both share the one loop.
      std::string pathName = l.river ? "FishPath" + Num(i + 1) : "FishPath1";
      Obj f = Obj::Instance(kinds[i], "Fish" + Num(i + 1));
      f.Add(Comp("WaypointsMover", {{"Path", Ref("FishRiverManager/" + pathName, "Path")}}));
      fish.Child(f);
      ++fishCount;
    }
  }
  water.Child(base).Child(top);
  if (fishCount > 0) water.Child(fish);
  return water;
}

// The trodden ground along every attack path, so a player sees where the enemy will march: flat
// slabs without colliders, a few units long, laid over the path's shape.
Json Roads(const TerritoryLayout& plan, const RegionLook& region) {
  Obj roads("Roads");
  int n = 0;
  for (const PathPlan& path : plan.paths) {
    std::vector<P2> points{path.polyline.front()};
    // Thins the polyline so that slabs are at least 3 units long, but keeps its last point so the
    // road reaches the end. Points at 0, 1, 2, 3 and 4 along a line leave 0, 3 and 4, and the last
    // slab may be short.
    for (size_t i = 1; i < path.polyline.size(); ++i)
      if (Distance(points.back(), path.polyline[i]) >= 3 || i + 1 == path.polyline.size())
        points.push_back(path.polyline[i]);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      P2 a = points[i], b = points[i + 1], mid = (a + b) * 0.5, d = b - a;
      // The arguments are x then z because yaw is counted from the z axis: a step along +x gives
      // 90 degrees, one along +z gives 0.
      double yaw = std::atan2(d.x, d.z) * 180 / 3.14159265358979;
      // A height of 0.02 centred at 0.01 rests the slab on the ground at 0. The extra 0.4 of
      // length makes it reach 0.2 past each end, which covers the joints where the road bends.
      roads.Child(Shape("Road" + Num(++n), "Cube", region.title + "/Road")
                      .At(mid.x, 0.01, mid.z)
                      .Euler(0, yaw, 0)
                      .Scale(2.6, 0.02, Length(d) + 0.4));
    }
  }
  return roads;
}

// Takes the path objects that Water made and attaches them here. Their waypoint references already
// begin with "FishRiverManager/", so this object has to keep that name and stay at the top level.
Json FishRiverManager(const Json& fishPaths) {
  Json refs = Json::array();
  Obj o("FishRiverManager");
  for (const Json& p : fishPaths) {
    refs.push_back(Ref("FishRiverManager/" + p["name"].get<std::string>(), "Path"));
    o.Child(p);
  }
  o.Add(Comp("FishRiverPathManager", {{"availablePaths", refs},
                                      {"clownFishTemplate", TemplateRef("scenery/ClownFish")},
                                      {"yellowFishTemplate", TemplateRef("scenery/YellowFish")},
                                      {"minPopulateInterval", 8},
                                      {"maxPopulateInterval", 15},
                                      {"instantiateFishAtStartAutomatically", true},
                                      {"numberOfFishAtStart", 3}}));
  return o;
}

}  // namespace

engine::Json BuildScenery(int number, const std::string& regionId, uint64_t seed, const EventBaseInput* eventBase) {
  const RegionLook& region = RegionById(regionId);
  TerritoryLayout plan = PlanTerritory(seed, eventBase);
  // Mixing a constant into the seed gives relief and props a stream apart from one started with
  // the plain seed. ShapeRelief has to draw before PlaceProps, which needs the finished relief.
  SeededRandom rng(seed ^ 0x5DEECE66Dull);
  ReliefPlan relief = ShapeRelief(plan, region, rng);
  PropsPlan props = PlaceProps(plan, relief, region, eventBase, rng);

  int fishCount = 0;
  Json fishPaths;
  // Must run before SendWarrObjManager and the fish manager, as both depend on the fishCount set
  // here.
  Json water = Water(relief.liquid, region, fishCount, fishPaths);

  Json objects = Json::array();
  objects.push_back(TerrainObject(relief.terrain, region));
  objects.push_back(
      Obj::Instance("scenery/castles/" + region.title + "Castle", "Castle").At(plan.castle.x, 0, plan.castle.z));
  objects.push_back(SendWarrObjManager(plan, relief.liquid, props, fishCount));
  objects.push_back(Roads(plan, region));
  objects.push_back(Blocks(plan));
  objects.push_back(Inventor(plan));
  objects.push_back(Obj::Instance("buildings/Pub", "Pub")
                        .At(plan.pub.x, 0, plan.pub.z)
                        .Euler(0, plan.pub.z > plan.castle.z ? 180 : 0, 0)
                        .Add(Comp("Pub", {{"polygonBlock", Ref("PolygonBlock", "PolygonBlock")}})));
  // Puts the lantern on the pub's side that faces the castle, matching the pub's half turn above.
  // With the pub at z 30 and the castle at z 0, the lantern stands at z 26.8.
  double lanternSide = plan.pub.z > plan.castle.z ? -1 : 1;
  objects.push_back(
      Obj::Instance("scenery/PubLantern", "PubLantern").At(plan.pub.x - 3.2, 0, plan.pub.z + 3.2 * lanternSide));
  objects.push_back(water);
  if (fishCount > 0) objects.push_back(FishRiverManager(fishPaths));

  Obj vegetation("Vegetation"), low("Low"), high("High"), rocks("Rocks");
  // Each group numbers its own props, so "Prop1" can occur in all three; the names are unique only
  // within their parent. A group other than "High" or "Low" counts as rocks.
  int counts[3] = {0, 0, 0};
  for (const PropPlacement& p : props.props) {
    Obj& into = p.group == "High" ? high : p.group == "Low" ? low : rocks;
    int& n = counts[p.group == "High" ? 0 : p.group == "Low" ? 1 : 2];
    into.Child(Placement(p, "Prop" + Num(++n)));
  }
  objects.push_back(vegetation.Child(low).Child(high));
  objects.push_back(Obj("Scenery").Child(rocks));
  if (!props.deer.empty()) {
    Obj deers("Deers");
    for (size_t i = 0; i < props.deer.size(); ++i) deers.Child(Placement(props.deer[i], "Deer" + Num(int(i) + 1)));
    objects.push_back(deers);
  }
  objects.push_back(Placement(props.birdBox, "BirdBox"));
  return Json{{"scene", "Territory" + Num(number)}, {"objects", objects}};
}

}  // namespace content
