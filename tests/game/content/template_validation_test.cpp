// Every template instantiates with all its references and template names resolved; buildings,
// troops and the hero carry the tags, layers and parts the game looks up; a building placed on a
// grid cell passes its own ground probes; a material name has one look in every file; and over the
// world only controls take the pointer.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>

#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_snapshot.h"
#include "tests/game/content/content_checks.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

using namespace engine;
using namespace content_checks;

namespace {

namespace fs = std::filesystem;

// The tests compare raw template JSON with the objects instantiated from it. The helpers here read
// only the JSON side, so they can be called before anything is instantiated.
class TemplateValidation : public testing_support::EngineTest {
 protected:
  // The layer table is loaded from the project's own settings, because the tests compare object
  // layers with what Layers::NameToLayer returns for a name.
  void SetUp() override {
    EngineTest::SetUp();
    Layers::Load((testing_support::AssetsDir() / "project.json").string());
  }
  static Json Template(const std::string& name) {
    return ReadJson(testing_support::AssetsDir() / "templates" / (name + ".json"));
  }
  // The buildings by TOWER_TYPES value, as the tower pool's template table lists them (TELEPORT
  // first, TOWER1..TOWER6 next, the others at their own value).
  static std::vector<std::string> BuildingTemplates() {
    // The table is copied into `pool`. A reference would point into the temporary document
    // Template returns and dangle after this statement.
    Json pool = Template("balance/TowerModelManager")["components"][0]["towerTemplates"];
    std::vector<std::string> byType(14);
    for (int index = 0; index < 14; ++index) {
      // Turns a table position into a tower type: position 0 gives 6, positions 1 to 6 give 0 to
      // 5, and 7 to 13 stay as they are. Each of the 14 slots is therefore filled exactly once.
      int type = index == 0 ? 6 : (index <= 6 ? index - 1 : index);
      byType[size_t(type)] = pool[size_t(index)]["template"].get<std::string>();
    }
    return byType;
  }
};

// A label or picture that floats over the world (a unit's notice, a floating reward) must let a tap
// through to the world beneath it; only a control there (a send button) takes the pointer.
TEST_F(TemplateValidation, OverTheWorldOnlyControlsTakeThePointer) {
  // A button or another control on the object or above it, shown or not yet.
  auto IsControl = [](GameObject* go) {
    // The climb starts at the object itself and ends past the root, so a label inside a button
    // counts as part of that button.
    for (Transform* t = go->transform(); t; t = t->parent())
      if (t->gameObject()->GetComponent<Selectable>()) return true;
    return false;
  };
  // A std::function lets the lambda call itself by name. `overWorld` is passed by value, so a
  // canvas changes it only for its own subtree and not for its siblings.
  std::function<void(GameObject*, bool)> walk = [&](GameObject* go, bool overWorld) {
    // The nearest canvas decides: a screen-space canvas nested under a world one switches the
    // check off again. Graphics with no canvas above them keep the root's false and are not
    // checked.
    if (Canvas* c = go->GetComponent<Canvas>()) overWorld = !c->isScreenSpace();
    for (Graphic* g : go->GetComponents<Graphic>()) {
      EXPECT_TRUE(!overWorld || !g->raycastTarget || IsControl(go)) << UiPath(go) << " takes the pointer";
    }
    for (Transform* child : go->transform()->children()) walk(child->gameObject(), overWorld);
  };
  for (const std::string& name : TemplateNames()) {
    SCOPED_TRACE(name);
    GameObject* root = SceneLoader::Instantiate(name);
    ASSERT_TRUE(root);
    walk(root, false);
  }
}

TEST_F(TemplateValidation, EveryTemplateInstantiatesWithItsReferencesResolved) {
  std::vector<std::string> names = TemplateNames();
  // Guards against an empty or truncated listing, with which the loop below would pass without
  // checking much.
  ASSERT_GT(names.size(), 100u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Json file = Template(name);
    GameObject* root = SceneLoader::Instantiate(name);
    ASSERT_TRUE(root);
    // A fatal assertion inside this lambda leaves only the lambda, so one unresolved reference
    // skips its own component check while the remaining references are still examined.
    ForEachRef(file, [&](const Json& ref) {
      GameObject* target = ResolveBelow(root, ref["ref"].get<std::string>());
      ASSERT_TRUE(target) << ref.dump();
      // "GameObject" names the object itself (a click that shows or hides it), not a component.
      if (ref.contains("component") && ref["component"] != "GameObject") {
        EXPECT_TRUE(ComponentNamed(target, ref["component"].get<std::string>())) << ref.dump();
      }
    });
    // Names held in fields are only looked up here, not instantiated.
    ForEachTemplateName(file, [](const std::string& t) { EXPECT_TRUE(SceneLoader::Template(t)) << t; });
  }
}

TEST_F(TemplateValidation, BuildingsCarryTheirBodyLayersRingsAndModels) {
  const std::vector<std::string> buildings = BuildingTemplates();
  for (int type = 0; type < 14; ++type) {
    SCOPED_TRACE(buildings[size_t(type)]);
    GameObject* b = SceneLoader::Instantiate(buildings[size_t(type)]);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->tag(), type == 6 ? "Teleport" : "Defense");
    // The hero's tower test casts against the layer "Tower" and takes the body's Tower.
    EXPECT_EQ(b->layer(), Layers::NameToLayer("Tower"));
    // These are fatal because later lines dereference what they find; a null result has to end the
    // test first.
    ASSERT_TRUE(b->GetComponent<Rigidbody>() && b->GetComponent<BoxCollider>());
    GameObject* inventorBody = ResolveBelow(b, "InventorBody");
    ASSERT_TRUE(inventorBody && inventorBody->GetComponent<BoxCollider>());
    EXPECT_EQ(inventorBody->layer(), Layers::NameToLayer("Inventor"));
    GameObject* base = ResolveBelow(b, "Base");
    ASSERT_TRUE(base && base->GetComponent<BoxCollider>());
    Json tower = FieldsOf(b, "Tower");
    EXPECT_EQ(tower["towerType"], type);
    // Types 0 to 6 need exactly four models, while types 7 to 13 have a single one.
    const size_t models = type <= 6 ? 4 : 1;
    ASSERT_EQ(tower["towerModels"].size(), models);
    if (tower["boostable"] == true) {
      EXPECT_TRUE(ResolveBelow(b, "BoostEffect") && ResolveBelow(b, "BoostEffect")->tag() == "BoostEffect");
    }
    // Rings are optional: a building without a "Ranges" child skips this block, but each child of
    // an existing one must be a trigger sphere.
    if (GameObject* rings = ResolveBelow(b, "Ranges"))
      for (Transform* ring : rings->transform()->children()) {
        auto* sphere = ring->gameObject()->GetComponent<SphereCollider>();
        ASSERT_TRUE(sphere);
        EXPECT_TRUE(sphere->isTrigger);
        EXPECT_EQ(ring->gameObject()->layer(), Layers::NameToLayer("Ignore Raycast")) << "a ring would stop tower rays";
      }
    // The path is resolved from the model's own root, since the model is instantiated apart from
    // the building. Type 6 is left out although it has four models.
    if (type <= 5)
      for (const Json& m : tower["towerModels"]) {
        GameObject* model = SceneLoader::Instantiate(m["template"].get<std::string>());
        EXPECT_TRUE(ResolveBelow(model, "Top/ShotSpawn")) << m.dump();
      }
  }
}

TEST_F(TemplateValidation, ABuildingOnACellPassesItsOwnGroundProbes) {
  const Vector3 at{8, 0, 8};
  // This one cell stays in place for the whole test, and each building in turn is put on it.
  SceneLoader::Instantiate("scenery/GridCell", at, Quaternion::identity());
  for (const std::string& name : BuildingTemplates()) {
    SCOPED_TRACE(name);
    GameObject* b = SceneLoader::Instantiate(name, at, Quaternion::identity());
    Json models = FieldsOf(b, "Tower")["towerModels"];
    // The building is probed together with the last model in its list, so that model's colliders
    // count too.
    SceneLoader::Instantiate(models.back()["template"].get<std::string>(), b->transform());
    // Nine probes on a 3 by 3 pattern one unit apart: dx = -1 with dz = 1 starts at (7, 0.5, 9)
    // and goes straight down.
    for (float dz : {1.0f, 0.0f, -1.0f})
      for (float dx : {-1.0f, 0.0f, 1.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(at + Vector3(dx, 0.5f, dz), Vector3::down(), hit, 1));
        EXPECT_EQ(hit.collider->gameObject()->tag(), "Grid")
            << "probe " << dx << ", " << dz << " hit " << hit.collider->gameObject()->name();
      }
    Destroy(b);
    // Destroy leaves the object queued, so the queue is run here; otherwise the next building's
    // probes could hit this one.
    World::ProcessDestroyQueue();
  }
}

TEST_F(TemplateValidation, TroopsAndTheHeroCarryWhatTheBattleLooksFor) {
  struct Troop {
    const char* name;
    int type;
  };
  for (const Troop& t : {Troop{"troops/Robot", 0}, Troop{"troops/Scorpspider", 1}, Troop{"troops/Tank", 2},
                         Troop{"troops/Heavy", 3}, Troop{"troops/Dron", 4}}) {
    SCOPED_TRACE(t.name);
    GameObject* troop = SceneLoader::Instantiate(t.name);
    EXPECT_EQ(troop->tag(), "Warrior");
    EXPECT_EQ(FieldsOf(troop, "Warrior")["troopType"], t.type);
    EXPECT_TRUE(ResolveBelow(troop, "Canvas")) << "the healing's floating text needs a Canvas child";
    std::string name = troop->name();
    // Comparing two booleans checks both directions: type 1 must have the text in its name and
    // every other troop must not.
    EXPECT_EQ(name.find("Warrior 2") != std::string::npos, t.type == 1)
        << "only the melee troop's name holds \"Warrior 2\"";
    EXPECT_EQ(name.find("Warrior 4") != std::string::npos, t.type == 3);
    EXPECT_EQ(ComponentNamed(troop, "Animator") != nullptr, t.type == 3) << "the animated troop";
  }
  GameObject* hero = SceneLoader::Instantiate("heroes/Hero");
  EXPECT_EQ(hero->tag(), "Hero");
  EXPECT_TRUE(ResolveBelow(hero, "NapalmSpawnPoint"));
  Json models = FieldsOf(hero, "HeroAttack")["heroModels"];
  ASSERT_EQ(models.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    GameObject* model = SceneLoader::Instantiate(models[i]["template"].get<std::string>());
    EXPECT_TRUE(ComponentNamed(model, "HeroModelRefHolder"));
    bool range = false;
    // Only direct children are searched, and "Range" may stand anywhere in the name.
    for (Transform* c : model->transform()->children())
      range = range || c->gameObject()->name().find("Range") != std::string::npos;
    EXPECT_TRUE(range) << "a hero model shows its range";
    if (i == 1) {
      EXPECT_TRUE(ResolveBelow(model, "Range_FrostyNapalm"));
    }
  }
  // The tag is expected on the first child, not on the root.
  EXPECT_EQ(SceneLoader::Instantiate("heroes/SodaCan")->transform()->GetChild(0)->gameObject()->tag(), "SodaCan");
}

TEST_F(TemplateValidation, AMaterialNameHasOneLookInEveryFile) {
  std::map<std::string, std::pair<Json, std::string>> seen;
  // The lambda receives itself as `self` because it cannot name itself, and the written return
  // type is needed for that recursive call to compile.
  auto collect = [&](const Json& j, const std::string& file, auto& self) -> void {
    if (j.is_object()) {
      // Gathers both forms, a "materials" array and a single "material" object, into one list.
      // Values of another type under these keys are ignored.
      Json found = j.contains("materials") && j["materials"].is_array() ? j["materials"] : Json::array();
      if (j.contains("material") && j["material"].is_object()) found.push_back(j["material"]);
      for (const Json& m : found) {
        if (!m.is_object() || !m.contains("name")) continue;
        // emplace keeps an existing entry, so the first look found stays the reference for later
        // ones. The whole JSON is compared: a field written in one file and omitted in another
        // counts as a difference.
        auto [it, added] = seen.emplace(m["name"].get<std::string>(), std::make_pair(m, file));
        EXPECT_TRUE(added || it->second.first == m)
            << "material " << m["name"] << " looks different in " << file << " and " << it->second.second;
      }
      for (const auto& [k, v] : j.items()) self(v, file, self);
    } else if (j.is_array()) {
      for (const Json& e : j) self(e, file, self);
    }
  };
  // Walks the whole assets folder, so scenes are compared with templates too.
  for (const auto& e : fs::recursive_directory_iterator(testing_support::AssetsDir()))
    if (e.is_regular_file() && e.path().extension() == ".json")
      collect(ReadJson(e.path()), e.path().filename().string(), collect);
  EXPECT_GT(seen.size(), 50u);
}

}  // namespace
