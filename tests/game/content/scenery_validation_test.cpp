// The sixty territory sceneries, loaded the way the home scene loads them (additively), keep the
// rules the game relies on: every reference resolves, the ground under the base, the paths and the
// castle is one exact height, every attack path has its waypoints and ends in the castle's finish
// zone, the build grid answers the buildings' ground probes, the walkable blocks hold what the
// Inventor and the heroes need, and territory 4 fits the stage event's fixed ground.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/object/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain.h"
#include "engine/physics/terrain_collider.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/log.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/random_waypoint.h"
#include "game/combat/units/unit_tags.h"
#include "tests/game/content/content_checks.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

using namespace engine;
using namespace content_checks;

namespace {

// Territories are numbered from 0, so the last one is Territory59.
constexpr int kTerritories = 60;

// The stage event's eight building positions and the troops' gathering point between stages, as
// the event controller fixes them.
const Vector3 kEventPositions[] = {{20, 0, 4}, {20, 0, 0}, {16, 0, 0}, {12, 0, 4},
                                   {12, 0, 0}, {16, 0, 4}, {12, 0, 8}, {12, 0, -4}};
// CheckEventGround samples the disc of kGatheringRadius around this point and looks for a path
// waypoint near it.
const Vector3 kGatheringPoint{47, 0, 15.5f};
constexpr float kGatheringRadius = 5;

// The nine downward probes of a building's ground check, 0.5 above it, 1 apart.
std::vector<Vector3> Probes(Vector3 at) {
  // Built row by row from +z to -z: a cell at (12, 0, 4) gives (11, 0.5, 5) first and (13, 0.5, 3)
  // last.
  std::vector<Vector3> out;
  for (float dz : {1.0f, 0.0f, -1.0f})
    for (float dx : {-1.0f, 0.0f, 1.0f}) out.push_back(at + Vector3(dx, 0.5f, dz));
  return out;
}

std::vector<Vector3> Positions(Scene* scene, const Json& refs) {
  std::vector<Vector3> out;
  for (const Json& r : refs) {
    GameObject* go = ResolveInScene(scene, r["ref"].get<std::string>());
    // A reference that resolves to nothing keeps its place in the list as a point far away, so the
    // callers' checks for y = 0 fail on it instead of the list growing shorter unnoticed.
    out.push_back(go ? go->transform()->position() : Vector3(1e6f, 1e6f, 1e6f));
  }
  return out;
}

GameObject* Root(Scene* scene, const std::string& name) { return ResolveInScene(scene, name); }

// Where the artillery of that attack scene stands along the paths (its east-west position).
float ArtilleryX(const std::string& battle) {
  // Read from the scene file as data, so the battle scene itself need not be loaded. An
  // ArtilleryManager without a written position counts as standing at 0.
  const Json scene = ReadJson(SceneLoader::SceneFile(battle));
  for (const Json& object : scene["objects"])
    if (object.value("name", "") == "ArtilleryManager") return object.value("/transform/position/0"_json_pointer, 0.0f);
  ADD_FAILURE() << battle << " has no ArtilleryManager";
  return 0;
}

// The trigger radius of the attack scenes' finish flag template; 0 when it has none.
float FinishFlagRadius() {
  // The template is read once and the radius kept for all sixty territories. With a radius of 0
  // the strict distance check in CheckPaths fails for every path, so a missing trigger cannot
  // pass.
  static const float radius = [] {
    Json flag = ReadJson(SceneLoader::TemplateFile("battle/FinishFlag"));
    for (const Json& c : flag["components"])
      if (c.value("type", "") == "SphereCollider" && c.value("isTrigger", false)) return c.value("radius", 0.0f);
    return 0.0f;
  }();
  return radius;
}

// The checks run on one loaded territory at a time and build on each other. CheckGround finds the
// terrain, the base height and the finish zone; CheckPaths needs these and fills paths_; CheckGrid
// measures its cells against paths_ and fills cells_; CheckBlocks and CheckEventGround read both
// lists. Changing that order would test against empty lists or the territory before.
class SceneryValidation : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Layers::Load((testing_support::AssetsDir() / "project.json").string());
    SceneManager::LoadBuildList(testing_support::AssetsDir().string());
  }

  // The ground's world height at a point.
  float Ground(Vector3 p) const { return terrain_->SampleHeight(p) + terrain_->GetPosition().y; }
  // The heights are compared exactly, with no tolerance. The point's own y is not compared, so
  // probes raised above the ground can be passed in as they are.
  void ExpectBaseGround(Vector3 p, const std::string& what) const {
    EXPECT_EQ(Ground(p), baseHeight_) << what << " at " << p.x << ", " << p.z << " is not on the base's ground";
  }

  void CheckReferences(Scene* scene, const Json& file) {
    // ASSERT_TRUE inside the lambda leaves only the lambda, so one broken reference does not hide
    // the others in the file.
    ForEachRef(file, [&](const Json& ref) {
      std::string path = ref["ref"].get<std::string>();
      GameObject* target = ResolveInScene(scene, path);
      ASSERT_TRUE(target) << "reference " << path << " resolves to nothing";
      if (ref.contains("component")) {
        EXPECT_TRUE(ComponentNamed(target, ref["component"].get<std::string>()))
            << path << " has no " << ref["component"].get<std::string>();
      }
    });
    ForEachTemplateName(file, [](const std::string& name) { EXPECT_TRUE(SceneLoader::Template(name)) << name; });
  }

  // References are resolved by names along a path, so two siblings with the same name would make
  // one of them unreachable. The check goes down the whole tree below t.
  void CheckUniqueNames(Transform* t) {
    std::set<std::string> seen;
    for (Transform* child : t->children()) {
      EXPECT_TRUE(seen.insert(child->gameObject()->name()).second)
          << "two children named " << child->gameObject()->name() << " under " << t->path();
      CheckUniqueNames(child);
    }
  }

  void CheckGround(Scene* scene) {
    GameObject* ground = Root(scene, "Terrain");
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->layer(), 8);
    EXPECT_TRUE(ground->GetComponent<TerrainCollider>());
    terrain_ = ground->GetComponent<Terrain>();
    ASSERT_TRUE(terrain_);
    std::vector<GameObject*> castles;
    for (Transform* root : scene->rootTransforms())
      if (root->gameObject()->tag() == "Castle") castles.push_back(root->gameObject());
    // The single castle fixes the base height, so a second one would leave it open which height
    // the others are measured against.
    ASSERT_EQ(castles.size(), 1u);
    castle_ = castles[0];
    // Needs terrain_, and has to be set before the first ExpectBaseGround, which compares every
    // other point with it.
    baseHeight_ = Ground(castle_->transform()->position());
    GameObject* zone = ResolveBelow(castle_, "FinishZone");
    ASSERT_TRUE(zone);
    auto* sphere = zone->GetComponent<SphereCollider>();
    ASSERT_TRUE(sphere && sphere->isTrigger);
    zoneCentre_ = zone->transform()->position();
    zoneRadius_ = sphere->radius;
  }

  void CheckPaths(Scene* scene, const Json& manager) {
    const Json& refs = manager["paths"];
    ASSERT_TRUE(refs.is_array() && !refs.empty());
    // The buttons' table runs parallel to the path list, one entry for each path.
    EXPECT_EQ(manager["buttonsVerticallyForPath"].size(), refs.size());
    // The fixture lives through all the territories of a test, so the paths of the one before have
    // to go.
    paths_.clear();
    int castlePaths = 0;
    // The search is not limited to one scene, so the scene comparison keeps out paths that belong
    // to others.
    for (GameObject* go : GameObject::AllObjects(true))
      if (go->scene() == scene && go->GetComponent<game::Path>() && go->name().find("MainPath") != std::string::npos)
        ++castlePaths;
    EXPECT_EQ(castlePaths, 1) << "one castle path, whose name contains \"MainPath\"";
    for (const Json& ref : refs) {
      GameObject* go = ResolveInScene(scene, ref["ref"].get<std::string>());
      ASSERT_TRUE(go);
      auto* path = go->GetComponent<game::Path>();
      ASSERT_TRUE(path);
      SCOPED_TRACE(go->name());
      // Heroes need three waypoints; every mover needs its waypoints present and apart.
      ASSERT_GE(path->WaypointsCount(), 3);
      ASSERT_TRUE(path->IsUsable());
      if (path->IsCurved) {
        // A curved path needs one entry in BezierPoints for each waypoint.
        EXPECT_EQ(path->BezierPoints.size(), path->Waypoints.size());
      }
      std::vector<Vector3> points;
      for (const auto& w : path->Waypoints) points.push_back(w->transform()->position());
      // Writing i + 1 < size instead of i < size - 1 keeps the unsigned bound from wrapping on an
      // empty list.
      for (size_t i = 0; i + 1 < points.size(); ++i) {
        EXPECT_GT(Vector3::Distance(points[i], points[i + 1]), 0.5f);
      }
      // The artillery of the attack scenes fires from behind every path's start, so its bomb
      // flies over the base to the tower it is aimed at.
      static const float enemyArtillery = ArtilleryX("EnemyScene"),
                         multiplayerArtillery = ArtilleryX("MultiplayerEnemyScene");
      // The start has to lie at a smaller x than the artillery in both attack scenes; an equal x
      // fails too.
      EXPECT_GT(enemyArtillery, points.front().x) << "EnemyScene";
      EXPECT_GT(multiplayerArtillery, points.front().x) << "MultiplayerEnemyScene";
      // The end is held against two radii around the same centre: the castle's own finish zone
      // here, and the attack scenes' flag below.
      EXPECT_LT(Vector3::Distance(points.back(), zoneCentre_), zoneRadius_) << "the path ends outside the finish zone";
      // The battle ends in the finish flag, which sits on the castle path's end: a path ending
      // outside its trigger sends troops that are lost instead of winning.
      EXPECT_LT(Vector3::Distance(points.back(), zoneCentre_), FinishFlagRadius())
          << "the path ends outside the finish flag's trigger";
      if (go->name().find("MainPath") != std::string::npos) {
        EXPECT_LT(Vector3::Distance(points.back(), zoneCentre_), 1e-4f)
            << "the finish zone sits on the castle path's end";
      }
      // The shape comes from GetPoints and is kept beside the waypoints: the cells are measured
      // against the shape, while the blocks and the gathering point are checked against the
      // waypoints.
      std::vector<Vector3> shape = path->GetPoints();
      for (Vector3 p : shape) ExpectBaseGround(p, "the path");
      for (const auto& w : path->Waypoints)
        if (auto* random = w->GetComponent<game::RandomWaypoint>())
          for (int k = 0; k < 8; ++k) {
            // Steps of a quarter of pi, so k = 0 to 7 goes once round the ellipse. RadiusX runs
            // along x and RadiusY along z: k = 2 gives a point RadiusY away in z.
            float a = float(k) * 0.785398f;
            ExpectBaseGround(
                w->transform()->position() + Vector3(random->RadiusX * std::cos(a), 0, random->RadiusY * std::sin(a)),
                "a random waypoint's ellipse");
          }
      paths_.push_back({points, shape});
    }
  }

  void CheckGrid(Scene* scene, const Json& manager) {
    GameObject* grid = ResolveInScene(scene, manager["grid"]["ref"].get<std::string>());
    ASSERT_TRUE(grid);
    ASSERT_GT(grid->transform()->childCount(), 0);
    // Emptied for the same reason as paths_; a cell left from another territory would be looked
    // for in this one's blocks.
    cells_.clear();
    for (Transform* cell : grid->transform()->children()) {
      Vector3 at = cell->position();
      cells_.push_back(at);
      EXPECT_EQ(cell->gameObject()->tag(), "Grid");
      for (Vector3 probe : Probes(at)) {
        ExpectBaseGround(probe, "a cell's probe");
        RaycastHit hit;
        // The ray starts 0.5 above the cell and is 1 long, so it finds a collider down to 0.5
        // below the cell's height and nothing deeper.
        ASSERT_TRUE(Physics::Raycast(probe, Vector3(0, -1, 0), hit, 1))
            << "a probe finds nothing under " << at.x << ", " << at.z;
        // The first thing hit has to be a grid cell. A cell at the rim, whose outer probes come
        // down on something without that tag, fails here.
        EXPECT_EQ(hit.collider->gameObject()->tag(), "Grid");
      }
      // Measured from the cell's centre. The corner probes lie about 1.41 away from it, so even
      // they stay roughly 2.09 clear of the path.
      for (const auto& path : paths_)
        EXPECT_GE(DistanceToPolyline(at, path.shape), 3.5f)
            << "a cell at " << at.x << ", " << at.z << " lies on a path";
    }
  }

  void CheckBlocks(Scene* scene) {
    GameObject* holder = Root(scene, "PolygonBlock");
    ASSERT_TRUE(holder);
    // FieldsOf gives the same JSON whether the game builds this component or the loader keeps it
    // as data, so the check does not depend on which it is.
    Json blocks = FieldsOf(holder, "PolygonBlock");
    const Json& blockRefs = blocks["polygonBlocks"];
    ASSERT_FALSE(blockRefs.empty());
    // Help path names join two block numbers; below ten blocks two pairs never share a name.
    ASSERT_LT(blockRefs.size(), 10u);
    std::vector<std::vector<Vector3>> outlines;
    for (const Json& ref : blockRefs) {
      GameObject* block = ResolveInScene(scene, ref["ref"].get<std::string>());
      ASSERT_TRUE(block);
      // The outline may sit on the block itself or on one of its children; the block comes first,
      // then the first child that has one.
      GameObject* owner = ComponentNamed(block, "Polygon") ? block : nullptr;
      for (Transform* child : block->transform()->children())
        if (!owner && ComponentNamed(child->gameObject(), "Polygon")) owner = child->gameObject();
      ASSERT_TRUE(owner) << block->name() << " has no outline";
      std::vector<Vector3> corners = Positions(scene, FieldsOf(owner, "Polygon")["polygonPoints"]);
      EXPECT_GE(corners.size(), 3u) << block->name();
      // Outlines lie flat at height 0. This also catches a corner whose reference did not resolve,
      // since Positions puts it at a height of a million.
      for (Vector3 c : corners) {
        EXPECT_EQ(c.y, 0.0f);
      }
      outlines.push_back(corners);
    }
    const Json& names = blocks["helpPaths"];
    const Json& helpRefs = blocks["helpPathsObj"];
    ASSERT_EQ(names.size(), helpRefs.size());
    std::set<std::string> seen;
    for (size_t i = 0; i < names.size(); ++i) {
      std::string name = names[i].get<std::string>();
      EXPECT_TRUE(seen.insert(name).second) << "two help paths named " << name;
      // Exactly two digits, checked before they are read by index below.
      ASSERT_EQ(name.size(), 2u);
      // Block numbers start at 1, so "21" leads from outlines[1] to outlines[0]. A character below
      // '0' wraps to a huge number, which the upper bound refuses.
      size_t from = size_t(name[0] - '0'), to = size_t(name[1] - '0');
      ASSERT_TRUE(from >= 1 && from <= outlines.size() && to >= 1 && to <= outlines.size()) << name;
      GameObject* obj = ResolveInScene(scene, helpRefs[i]["ref"].get<std::string>());
      ASSERT_TRUE(obj);
      std::vector<Vector3> points = Positions(scene, FieldsOf(obj, "HelpPath")["helpPoints"]);
      ASSERT_GE(points.size(), 2u);
      for (Vector3 p : points) {
        EXPECT_EQ(p.y, 0.0f);
      }
      // Only the two ends are tied to blocks; the points between them may lie anywhere on the flat
      // ground.
      EXPECT_TRUE(InsideOutline(points.front(), outlines[from - 1])) << name << " starts outside block " << from;
      EXPECT_TRUE(InsideOutline(points.back(), outlines[to - 1])) << name << " ends outside block " << to;
    }
    // The heroes walk between blocks along their path: it starts and ends outside every block and
    // has a waypoint inside each one.
    for (const auto& path : paths_) {
      for (const auto& outline : outlines) {
        EXPECT_FALSE(InsideOutline(path.waypoints.front(), outline));
        EXPECT_FALSE(InsideOutline(path.waypoints.back(), outline));
        bool holds = false;
        // Asked for each pair of path and block, so a waypoint of one path does not make up for
        // another path that misses the block.
        for (Vector3 w : path.waypoints) holds = holds || InsideOutline(w, outline);
        EXPECT_TRUE(holds) << "a block without a waypoint of a path";
      }
    }
    // The Inventor finds a building's block by the block's rectangle of corners.
    for (Vector3 cell : cells_) {
      bool inside = false;
      for (const auto& o : outlines) {
        // The rectangle starts inside out, so the first corner sets all four sides. It can be
        // larger than the outline: a cell in the notch of an L-shaped block still counts as
        // inside. A cell exactly on a side does not.
        float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
        for (Vector3 c : o)
          x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), z0 = std::min(z0, c.z), z1 = std::max(z1, c.z);
        inside = inside || (cell.x > x0 && cell.x < x1 && cell.z > z0 && cell.z < z1);
      }
      EXPECT_TRUE(inside) << "a cell outside every block, at " << cell.x << ", " << cell.z;
    }
    GameObject* inventor = ResolveInScene(scene, "InventorManager/Inventor");
    ASSERT_TRUE(inventor && ComponentNamed(inventor, "InventorMovement"));
    bool inventorInside = false;
    for (const auto& o : outlines)
      inventorInside = inventorInside || InsideOutline(inventor->transform()->position(), o);
    // Unlike the cells, the Inventor has to stand inside a real outline, not just inside its
    // rectangle.
    EXPECT_TRUE(inventorInside);
  }

  void CheckEventGround() {
    for (Vector3 p : kEventPositions) {
      // A small tolerance takes up rounding in the cells' world positions; the distance includes
      // height, so the cell has to stand at y = 0 as well.
      EXPECT_TRUE(std::any_of(cells_.begin(), cells_.end(), [&](Vector3 c) { return Vector3::Distance(c, p) < 1e-4f; }))
          << "event position " << p.x << ", " << p.z << " is no cell";
      for (const auto& path : paths_) {
        EXPECT_GE(DistanceToPolyline(p, path.shape), 3.5f);
      }
    }
    for (float r : {0.0f, kGatheringRadius / 2, kGatheringRadius})
      for (int k = 0; k < 12; ++k) {
        // Steps of about 30 degrees, twelve to a circle, on radii of 0, 2.5 and 5. At radius 0 all
        // twelve fall on the centre itself.
        float a = float(k) * 0.5236f;
        ExpectBaseGround(kGatheringPoint + Vector3(r * std::cos(a), 0, r * std::sin(a)), "the gathering ground");
      }
    // Starts far out, so a territory without any paths fails the limit below instead of passing.
    float nearest = 1e9f;
    for (const auto& path : paths_)
      for (Vector3 w : path.waypoints) nearest = std::min(nearest, Vector3::Distance(w, kGatheringPoint));
    EXPECT_LT(nearest, 10.0f) << "the gathered troops find no waypoint near them";
  }

  // Both views of one path, in world positions: the waypoints as placed, and the points returned
  // by GetPoints.
  struct PathShape {
    std::vector<Vector3> waypoints, shape;
  };
  Terrain* terrain_ = nullptr;
  GameObject* castle_ = nullptr;
  float baseHeight_ = 0;
  Vector3 zoneCentre_;
  float zoneRadius_ = 0;
  std::vector<PathShape> paths_;
  std::vector<Vector3> cells_;
};

TEST_F(SceneryValidation, SixtySceneriesStandAtBuildIndicesFiveToSixtyFour) {
  namespace fs = std::filesystem;
  for (int n = 0; n < kTerritories; ++n) {
    // Territory n has build index n + 5, so inserting a scene earlier in the build list shifts all
    // sixty and fails here.
    EXPECT_EQ(SceneManager::NameOfBuildIndex(n + 5), "Territory" + std::to_string(n));
    EXPECT_TRUE(fs::exists(SceneLoader::SceneFile("Territory" + std::to_string(n))));
  }
  // Looks one past the end: a Territory60 would be a scene that none of these loops check.
  EXPECT_FALSE(fs::exists(SceneLoader::SceneFile("Territory" + std::to_string(kTerritories))));
}

TEST_F(SceneryValidation, EveryTerritoryKeepsTheRulesOfItsGround) {
  for (int n = 0; n < kTerritories; ++n) {
    const std::string name = "Territory" + std::to_string(n);
    SCOPED_TRACE(name);
    // Cleared for each territory, so the error count below belongs to this one alone.
    LogBook::Clear();
    ASSERT_TRUE(SceneManager::LoadSceneNow(name, LoadSceneMode::Additive));
    Scene* scene = World::FindSceneByName(name);
    ASSERT_TRUE(scene);
    // The references are taken from the file as written and looked up in the loaded scene, so one
    // that the loader could not connect still shows.
    CheckReferences(scene, ReadJson(SceneLoader::SceneFile(name)));
    for (Transform* root : scene->rootTransforms()) CheckUniqueNames(root);
    CheckGround(scene);
    GameObject* managerObject = Root(scene, "SendWarrObjManager");
    ASSERT_TRUE(managerObject);
    // Read once and shared: CheckPaths takes the path list from it and CheckGrid the grid.
    Json manager = FieldsOf(managerObject, "SendWarrObjManager");
    CheckPaths(scene, manager);
    CheckGrid(scene, manager);
    CheckBlocks(scene);
    GameObject* pub = nullptr;
    for (Transform* root : scene->rootTransforms())
      if (root->gameObject()->tag() == game::unit_tags::kPub) pub = root->gameObject();
    ASSERT_TRUE(pub && FieldsOf(pub, "Pub").contains("polygonBlock"));
    // The event's fixed positions are compared with cells_ and paths_, so this has to follow
    // CheckPaths and CheckGrid.
    if (n == 4) CheckEventGround();
    EXPECT_EQ(LogBook::Count(LogLevel::Error) + LogBook::Count(LogLevel::Exception), 0u);
    // Searches entries of every level, so a misspelt field fails the test even where it is logged
    // below an error.
    for (const LogEntry& e : LogBook::Entries())
      EXPECT_EQ(e.message.find("unknown field"), std::string::npos) << e.message;
    // Unloaded before the next one is loaded, so its colliders cannot answer the next territory's
    // probes. The pointers the fixture holds into this scene are not to be used after this.
    World::UnloadScene(scene);
    // An ASSERT in a helper only returns from that helper, so this ends the loop after the first
    // territory with a fatal failure, once its scene is unloaded. Failures from EXPECT let the
    // loop go on.
    if (HasFatalFailure()) return;
  }
}

}  // namespace
