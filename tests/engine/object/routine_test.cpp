#include <gtest/gtest.h>

#include "engine/frame/runtime.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> trace;

class Host : public Component {
 public:
  int ticks = 0;
  void Tick() { trace.push_back("tick" + std::to_string(++ticks)); }
  static void Methods(MethodList<Host>& m) { REDOUBT_METHOD(m, Tick); }
};
REDOUBT_COMPONENT(Host)

class Routines : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    trace.clear();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  Host* host = nullptr;
};

Routine Steps(std::string name, int n) {
  for (int i = 0; i < n; ++i) {
    trace.push_back(name + std::to_string(i));
    co_await WaitForNextFrame();
  }
  trace.push_back(name + "-end");
}

TEST_F(Routines, StartRunsToTheFirstWaitThenOneStepPerFrame) {
  host->StartCoroutine(Steps("a", 2));
  EXPECT_EQ(trace, (std::vector<std::string>{"a0"}));
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a0", "a1"}));
  Frames(1);
  EXPECT_EQ(trace.back(), "a-end");
  EXPECT_EQ(engine::Routines::Count(), 0u);
}

Routine WaitsOn(WaitKind kind) {
  trace.push_back("began");
  switch (kind) {
    case WaitKind::NextFrame: co_await WaitForNextFrame(); break;
    case WaitKind::GameSeconds: co_await WaitForSeconds(0.01f); break;
    case WaitKind::EndOfFrame: co_await WaitForEndOfFrame(); break;
    default: co_await WaitUntil([] { return true; }); break;
  }
  trace.push_back("went on");
}

// Resumed by hand instead of through StartCoroutine, a routine has no record to wait in: every
// kind of wait says so and leaves it where it is, and the frames go on without it.
TEST_F(Routines, AWaitOutsideAStartedRoutineIsReportedAndNeverResumed) {
  for (WaitKind kind : {WaitKind::NextFrame, WaitKind::GameSeconds, WaitKind::EndOfFrame, WaitKind::Until}) {
    SCOPED_TRACE(int(kind));
    trace.clear();
    LogBook::Clear();
    Routine routine = WaitsOn(kind);
    routine.handle().resume();
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"began"}));
    EXPECT_TRUE(LogBook::Contains("A routine waited without being started through StartCoroutine"));
    EXPECT_EQ(engine::Routines::Count(), 0u);
  }
}

Routine Outer() {
  trace.push_back("outer-begin");
  co_await Steps("in", 1);
  trace.push_back("outer-after-nested");
  co_await WaitForSeconds(0.5f);
  trace.push_back("outer-end");
}

TEST_F(Routines, NestedRoutineAndGameTimeThatStopsAtTimeScaleZero) {
  host->StartCoroutine(Outer());
  EXPECT_EQ(trace, (std::vector<std::string>{"outer-begin", "in0"}));
  Frames(1, 0.1f);
  EXPECT_EQ(trace, (std::vector<std::string>{"outer-begin", "in0", "in-end", "outer-after-nested"}));
  Time::timeScale = 0;
  Frames(30, 0.1f);  // three seconds of real time, no game time
  EXPECT_EQ(trace.back(), "outer-after-nested");
  Time::timeScale = 1;
  Frames(4, 0.1f);
  EXPECT_EQ(trace.back(), "outer-after-nested");
  Frames(2, 0.1f);
  EXPECT_EQ(trace.back(), "outer-end");
}

TEST_F(Routines, RealTimeWaitsRunWhileTheGameIsPaused) {
  host->StartCoroutine([]() -> Routine {
    co_await WaitForSecondsRealtime(1.0f);
    trace.push_back("real");
  }());
  Time::timeScale = 0;
  Frames(9, 0.1f);
  EXPECT_TRUE(trace.empty());
  Frames(2, 0.1f);
  EXPECT_EQ(trace, (std::vector<std::string>{"real"}));
}

TEST_F(Routines, ConditionsEndOfFrameAndAwaitingAStartedRoutine) {
  bool flag = false;
  host->StartCoroutine([&]() -> Routine {
    co_await WaitUntil([&] { return flag; });
    trace.push_back("until");
    co_await WaitForEndOfFrame();
    trace.push_back("end-of-frame");
  }());
  Coroutine inner = host->StartCoroutine(Steps("s", 2));
  host->StartCoroutine([inner]() -> Routine {
    co_await inner;
    trace.push_back("joined");
  }());
  Frames(3);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "until"), 0);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "joined"), trace.end());
  flag = true;
  Frames(1);
  auto until = std::find(trace.begin(), trace.end(), "until");
  ASSERT_NE(until, trace.end());
  ASSERT_NE(until + 1, trace.end());
  EXPECT_EQ(*(until + 1), "end-of-frame");  // the same frame, at its end
}

TEST_F(Routines, StopWhenDeactivatedDestroyedOrAskedAndWaitOnAnOperation) {
  Coroutine c = host->StartCoroutine(Steps("x", 100));
  host->StopCoroutine(c);
  host->StartCoroutine(Steps("y", 100));
  Frames(1);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "x1"), 0);
  host->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_EQ(trace.back(), "y1");
  host->gameObject()->SetActive(true);
  EXPECT_EQ(engine::Routines::Count(), 0u);
  // Destruction waits for the end of the frame; after it the routine is gone.
  host->StartCoroutine(Steps("z", 100));
  Destroy(host->gameObject());
  Frames(3);
  EXPECT_EQ(trace.back(), "z1");

  struct Op {
    bool done = false;
    bool IsDone() const { return done; }
  };
  auto op = std::make_shared<Op>();
  Host* other = GameObject::Create("Other")->AddComponent<Host>();
  other->StartCoroutine([op]() -> Routine {
    co_await op;
    trace.push_back("op-done");
  }());
  Frames(2);
  EXPECT_NE(trace.back(), "op-done");
  op->done = true;
  Frames(1);
  EXPECT_EQ(trace.back(), "op-done");
}

// A component destroyed on its own may start a routine from its OnDestroy, after its routines were
// stopped; that one ends with the component too and never steps again.
class StartsWhenDestroyed : public Component {
 public:
  void OnDestroy() override { StartCoroutine(Steps("late", 5)); }
};

TEST_F(Routines, ARoutineStartedByAComponentOnItsWayOutEndsWithIt) {
  auto* c = host->gameObject()->AddComponent<StartsWhenDestroyed>();
  Destroy(c);
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"late0"}));
  Frames(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"late0"}));
  EXPECT_EQ(engine::Routines::Count(), 0u);
}

// The routines of `trace` whose entries begin with `name`, in order.
std::vector<std::string> StepsOf(const std::string& name) {
  std::vector<std::string> out;
  for (const std::string& t : trace)
    if (t.rfind(name, 0) == 0) out.push_back(t);
  return out;
}

Routine NestedTwice(std::string name) {
  co_await Steps(name + "-in", 2);
  co_await WaitForNextFrame();
  trace.push_back(name + "-end");
}

// Starts a hundred routines in the middle of its step, then goes on as a nested one.
Routine Spawner(Host* host) {
  co_await WaitForNextFrame();
  for (int i = 0; i < 100; ++i) host->StartCoroutine(Steps("spawned" + std::to_string(i) + ".", 1));
  trace.push_back("spawner-on");
  co_await NestedTwice("spawner");
}

// Routines that end, and routines started in the middle of another's step, move the others' records
// about; every routine, nested ones included, still goes on one step per frame where it left off.
TEST_F(Routines, EachRoutineGoesOnWhereItWaitsWhileOthersStartAndEnd) {
  host->StartCoroutine(Steps("short", 1));
  host->StartCoroutine(NestedTwice("nested"));
  host->StartCoroutine(Spawner(host));
  host->StartCoroutine(Steps("long", 5));
  Frames(6);
  EXPECT_EQ(StepsOf("short"), (std::vector<std::string>{"short0", "short-end"}));
  EXPECT_EQ(StepsOf("nested"), (std::vector<std::string>{"nested-in0", "nested-in1", "nested-in-end", "nested-end"}));
  EXPECT_EQ(StepsOf("spawner"),
            (std::vector<std::string>{"spawner-on", "spawner-in0", "spawner-in1", "spawner-in-end", "spawner-end"}));
  EXPECT_EQ(StepsOf("spawned42."), (std::vector<std::string>{"spawned42.0", "spawned42.-end"}));
  EXPECT_EQ(StepsOf("long"), (std::vector<std::string>{"long0", "long1", "long2", "long3", "long4", "long-end"}));
  EXPECT_EQ(engine::Routines::Count(), 0u);
}

TEST_F(Routines, TimedCallsByName) {
  host->Invoke("Tick", 0.5f);
  host->InvokeRepeating("Tick", 1.0f, 1.0f);
  EXPECT_TRUE(host->IsInvoking("Tick"));
  Frames(26, 0.02f);  // 0.52 s
  EXPECT_EQ(host->ticks, 1);
  Frames(125, 0.02f);  // 3.02 s
  EXPECT_EQ(host->ticks, 4);
  host->CancelInvoke("Tick");
  EXPECT_FALSE(host->IsInvoking("Tick"));
  Frames(100, 0.02f);
  EXPECT_EQ(host->ticks, 4);
  host->Invoke("NoSuchOperation", 0);
  EXPECT_FALSE(host->IsInvoking());
}

}  // namespace
