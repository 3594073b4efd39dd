/*
 * Checks the order of phases within a frame and how many fixed steps a frame runs. Hooks,
 * component callbacks and a coroutine append names to one shared list, which the first test
 * compares whole with the expected sequence. The second counts physics hooks while the time scale
 * changes.
 */
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/runtime.h"
#include "engine/time/time.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> order;

class Probe : public Component {
 public:
  void Start() override {
    order.push_back("Start");
    StartCoroutine(Loop());
  }
  void FixedUpdate() override { order.push_back("FixedUpdate"); }
  void Update() override { order.push_back("Update"); }
  void LateUpdate() override { order.push_back("LateUpdate"); }
  void OnDestroy() override { order.push_back("Destroy"); }
  Routine Loop() {
    // Each pass spans one frame: it resumes after Update, then again once drawing is done.
    for (;;) {
      co_await WaitForNextFrame();
      order.push_back("Routine");
      co_await WaitForEndOfFrame();
      order.push_back("EndOfFrame");
    }
  }
};
REDOUBT_COMPONENT(Probe)

class FrameOrder : public testing_support::EngineTest {};

TEST_F(FrameOrder, PhasesRunInTheDocumentedOrder) {
  int a = Runtime::AddHook(FramePhase::Input, [] { order.push_back("Input"); });
  int b = Runtime::AddHook(FramePhase::Network, [] { order.push_back("Network"); });
  int c = Runtime::AddHook(FramePhase::PhysicsStep, [] { order.push_back("Physics"); });
  int d = Runtime::AddHook(FramePhase::Draw, [] { order.push_back("Draw"); });
  GameObject* go = GameObject::Create("Probe");
  go->AddComponent<Probe>();
  Runtime::Frame(0.02f);
  // The frame above lets Start run and the coroutine reach its loop; dropping its entries leaves
  // only steady frames to compare.
  order.clear();
  Runtime::Frame(0.02f);
  // Destruction is deferred: the object still goes through the whole next frame, and OnDestroy
  // runs after EndOfFrame.
  Destroy(go);
  Runtime::Frame(0.02f);
  for (int k : {a, b, c, d}) Runtime::RemoveHook(k);
  std::vector<std::string> frame = {"Input",   "Network",    "FixedUpdate", "Physics",   "Update",
                                    "Routine", "LateUpdate", "Draw",        "EndOfFrame"};
  std::vector<std::string> expected = frame;
  expected.insert(expected.end(), frame.begin(), frame.end());
  expected.push_back("Destroy");
  EXPECT_EQ(order, expected);
}

TEST_F(FrameOrder, FixedStepsFollowGameTime) {
  int steps = 0;
  int k = Runtime::AddHook(FramePhase::PhysicsStep, [&] { ++steps; });
  Runtime::Frame(0.1f);
  // 0.1 s holds five fixed steps of 0.02 s.
  EXPECT_EQ(steps, 5);
  Time::timeScale = 0.5f;
  Runtime::Frame(0.1f);
  EXPECT_EQ(steps, 7);  // 0.05 s of game time, with 0.01 carried over
  Time::timeScale = 0;
  Runtime::Frame(1.0f);
  EXPECT_EQ(steps, 7);
  // The hook holds a reference to a local, so it must go before steps does.
  Runtime::RemoveHook(k);
}

}  // namespace
