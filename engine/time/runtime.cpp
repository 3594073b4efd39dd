/*
 * Drives one frame at a time: the clock moves first, then hooks, component calls, routines and
 * destruction run in a fixed order against it. Other modules join in through hooks stored by key
 * and picked out by phase. Game time left over from fixed steps is carried in shared state to the
 * next frame.
 */
#include "engine/time/runtime.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"

namespace engine {
namespace {

struct Hook {
  FramePhase phase;
  std::function<void()> fn;
};

struct RuntimeState {
  std::map<int, Hook> hooks;
  int nextKey = 1;
  double fixedAccumulator = 0;
  bool focused = true;
};

RuntimeState& R() {
  static RuntimeState* s = new RuntimeState();
  return *s;
}

void RunHooks(FramePhase phase) {
  // Copying the functions first lets a hook add or remove hooks without upsetting the map walk;
  // such changes count from the next call. Keys rise, so hooks run in the order added.
  std::vector<std::function<void()>> fns;
  for (auto& [key, h] : R().hooks)
    if (h.phase == phase) fns.push_back(h.fn);
  for (auto& f : fns) f();
}

}  // namespace

void Runtime::Frame(float realSeconds) {
  auto& r = R();
  // 1. Time
  realSeconds = std::max(0.0f, realSeconds);
  Time::frameCount_++;
  Time::unscaledDeltaTime_ = realSeconds;
  Time::realtime_ += realSeconds;
  // The cap comes before the scale: a 0.5 s frame at timeScale 2 gives 0.667 s of game time, while
  // the unscaled clocks take the full 0.5 s.
  float scaled = std::min(realSeconds, Time::maximumDeltaTime()) * std::max(0.0f, Time::timeScale);
  Time::deltaTime_ = scaled;
  Time::time_ += scaled;
  // 2-3. Input and network
  RunHooks(FramePhase::Input);
  RunHooks(FramePhase::Network);
  // 4. Start
  World::RunStarts();
  // 5. Fixed steps
  r.fixedAccumulator += scaled;
  // A 0.05 s frame from an empty accumulator runs two steps and carries 0.01 s over. The small
  // tolerance keeps rounding from delaying a step that is due.
  while (r.fixedAccumulator >= Time::fixedDeltaTime() - 1e-7) {
    r.fixedAccumulator -= Time::fixedDeltaTime();
    Time::fixedTime_ += Time::fixedDeltaTime();
    // While set, Time::deltaTime() and Time::time() give fixed-step values; it is cleared before
    // RunStarts, so Start reads the frame's values.
    Time::inFixedStep_ = true;
    World::RunFixedUpdate();
    RunHooks(FramePhase::PhysicsStep);
    Time::inFixedStep_ = false;
    World::RunStarts();
  }
  // 6-8. Update, routines and timed calls, LateUpdate
  World::RunUpdate();
  Routines::Resume(false);
  Routines::RunInvokes();
  World::RunLateUpdate();
  // 9. Draw
  RunHooks(FramePhase::Draw);
  // 10-12. End of frame, destruction, scene loads
  Routines::Resume(true);
  World::ProcessDestroyQueue();
  SceneManager::ProcessPending();
}

int Runtime::AddHook(FramePhase phase, std::function<void()> hook) {
  R().hooks[R().nextKey] = {phase, std::move(hook)};
  return R().nextKey++;
}

void Runtime::RemoveHook(int key) { R().hooks.erase(key); }

void Runtime::SetFocus(bool hasFocus) {
  if (R().focused == hasFocus) return;
  // Stored before the calls go out, so handlers asking hasFocus() get the new answer.
  R().focused = hasFocus;
  // As on the phone: leaving calls focus then pause; coming back calls pause then focus.
  if (!hasFocus) {
    World::SendApplicationFocus(false);
    World::SendApplicationPause(true);
  } else {
    World::SendApplicationPause(false);
    World::SendApplicationFocus(true);
  }
}

bool Runtime::hasFocus() { return R().focused; }

void Runtime::Quit() {
  World::SendApplicationQuit();
  World::DestroyEverything();
}

void Runtime::ResetForTests() {
  World::ResetForTests();
  Routines::ResetForTests();
  SceneManager::ResetForTests();
  Time::ResetForTests();
  // Hooks and the next key survive the reset, so keys handed out earlier stay valid.
  R().fixedAccumulator = 0;
  R().focused = true;
}

}  // namespace engine
