// What the world keeps so that costs grow with what changes rather than with what exists: the
// per-call lists (only the types that override a call are visited, in wake order), root lists that
// lose members without a search, and routines and timed calls filed by owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frame/runtime.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Updater : public Component {
 public:
  std::string label;
  void Update() override { calls.push_back(label + ".Update"); }
};
REDOUBT_COMPONENT(Updater)

// Overrides LateUpdate itself and inherits its base's Update.
class LateUpdater : public Updater {
 public:
  void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
};
REDOUBT_COMPONENT_DERIVED(LateUpdater, Updater)

class Idle : public Component {
 public:
  void Start() override { calls.push_back("Idle.Start"); }
};
REDOUBT_COMPONENT(Idle)

// Its override cannot be named from outside; it must still be called.
class HiddenUpdate : public Component {
 private:
  void Update() override { calls.push_back("Hidden.Update"); }
};
REDOUBT_COMPONENT(HiddenUpdate)

// Not registered, derived from a registered type that overrides nothing.
class UnregisteredFromIdle : public Idle {
 public:
  void FixedUpdate() override { calls.push_back("Unregistered.FixedUpdate"); }
};

// Adds an updater in its own Update, once.
class Spawner : public Component {
 public:
  bool spawned = false;
  void Update() override {
    calls.push_back("Spawner.Update");
    if (std::exchange(spawned, true)) return;
    GameObject::Create("Late")->AddComponent<Updater>()->label = "runtime";
  }
};

Routine Ticks(std::vector<std::string>* out, std::string label) {
  for (;;) {
    out->push_back(label);
    co_await WaitForNextFrame();
  }
}

class Growth : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
  }
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }
};

TEST_F(Growth, OverridesAreFoundOncePerTypeThroughBasesAndHiddenDeclarations) {
  EXPECT_EQ(PhasesOverriddenBy<Idle>(), 0);
  EXPECT_EQ(PhasesOverriddenBy<Transform>(), 0);
  EXPECT_EQ(PhasesOverriddenBy<Updater>(), kUpdatePhase);
  EXPECT_EQ(PhasesOverriddenBy<LateUpdater>(), kUpdatePhase | kLateUpdatePhase);
  EXPECT_EQ(PhasesOverriddenBy<UnregisteredFromIdle>(), kFixedUpdatePhase);
  EXPECT_NE(PhasesOverriddenBy<HiddenUpdate>() & kUpdatePhase, 0) << "an override out of sight counts";
  EXPECT_EQ(TypeRegistry::Find("LateUpdater")->phases, PhasesOverriddenBy<LateUpdater>());
}

TEST_F(Growth, EachCallVisitsItsComponentsInWakeOrderWhateverElseTheyOverride) {
  auto add = [](const std::string& type, const std::string& label) {
    Component* c = GameObject::Create(label)->AddComponent(type);
    if (auto* u = dynamic_cast<Updater*>(c)) u->label = label;
  };
  add("Updater", "a");
  add("Idle", "idle");
  add("LateUpdater", "b");
  add("HiddenUpdate", "hidden");
  add("Updater", "c");
  GameObject::Create("u")->AddComponent<UnregisteredFromIdle>();
  GameObject::Create("spawner")->AddComponent<Spawner>();
  Runtime::Frame(0.02f);
  EXPECT_EQ(TakeCalls(),
            (std::vector<std::string>{"Idle.Start", "Idle.Start", "Unregistered.FixedUpdate", "a.Update", "b.Update",
                                      "Hidden.Update", "c.Update", "Spawner.Update", "b.LateUpdate"}));
  // The updater added during Update starts next frame and then comes after every earlier one.
  Runtime::Frame(0.02f);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Unregistered.FixedUpdate", "a.Update", "b.Update", "Hidden.Update",
                                                   "c.Update", "Spawner.Update", "runtime.Update", "b.LateUpdate"}));
  // Destroyed and deactivated components drop out; the rest keep their order.
  Destroy(GameObject::Find("a"));
  GameObject::Find("c")->SetActive(false);
  Runtime::Frame(0.02f);
  TakeCalls();
  Runtime::Frame(0.02f);
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Unregistered.FixedUpdate", "b.Update", "Hidden.Update",
                                                   "Spawner.Update", "runtime.Update", "b.LateUpdate"}));
}

std::vector<std::string> RootNames() {
  std::vector<std::string> out;
  for (GameObject* go : World::activeScene()->GetRootGameObjects()) out.push_back(go->name());
  return out;
}

TEST_F(Growth, RootsLeaveAndMoveKeepingTheOrderOfTheRest) {
  std::vector<GameObject*> roots;
  for (const char* name : {"r0", "r1", "r2", "r3", "r4", "r5"}) roots.push_back(GameObject::Create(name));
  Destroy(roots[1]);
  Destroy(roots[3]);
  Runtime::Frame(0.02f);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"r0", "r2", "r4", "r5"}));
  EXPECT_EQ(roots[4]->transform()->GetSiblingIndex(), 2);
  // A root that becomes a child leaves a gap; one that comes back joins the end.
  roots[2]->transform()->SetParent(roots[0]->transform());
  EXPECT_EQ(roots[5]->transform()->GetSiblingIndex(), 2);
  roots[2]->transform()->SetParent(nullptr);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"r0", "r4", "r5", "r2"}));
  roots[2]->transform()->SetAsFirstSibling();
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"r2", "r0", "r4", "r5"}));
  EXPECT_EQ(roots[5]->transform()->GetSiblingIndex(), 3);
  DontDestroyOnLoad(roots[0]);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"r2", "r4", "r5"}));
  EXPECT_EQ(GameObject::Find("r5"), roots[5]);
  World::UnloadScene(World::activeScene());
  EXPECT_EQ(World::keptAcrossLoads()->rootCount(), 1);
}

TEST_F(Growth, StoppingOneOwnersRoutinesAndTimedCallsLeavesEveryoneElses) {
  std::vector<std::string> ticks;
  auto* a = GameObject::Create("a")->AddComponent<Idle>();
  auto* b = GameObject::Create("b")->AddComponent<Idle>();
  a->StartCoroutine(Ticks(&ticks, "a"));
  b->StartCoroutine(Ticks(&ticks, "b"));
  int aCalls = 0, bCalls = 0;
  a->InvokeRepeating("Tick", 0, 0.02f, [&] { ++aCalls; });
  b->InvokeRepeating("Tick", 0, 0.02f, [&] { ++bCalls; });
  a->StopAllCoroutines();
  a->CancelInvoke("Tick");
  EXPECT_FALSE(a->IsInvoking());
  EXPECT_TRUE(b->IsInvoking("Tick"));
  ticks.clear();
  Runtime::Frame(0.02f);
  EXPECT_EQ(ticks, std::vector<std::string>{"b"});
  EXPECT_EQ(aCalls, 0);
  EXPECT_EQ(bCalls, 1);
  // A component made after another was destroyed (perhaps at its very address) owns only its own.
  Destroy(b->gameObject());
  Runtime::Frame(0.02f);
  const int bCallsAtTheEnd = bCalls;
  auto* c = GameObject::Create("c")->AddComponent<Idle>();
  EXPECT_FALSE(c->IsInvoking());
  c->StartCoroutine(Ticks(&ticks, "c"));
  ticks.clear();
  Runtime::Frame(0.02f);
  EXPECT_EQ(ticks, std::vector<std::string>{"c"});
  EXPECT_EQ(bCalls, bCallsAtTheEnd);
  EXPECT_EQ(Routines::Count(), 1u);
}

}  // namespace
