#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "tests/engine/scene/holder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

using namespace engine;

namespace {

class SceneMessages : public testing_support::EngineTest {};

std::vector<std::string> Warnings() {
  std::vector<std::string> out;
  for (const LogEntry& e : LogBook::Entries())
    if (e.level == LogLevel::Warning) out.push_back(e.message);
  return out;
}

// Each warning names the file, then the object being read (by the path it had when the fault was
// met) and the field, whatever the depth: a child, a template instance renamed by its "name", an
// override, a reference resolved after every object exists, and objects that are skipped.
TEST_F(SceneMessages, EveryWarningNamesItsFileObjectAndFieldWhereverTheFaultSits) {
  testing_support::TempDir assets;
  ASSERT_TRUE(Files::CreateDirectory(assets.path() / "scenes"));
  ASSERT_TRUE(Files::CreateDirectory(assets.path() / "templates"));
  ASSERT_TRUE(Files::WriteText(assets.path() / "templates" / "Widget.json",
                               R"({"name": "Widget", "children": [{"name": "Inner",
                                   "components": [{"type": "Holder", "count": "three"}]}]})"));
  ASSERT_TRUE(Files::WriteText(assets.path() / "scenes" / "Faults.json", R"({"objects": [
    {"name": "Root", "layer": "NoSuchLayer", "children": [
      {"name": "Child", "components": [{"type": "Holder", "speed": "fast", "target": {"ref": "Nowhere"}}]},
      7,
      {"name": "Odd", "components": {"type": "Holder"}}]},
    {"template": "Widget", "name": "Renamed", "components": [{"type": "Holder", "label": 5}],
     "overrides": {"Inner": {"tag": 3, "components": [{"type": "Holder", "count": []}]}, "Missing": {}}},
    {"name": "Untyped", "components": [{"count": 1}, {"type": 4}]},
    {"name": "Last", "transform": [1, 2]}]})"));
  SceneLoader::SetAssetsRoot(assets.str());
  LogBook::Clear();
  ASSERT_TRUE(SceneManager::LoadSceneNow("Faults"));
  const std::string scene = SceneLoader::SceneFile("Faults");
  const std::string widget = SceneLoader::TemplateFile("Widget");
  EXPECT_EQ(Warnings(), (std::vector<std::string>{
                            scene + " object \"Root\": unknown layer \"NoSuchLayer\"",
                            scene + " object \"Root/Child\" field speed: expected a number",
                            scene + ": an object must be a JSON object",
                            scene + " object \"Root/Odd\": components must be a list",
                            widget + " object \"Widget/Inner\" field count: expected a number",
                            scene + " object \"Widget\" field label: expected a text",
                            scene + " object \"Renamed/Inner\" field count: expected a number",
                            scene + " object \"Widget\": override of a missing child \"Missing\"",
                            scene + " object \"Untyped\": component without a type",
                            scene + ": bad object skipped: [json.exception.type_error.302] type must be string, "
                                    "but is number",
                            scene + " object \"Last\": transform must be an object",
                            scene + " object \"Root/Child\" field target: reference to a missing object \"Nowhere\"",
                        }));
}

// A reference is read the same in every form it takes: by path with or without a component type
// (in either order), by instance id, or with keys the loader does not know; a fault is reported
// with the reference as written.
TEST_F(SceneMessages, AReferenceResolvesAndReportsAlikeInEveryForm) {
  Holder* outside = GameObject::Create("Outside")->AddComponent<Holder>();
  struct Case {
    std::string peer;     // the reference's JSON text
    const char* found;    // the path of the object whose holder it finds; nullptr: none
    std::string warning;  // after "refs.json object "Root" field peer: "; empty: none
  };
  const Case cases[] = {
      {R"({"ref": "Target"})", "Root/Target", ""},
      {R"({"ref": "Target", "component": "Holder"})", "Root/Target", ""},
      {R"({"component": "Holder", "ref": "Target"})", "Root/Target", ""},
      {R"({"ref": "Target", "note": 1})", "Root/Target", ""},
      {R"({"id": )" + std::to_string(outside->gameObject()->GetInstanceID()) + "}", "Outside", ""},
      {R"({"ref": "Plain"})", nullptr, R"(reference {"ref":"Plain"} has no such component)"},
      {R"({"ref": "Plain", "component": "Holder"})", nullptr,
       R"(reference {"ref":"Plain","component":"Holder"} has no such component)"},
      {R"({"component": "Holder", "ref": "Plain"})", nullptr,
       R"(reference {"component":"Holder","ref":"Plain"} has no such component)"},
      {R"({"ref": "Gone", "component": "Holder"})", nullptr, R"(reference to a missing object "Gone")"},
      {R"({"ref": 5})", nullptr, R"(bad reference {"ref":5})"},
      {R"({"id": -3})", nullptr, R"(reference to a missing object {"id":-3})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.peer);
    LogBook::Clear();
    const Json tree = {
        {"name", "Root"},
        {"components", {{{"type", "Holder"}, {"peer", Json::parse(c.peer)}}}},
        {"children", {{{"name", "Target"}, {"components", {{{"type", "Holder"}}}}}, {{"name", "Plain"}}}}};
    GameObject* root = SceneLoader::BuildObject(tree, nullptr, "refs.json");
    ASSERT_NE(root, nullptr);
    const Ref<Holder>& peer = root->GetComponent<Holder>()->peer;
    if (c.found) {
      ASSERT_TRUE(peer);
      EXPECT_EQ(peer->transform()->path(), c.found);
    } else {
      EXPECT_FALSE(peer);
    }
    EXPECT_EQ(Warnings(), c.warning.empty()
                              ? std::vector<std::string>{}
                              : std::vector<std::string>{"refs.json object \"Root\" field peer: " + c.warning});
    Destroy(root);
    Frames(1);
  }
}

}  // namespace
