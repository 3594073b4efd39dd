/*
 * Advances the game one frame at a time. Frame calls the clock, input, network, object, physics,
 * UI and scene steps directly; only drawing goes through registered hooks. The hook table and the
 * leftover fixed-step time sit in one state object behind R(). Focus changes and quitting also
 * pass through here to World, outside Frame.
 */
#include "engine/frame/runtime.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/object/routine.h"
#include "engine/object/world.h"
#include "engine/physics/physics.h"
#include "engine/platform/game_services_sign_in.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/application.h"
#include "engine/services/http.h"
#include "engine/services/test_resets.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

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
};

// Created on first use and never deleted, so it can be reached while static objects are still
// being constructed or destroyed.
RuntimeState& R() {
  static RuntimeState* s = new RuntimeState();
  return *s;
}

// Copies the matching functions before calling them, so a hook may add or remove hooks without
// upsetting the loop; the change shows from the next run. Keys only grow, so map order is the
// order of adding.
void RunHooks(FramePhase phase) {
  std::vector<std::function<void()>> fns;
  for (auto& [key, h] : R().hooks)
    if (h.phase == phase) fns.push_back(h.fn);
  for (auto& f : fns) f();
}

// The driver's own state; the steps it drives register their own resets.
void ResetDriverState() { R().fixedAccumulator = 0; }
REDOUBT_REGISTER_TEST_RESET(ResetDriverState);

}  // namespace

void Runtime::Frame(float realSeconds) {
  auto& r = R();
  // 1. Time
  realSeconds = std::max(0.0f, realSeconds);
  Time::frameCount_++;
  Time::unscaledDeltaTime_ = realSeconds;
  Time::realtime_ += realSeconds;
  // The cap applies before the scale: with a maximum of 0.1 s, a 0.5 s frame at time scale 2
  // advances game time by 0.2 s, while real time still gains 0.5 s.
  float scaled = std::min(realSeconds, Time::maximumDeltaTime()) * std::max(0.0f, Time::timeScale);
  Time::deltaTime_ = scaled;
  Time::time_ += scaled;
  // 2. Input
  Input::Update();
  EventSystem::Process();
  // 3. Network
  Http::Poll();
  GameServicesSignIn::DeliverDueAnswers();
  // 4. Start
  World::RunStarts();
  // 5. Fixed steps
  r.fixedAccumulator += scaled;
  // The tolerance lets a step run when rounding leaves the sum a hair short. From an empty
  // accumulator, 0.05 s at 0.02 s a step runs two steps and carries 0.01 s over.
  while (r.fixedAccumulator >= Time::fixedDeltaTime() - 1e-7) {
    r.fixedAccumulator -= Time::fixedDeltaTime();
    Time::fixedTime_ += Time::fixedDeltaTime();
    Time::inFixedStep_ = true;
    World::RunFixedUpdate();
    Physics::Simulate(Time::fixedDeltaTime());
    Time::inFixedStep_ = false;
    // Components that appeared during this step get Start before the next step or Update reaches
    // them.
    World::RunStarts();
  }
  // 6-8. Update, routines and timed calls, LateUpdate
  World::RunUpdate();
  Routines::Resume(false);
  Routines::RunInvokes();
  World::RunLateUpdate();
  // 9. Animation
  Animator::StepAll(Time::deltaTime());
  // 10. Layout, then the tints
  Canvas::UpdateCanvases();
  Selectable::UpdateTints(Time::unscaledDeltaTime());
  // 11. Draw
  RunHooks(FramePhase::Draw);
  // 12-14. End of frame, destruction, scene loads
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
  if (Application::isFocused() == hasFocus) return;
  Application::SetFocused(hasFocus);
  if (!hasFocus) {
    World::SendApplicationFocus(false);
    World::SendApplicationPause(true);
  } else {
    World::SendApplicationPause(false);
    World::SendApplicationFocus(true);
  }
}

void Runtime::Quit() {
  World::SendApplicationQuit();
  World::DestroyEverything();
}

// Hooks and their key counter survive a reset; of the driver's own state only the fixed-step
// remainder is cleared.
void Runtime::ResetForTests() {
  World::ResetForTests();
  Routines::ResetForTests();
  SceneManager::ResetForTests();
  Time::ResetForTests();
  ResetDriverState();
}

}  // namespace engine
