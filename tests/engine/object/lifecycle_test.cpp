/*
 * Pins down the order in which components hear about waking, starting, updating, disabling and
 * destruction, and when handles to them turn null. Recorder components append "label.callback" to
 * one shared list while the tests build scenes, change state and step frames by hand. Take hands
 * over that list and empties it, so an expectation covers just what happened since the previous
 * Take. Calls whose events don't matter to a test are therefore followed by a Take with its result
 * dropped.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/frame/runtime.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> events;

class Recorder : public Component {
 public:
  // Tests that use AddComponent set the label only after it returns, so whatever that call itself
  // logs carries "?". Labels from scene JSON are already in place at Awake, as "a.Awake" in the
  // first test shows.
  std::string label = "?";
  static void Fields(FieldList<Recorder>& f) { REDOUBT_FIELD(f, label); }
  void Note(const char* what) { events.push_back(label + "." + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Unfocus"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
};
REDOUBT_COMPONENT(Recorder)

// Destroys other objects from its own OnDestroy.
class Leaver : public Recorder {
 public:
  // Handles rather than raw pointers, so that an entry whose object has already gone can't dangle.
  std::vector<Ref<GameObject>> alsoDestroy;
  void OnDestroy() override {
    // An override replaces the base's, so without this call the destruction would go unrecorded.
    Recorder::OnDestroy();
    for (const Ref<GameObject>& other : alsoDestroy) Destroy(other.get());
  }
};
REDOUBT_COMPONENT_DERIVED(Leaver, Recorder)

class Lifecycle : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    events.clear();
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

TEST_F(Lifecycle, SceneObjectsAllAwakeBeforeAnyStartAndStartBeforeUpdate) {
  Json scene = Json::parse(R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
    {"name": "B", "components": [{"type": "Recorder", "label": "b"}]},
    {"name": "C", "active": false, "components": [{"type": "Recorder", "label": "c"}]}]})");
  SceneLoader::BuildScene(scene, World::CreateScene("S", -1), "test");
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  Runtime::Frame(0.021f);  // one fixed step
  // Each phase passes over both objects before the next phase begins, and the starts come ahead of
  // even the fixed step. C is inactive and stays silent.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                              "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  // The inactive object wakes when activated and starts in the next frame.
  GameObject::FindObjectOfType<Recorder>(true);
  GameObject* c = nullptr;
  // Find sees active objects only, so C has to be picked out of the full list, inactive ones
  // included.
  for (GameObject* go : GameObject::AllObjects(true))
    if (go->name() == "C") c = go;
  ASSERT_NE(c, nullptr);
  c->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  Runtime::Frame(0.001f);
  auto e = Take();
  ASSERT_GE(e.size(), 1u);
  EXPECT_EQ(e.front(), "c.Start");
}

TEST_F(Lifecycle, DisableDeactivateAndDestroy) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent->transform());
  auto* r = child->AddComponent<Recorder>();
  r->label = "r";
  Runtime::Frame(0.001f);
  Take();

  r->SetEnabled(false);
  Runtime::Frame(0.001f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));  // no updates while disabled
  r->SetEnabled(true);
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  // No frame has run since the two changes, so both callbacks come from within the calls
  // themselves. Deactivating the parent disables r although the child's own flag stays on.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable", "r.OnDisable"}));
  Runtime::Frame(0.001f);
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  Take();

  // The raw pointers r and child dangle once the frame below has destroyed them; from there on
  // only the handles may be asked.
  Ref<Recorder> ref(r);
  Ref<GameObject> childRef(child);
  Destroy(parent);
  EXPECT_TRUE(ref);  // destruction waits for the end of the frame
  Runtime::Frame(0.001f);
  auto e = Take();
  ASSERT_GE(e.size(), 2u);
  // r is still enabled during this frame and may log updates before it goes, so only the last two
  // events are compared.
  EXPECT_EQ(e[e.size() - 2], "r.OnDisable");
  EXPECT_EQ(e.back(), "r.OnDestroy");
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
}

TEST_F(Lifecycle, HandlesOfReusedSlotsStayNull) {
  GameObject* a = GameObject::Create("A");
  Ref<GameObject> old(a);
  Destroy(a);
  Runtime::Frame(0.01f);
  GameObject* b = GameObject::Create("B");  // likely reuses a's slot
  // A handle that remembered nothing but its slot would now resolve to B.
  EXPECT_FALSE(old);
  EXPECT_EQ(Ref<GameObject>(b)->name(), "B");
}

TEST_F(Lifecycle, InstanceIdsFindTheLiveObjectsOnlyThroughManyBirthsAndDeaths) {
  std::vector<std::pair<int, Ref<GameObject>>> made;
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 150; ++i) {
      GameObject* go = GameObject::Create("O" + std::to_string(round) + "." + std::to_string(i));
      // The id is read before Destroy, while go is certain to be valid, and kept beside the handle
      // for the check after the frames.
      made.emplace_back(go->GetInstanceID(), go);
      // Keeps i = 0, 3, 6 and so on: 50 of the 150 made in a round, hence 4 * 50 live at the end.
      if (i % 3 != 0) Destroy(go);
    }
    Runtime::Frame(0.01f);
  }
  size_t live = 0;
  for (const auto& [id, ref] : made) {
    SCOPED_TRACE(id);
    // For a destroyed object the handle gives null, so this also demands that its id finds
    // nothing, even after later rounds have made new objects.
    EXPECT_EQ(Object::FindByInstanceID(id), ref.get());
    live += bool(ref);
  }
  EXPECT_EQ(live, 4u * 50u);
  // A transform is an object of its own, found by its own id.
  Transform* t = made.front().second->transform();
  EXPECT_EQ(Object::FindByInstanceID(t->GetInstanceID()), t);
  EXPECT_EQ(Object::FindByInstanceID(0), nullptr);
}

TEST_F(Lifecycle, AnUnloadDisablesEachRootsWholeTreeBeforeDestroyingItLastRootFirst) {
  World::CreateScene("Keep", -1);
  // Made before scene S exists, so it can't belong to S and must outlive the unload.
  GameObject* other = GameObject::Create("Other");
  other->AddComponent<Recorder>()->label = "o";
  Json scene = Json::parse(R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder", "label": "a"}, {"type": "Recorder", "label": "a'"}],
     "children": [{"name": "A1", "components": [{"type": "Recorder", "label": "a1"}]},
                  {"name": "A2", "active": false, "components": [{"type": "Recorder", "label": "a2"}]}]},
    {"name": "B", "components": [{"type": "Leaver", "label": "b"}]}]})");
  Scene* s = World::CreateScene("S", -1);
  SceneLoader::BuildScene(scene, s, "test");
  std::vector<Ref<Recorder>> recorders;
  for (GameObject* go : GameObject::AllObjects(true))
    if (go->scene() == s)
      for (Recorder* r : go->GetComponents<Recorder>()) recorders.push_back(r);
  // These are a, a', a1, a2 and b: the inactive a2 is included, and b counts because Leaver is
  // registered as derived from Recorder.
  ASSERT_EQ(recorders.size(), 5u);
  Leaver* b = GameObject::Find("B")->GetComponent<Leaver>();
  // One object of another scene, one of the tree about to go.
  b->alsoDestroy = {other, GameObject::Find("A/A1")};
  Take();

  // B is the last root and goes first. Its OnDestroy asks for A1 to be destroyed while A's tree
  // still stands, yet a1 must wait for its turn there: the whole tree is disabled, then destroyed.
  World::UnloadScene(s);
  // The inactive child never woke, so it hears nothing; each object is destroyed only once.
  EXPECT_EQ(Take(), (std::vector<std::string>{"b.OnDisable", "b.OnDestroy", "a.OnDisable", "a'.OnDisable",
                                              "a1.OnDisable", "a.OnDestroy", "a'.OnDestroy", "a1.OnDestroy"}));
  // An unload takes effect at once, with no frame needed, unlike Destroy.
  for (const Ref<Recorder>& r : recorders) EXPECT_FALSE(r);
  // The other scene's object goes at the end of the frame, as any destroyed object does.
  Ref<GameObject> otherRef(other);
  EXPECT_TRUE(otherRef);
  Runtime::Frame(0.01f);
  EXPECT_FALSE(otherRef);
  std::vector<std::string> e = Take();
  ASSERT_GE(e.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(e.end() - 2, e.end()), (std::vector<std::string>{"o.OnDisable", "o.OnDestroy"}));
  // The Leaver's request for A1 must not lead to a second OnDestroy once the frame deals with
  // pending destruction.
  EXPECT_EQ(std::count(e.begin(), e.end(), "a1.OnDestroy"), 0);
}

TEST_F(Lifecycle, DelayedDestroyRemoveComponentAndQuit) {
  GameObject* go = GameObject::Create("Timed");
  auto* r = go->AddComponent<Recorder>();
  r->label = "t";
  Ref<GameObject> ref(go);
  Destroy(go, 0.5f);
  for (int i = 0; i < 20; ++i) Runtime::Frame(0.02f);  // 0.4 s
  EXPECT_TRUE(ref);
  // Ten more frames bring the total to 0.6 s, past the delay of 0.5.
  for (int i = 0; i < 10; ++i) Runtime::Frame(0.02f);
  EXPECT_FALSE(ref);

  GameObject* keep = GameObject::Create("Keep");
  auto* k = keep->AddComponent<Recorder>();
  k->label = "k";
  auto* extra = keep->AddComponent<Recorder>();
  extra->label = "x";
  Destroy(extra);
  Runtime::Frame(0.01f);
  EXPECT_EQ(keep->GetComponents<Recorder>().size(), 1u);
  Take();

  Runtime::SetFocus(false);
  Runtime::SetFocus(true);
  // Regaining focus mirrors losing it: pause is the inner pair, focus the outer. The destroyed x
  // is absent.
  EXPECT_EQ(Take(), (std::vector<std::string>{"k.Unfocus", "k.Pause", "k.Resume", "k.Focus"}));
  Runtime::Quit();
  // Quitting tears the objects down within the call, without another frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"k.Quit", "k.OnDisable", "k.OnDestroy"}));
}

TEST_F(Lifecycle, ObjectsKeptAcrossLoadsSurviveASingleLoad) {
  World::CreateScene("First", -1);
  GameObject* kept = GameObject::Create("Kept");
  GameObject* child = GameObject::Create("KeptChild", kept->transform());
  GameObject::Create("Lost");
  DontDestroyOnLoad(child);  // keeps the whole tree from its root
  while (!World::loadedScenes().empty()) World::UnloadScene(World::loadedScenes().back());
  EXPECT_NE(GameObject::Find("Kept"), nullptr);
  // The path also shows that the child still hangs under its parent.
  EXPECT_NE(GameObject::Find("Kept/KeptChild"), nullptr);
  EXPECT_EQ(GameObject::Find("Lost"), nullptr);
}

}  // namespace
