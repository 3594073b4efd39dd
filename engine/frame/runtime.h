#pragma once
// One frame of the game. The frame calls each engine step by name, in this order, which
// components and tests rely on:
//
//   1. Time       frame time, game time (scaled) and real time advance; the frame count grows.
//   2. Input      the frame's pointer, touch and key events become current; the UI's event system
//                 then hands the pointer to the widgets (presses, clicks, drags).
//   3. Network    HTTP requests that finished are handed over (IsDone turns true here); then the
//                 game-services sign-in delivers the answers that are due.
//   4. Start      components that are new or newly enabled get Start, before any of their updates.
//   5. Fixed      zero or more fixed steps of 0.02 s of game time: FixedUpdate, then the physics
//                 step with its trigger and collision calls.
//   6. Update
//   7. Routines   routines whose waits are over resume; timed calls (Invoke) run.
//   8. LateUpdate
//   9. Animation  animators advance by the frame's game time: parameters set this frame take
//                 effect, transitions and state changes happen here.
//  10. Layout     the canvases whose content changed are laid out (anchors, layout groups), then
//                 the controls' colour tints advance on real time.
//  11. Draw       the app's draw hooks run: the desktop game draws the scene and the UI (nothing
//                 headless).
//  12. EndOfFrame routines waiting for the end of the frame resume.
//  13. Destroy    objects and components marked for destruction this frame are destroyed.
//  14. Scenes     scene loads and unloads asked for during the frame happen.
#include <functional>

namespace engine {

// The steps an app may add its own work to. The engine's steps are never hooks.
enum class FramePhase { Draw };

class Runtime {
 public:
  // Runs one frame that took `realSeconds` of real time.
  static void Frame(float realSeconds);
  // For app/ only: runs `hook` in the given step of every frame, in the order the hooks were added.
  static int AddHook(FramePhase phase, std::function<void()> hook);
  static void RemoveHook(int key);

  // The window or the script gained or lost the focus. A change is recorded in Application and
  // sends the calls a phone sends: leaving, focus then pause; coming back, pause then focus.
  static void SetFocus(bool hasFocus);
  // Sends the quit calls, then destroys every object (their disable and destroy calls run).
  static void Quit();
  static void ResetForTests();
};

}  // namespace engine
