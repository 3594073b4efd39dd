/*
 * Loads scenes and templates from JSON and checks the live objects that come out: field values,
 * references, overrides, copies and the warnings for faulty input. It also defines and registers
 * the Holder component on which these checks rest. A test either uses the fixture assets chosen in
 * SetUp, writes its own files to a temporary directory, or builds a JSON tree directly. Results
 * are then read back through GameObject::Find, SceneManager and the shared LogBook. Asynchronous
 * loads move on with the frames that Frames runs, so the number of frames between two checks is
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/frame/runtime.h"
#include "engine/object/layers.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/unknown_component.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "tests/engine/scene/holder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

using namespace engine;

void Row::Fields(FieldList<Row>& f) {
  REDOUBT_FIELD(f, a);
  REDOUBT_FIELD(f, b);
}

// awakeSawTarget is left out of the list on purpose of the check: Awake alone sets it, so its
// value tells when Awake ran.
void Holder::Fields(FieldList<Holder>& f) {
  REDOUBT_FIELD(f, count);
  REDOUBT_FIELD(f, speed);
  REDOUBT_FIELD(f, label);
  REDOUBT_FIELD(f, tint);
  REDOUBT_FIELD(f, levels);
  REDOUBT_FIELD(f, rows);
  REDOUBT_FIELD(f, target);
  REDOUBT_FIELD(f, peer);
  REDOUBT_FIELD(f, spawn);
}

REDOUBT_COMPONENT(Holder)

namespace {

class SceneFiles : public testing_support::EngineTest {
 protected:
  // The base set-up comes first. A test with files of its own replaces this assets root later by
  // calling SetAssetsRoot or LoadBuildList.
  void SetUp() override {
    EngineTest::SetUp();
    UseFixtureAssets("scenes_basic");
  }
  // Gives nullptr both when the path finds no object and when the object has no Holder, so assert
  // on the result before reading its fields.
  static Holder* HolderOn(const char* path) {
    GameObject* go = GameObject::Find(path);
    return go ? go->GetComponent<Holder>() : nullptr;
  }
};

TEST_F(SceneFiles, FieldsReferencesAndTemplateOverrides) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Alpha"));
  Holder* first = HolderOn("First");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->count, 7);
  EXPECT_EQ(first->speed, 0.5f);  // not in the file: the default stays
  EXPECT_EQ(first->label, "first");
  EXPECT_EQ(first->levels, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(first->rows.size(), 2u);
  EXPECT_EQ(first->rows[1].b, "two");
  // The green byte 0xd4 is 212, so the channel is 212 / 255, about 0.831.
  EXPECT_NEAR(first->tint.g, 0xd4 / 255.0f, 1e-6f);
  EXPECT_EQ(first->spawn.name, "nested/Box");
  EXPECT_EQ(first->gameObject()->tag(), "Player");
  EXPECT_EQ(first->gameObject()->layer(), Layers::NameToLayer("Tower"));
  EXPECT_NEAR(first->transform()->forward().x, 1.0f, 1e-5f);

  // References to objects defined later in the file, even inactive ones, resolve before Awake.
  ASSERT_TRUE(first->target);
  EXPECT_EQ(first->target->name(), "Child");
  EXPECT_FALSE(first->target->activeSelf());
  // A 0 here would mean that Awake ran while target was still empty, and -1 that it did not run at
  // all.
  EXPECT_EQ(first->awakeSawTarget, 1);
  ASSERT_TRUE(first->peer);
  EXPECT_EQ(first->peer->label, "second");

  // The template's values are defaults the scene overrides; its own references stay inside it.
  Holder* widget = HolderOn("WidgetA");
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->count, 99);
  EXPECT_EQ(widget->label, "widget");
  ASSERT_TRUE(widget->target);
  // The full path shows that the reference landed under this instance and not on another object
  // named Inner.
  EXPECT_EQ(widget->target->transform()->path(), "WidgetA/Inner");
  EXPECT_EQ(widget->target->tag(), "Changed");
  Holder* box = HolderOn("WidgetA/Inner/Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->label, "box");
}

TEST_F(SceneFiles, UnknownComponentsKeepTheirDataAndWarnOnce) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Alpha"));
  auto* u = GameObject::Find("Future")->GetComponent<UnknownComponent>();
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->type, "NotBuiltYet");
  EXPECT_EQ(u->values["speed"], 3);
  // Taken after the first load, so it includes that load's warnings. The second load must add no
  // warning of any kind, which is why the log is not cleared in between.
  size_t warnings = LogBook::Count(LogLevel::Warning);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Alpha"));
  EXPECT_EQ(LogBook::Count(LogLevel::Warning), warnings);
}

TEST_F(SceneFiles, ABadObjectIsReportedWithItsPathAndTheRestLoads) {
  // The load succeeds although parts of the scene are faulty. Even Bad exists afterwards, since a
  // wrong field value does not cost the object; a scene without a file is what makes LoadSceneNow
  // return false.
  ASSERT_TRUE(SceneManager::LoadSceneNow("Broken"));
  EXPECT_NE(GameObject::Find("Good"), nullptr);
  EXPECT_NE(GameObject::Find("AlsoGood"), nullptr);
  ASSERT_NE(GameObject::Find("Bad"), nullptr);
  EXPECT_TRUE(LogBook::Contains("Broken.json object \"Bad\" field count: expected a number"));
  EXPECT_TRUE(LogBook::Contains("missing object \"Nowhere\""));
  EXPECT_TRUE(LogBook::Contains("an object must be a JSON object"));
  EXPECT_FALSE(SceneManager::LoadSceneNow("NoSuchScene"));
  EXPECT_TRUE(LogBook::Contains("NoSuchScene.json"));
}

// A scene file nested past the depth limit is refused before it is built (a deep tree would be
// copied recursively), reported with its file and the place, and the other scenes still load.
TEST_F(SceneFiles, ASceneNestedTooDeepIsReportedAndTheRestOfTheListLoads) {
  testing_support::TempDir assets;
  // A failed ASSERT inside a lambda returns from the lambda alone, so the test would carry on
  // after it. CreateDirectory runs on each call and so has to succeed for a directory that already
  // exists.
  const auto write = [&](const std::string& name, const std::string& text) {
    ASSERT_TRUE(Files::CreateDirectory(assets.path() / "scenes"));
    ASSERT_TRUE(Files::WriteText(assets.path() / "scenes" / name, text));
  };
  write("build.json", R"({"scenes": ["First", "Deep", "Last"]})");
  write("First.json", R"({"objects": [{"name": "FirstRoot"}]})");
  // The column expected below follows from this text. The second line has 46 characters before the
  // run of brackets and opens levels 4 and 5 in them, so the 60th bracket is level 65 and stands
  // at column 46 + 60 = 106. Changing a name or a space here moves that number.
  write("Deep.json", "{\"objects\": [{\"name\": \"DeepRoot\",\n  \"components\": [{\"type\": \"Holder\", \"levels\": " +
                         std::string(100, '[') + std::string(100, ']') + "}]}]}");
  write("Last.json", R"({"objects": [{"name": "LastRoot"}]})");
  SceneLoader::SetAssetsRoot(assets.str());
  ASSERT_TRUE(SceneManager::LoadBuildList(assets.str()));

  std::vector<std::shared_ptr<AsyncOperation>> loads;
  // Additive loads keep the roots of the earlier scenes, so FirstRoot can still be found after
  // Last has loaded.
  for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i)
    loads.push_back(SceneManager::LoadSceneAsync(i, LoadSceneMode::Additive));
  Frames(2);
  // The refused scene's operation must finish too, or code waiting for isDone would wait forever.
  for (const auto& load : loads) EXPECT_TRUE(load->isDone);
  EXPECT_NE(GameObject::Find("FirstRoot"), nullptr);
  EXPECT_NE(GameObject::Find("LastRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("DeepRoot"), nullptr);
  // Three levels open on the first line; the 65th opens at column 106 of the second.
  EXPECT_TRUE(
      LogBook::Contains(assets.str() + "/scenes/Deep.json: nested deeper than 64 levels at line 2, column 106"));
  EXPECT_TRUE(LogBook::Contains("Scene 'Deep' couldn't be loaded"));
}

// A value of the wrong kind in the build list is reported with the file, never thrown out of the
// start-up; the scenes listed by name still count.
TEST_F(SceneFiles, ABuildListValueOfTheWrongKindIsReported) {
  testing_support::TempDir assets;
  ASSERT_TRUE(Files::CreateDirectory(assets.path() / "scenes"));
  const std::string file = assets.str() + "/scenes/build.json";
  struct Case {
    const char* text;
    // The result expected from LoadBuildList: true when the list of scenes could be used in spite
    // of the other faults.
    bool read;
    const char* message;
  };
  const Case cases[] = {
      {R"({"scenes": ["A"], "sceneryCount": "2"})", true, "\"sceneryCount\" must be a whole number"},
      {R"({"scenes": ["A"], "sceneryCount": 2, "sceneryName": 5})", true, "\"sceneryName\" a text"},
      {R"({"scenes": "A"})", false, ": no \"scenes\" list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Without this, a message left by an earlier case could satisfy the Contains checks.
    LogBook::Clear();
    ASSERT_TRUE(Files::WriteText(file, c.text));
    EXPECT_EQ(SceneManager::LoadBuildList(assets.str()), c.read);
    EXPECT_TRUE(LogBook::Contains(file)) << "the message names the file";
    EXPECT_TRUE(LogBook::Contains(c.message));
    if (c.read) {
      // In the second case sceneryCount is a valid 2 but the name is not a text, and the count is
      // still 1: no scenery scenes are added from half a description.
      EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 1);
      EXPECT_EQ(SceneManager::NameOfBuildIndex(0), "A");
    }
  }
}

// "@i/j" paths (written when a live object is copied) pick children by index; an index that is not
// a whole number or names no child is warned about with the file and the path and finds nothing,
// rather than landing on child 0.
TEST_F(SceneFiles, ABadChildIndexInAnObjectPathWarnsAndFindsNothing) {
  struct Case {
    const char* path;
    const char* found;  // nullptr: nothing, with a warning about this step
    const char* badStep;
  };
  // Root has the children A and B, and A has the child A0. So "@0/0" goes to A and then A0, and
  // "@" alone is Root itself. "@5" is a whole number but names no child. One slash at the end is
  // accepted, as "@0/" gives A, while an empty step before another step, as in "@0//0" or "@/0",
  // is a fault with an empty index in its warning.
  const Case cases[] = {
      {"@0/0", "Root/A/A0", nullptr}, {"@1", "Root/B", nullptr},  {"@", "Root", nullptr}, {"@x/0", nullptr, "x"},
      {"@1x", nullptr, "1x"},         {"@0/-1", nullptr, "-1"},   {"@5", nullptr, "5"},   {"@0//0", nullptr, ""},
      {"@ 1", nullptr, " 1"},         {"@0/", "Root/A", nullptr}, {"@/0", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    LogBook::Clear();
    const Json tree = {{"name", "Root"},
                       {"components", {{{"type", "Holder"}, {"target", {{"ref", c.path}}}}}},
                       {"children", {{{"name", "A"}, {"children", {{{"name", "A0"}}}}}, {{"name", "B"}}}}};
    GameObject* root = SceneLoader::BuildObject(tree, nullptr, "copies.json");
    ASSERT_NE(root, nullptr);
    const Ref<GameObject>& target = root->GetComponent<Holder>()->target;
    if (c.found) {
      ASSERT_TRUE(target);
      EXPECT_EQ(target->transform()->path(), c.found);
      EXPECT_EQ(LogBook::Count(LogLevel::Warning), 0u);
    } else {
      EXPECT_FALSE(target);
      EXPECT_TRUE(LogBook::Contains("copies.json: object path \"" + std::string(c.path) +
                                    "\" has a bad child index \"" + c.badStep + "\""));
    }
    // The next case builds another Root, so this one is destroyed and a frame is run first.
    Destroy(root);
    Frames(1);
  }
}

TEST_F(SceneFiles, AsyncLoadProgressAdditiveScenesAndSurvivors) {
  // These names and the count come from the build list of the fixture assets; index 4 is used
  // again below to load Territory1 by number.
  EXPECT_EQ(SceneManager::NameOfBuildIndex(0), "Alpha");
  EXPECT_EQ(SceneManager::NameOfBuildIndex(4), "Territory1");
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 5);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Beta"));
  GameObject* kept = GameObject::Create("Survivor");
  DontDestroyOnLoad(kept);

  auto op = SceneManager::LoadSceneAsync("Alpha");
  ASSERT_NE(op, nullptr);
  // Nothing moves before a frame runs. The first frame brings the load to 0.9 with the old scene
  // still in place, and the second swaps the scenes, so BetaRoot goes and the object marked with
  // DontDestroyOnLoad stays.
  EXPECT_EQ(op->progress, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_NE(GameObject::Find("BetaRoot"), nullptr);
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Alpha");
  EXPECT_EQ(GameObject::Find("BetaRoot"), nullptr);
  EXPECT_NE(GameObject::Find("Survivor"), nullptr);

  // An additive load puts the new scene after the present one, at index 1, and leaves Alpha
  // active.
  SceneManager::LoadScene(4, LoadSceneMode::Additive);
  Frames(1);
  ASSERT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetSceneAt(1)->name(), "Territory1");
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Alpha");
  EXPECT_NE(GameObject::Find("Scenery1"), nullptr);
  auto unload = SceneManager::UnloadSceneAsync("Territory1");
  Frames(1);
  EXPECT_TRUE(unload->isDone);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(GameObject::Find("Scenery1"), nullptr);

  // Held back, a load waits at 0.9 until it is allowed to finish.
  auto held = SceneManager::LoadSceneAsync("Beta");
  // Has to be set before the frames run, because a load that is not held finishes on its second
  // frame.
  held->allowSceneActivation = false;
  // Three frames are one more than a free load needs, so the flag is what holds this one back.
  // Once it is allowed, a single frame completes it.
  Frames(3);
  EXPECT_FLOAT_EQ(held->progress, 0.9f);
  EXPECT_EQ(GameObject::Find("BetaRoot"), nullptr);
  held->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(held->isDone);
  EXPECT_NE(GameObject::Find("BetaRoot"), nullptr);
}

TEST_F(SceneFiles, InstantiateCopiesFieldsAndRemapsReferencesInsideTheCopy) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Alpha"));
  GameObject* widget = GameObject::Find("WidgetA");
  GameObject* copy = Instantiate(widget, Vector3(5, 0, 0), Quaternion::identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "WidgetA(Clone)");
  Holder* h = copy->GetComponent<Holder>();
  EXPECT_EQ(h->count, 99);
  ASSERT_TRUE(h->target);
  // Comparing the parent tells the copy's child from the original's, which has the same name.
  EXPECT_EQ(h->target->transform()->parent(), copy->transform());  // the copy's own child
  EXPECT_EQ(copy->transform()->position(), Vector3(5, 0, 0));

  Holder* first = GameObject::Find("First")->GetComponent<Holder>();
  // Without a position argument the copy keeps the position of its source, as checked below.
  Holder* firstCopy = Instantiate(first->gameObject())->GetComponent<Holder>();
  EXPECT_EQ(firstCopy->peer.get(), first->peer.get());  // outside the copy: the same object
  EXPECT_EQ(firstCopy->transform()->position(), first->transform()->position());

  // The template is found by its path "nested/Box", but the object's name carries no folder: it is
  // "Box(Clone)".
  GameObject* box = SceneLoader::Instantiate(first->spawn.name, Vector3(0, 1, 0), Quaternion::identity());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->name(), "Box(Clone)");
  EXPECT_EQ(box->GetComponent<Holder>()->label, "box");
}

}  // namespace
