#pragma once
// One frame of the game. The order, which components and tests rely on:
//
//   1. Time       frame time, game time (scaled) and real time advance; the frame count grows.
//   2. Input      the frame's pointer, touch and key events become current.
//   3. Network    HTTP requests that finished are handed over (IsDone turns true here).
//   4. Start      components that are new or newly enabled get Start, before any of their updates.
//   5. Fixed      zero or more fixed steps of 0.02 s of game time: FixedUpdate, then the physics
//                 step with its trigger and collision calls.
//   6. Update
//   7. Routines   routines whose waits are over resume; timed calls (Invoke) run.
//   8. LateUpdate
//   9. Draw       the desktop game draws the scene and the UI (nothing headless).
//  10. EndOfFrame routines waiting for the end of the frame resume.
//  11. Destroy    objects and components marked for destruction this frame are destroyed.
//  12. Scenes     scene loads and unloads asked for during the frame happen.
#include <functional>

namespace engine {

enum class FramePhase { Input, Network, PhysicsStep, Draw };

class Runtime {
 public:
  // Runs one frame that took `realSeconds` of real time.
  static void Frame(float realSeconds);
  // Other engine modules and the app plug into the phases above.
  static int AddHook(FramePhase phase, std::function<void()> hook);
  static void RemoveHook(int key);

  // Application events from the window or the script.
  static void SetFocus(bool hasFocus);
  static bool hasFocus();
  // Sends the quit calls, then destroys every object (their disable and destroy calls run).
  static void Quit();
  static void ResetForTests();
};

}  // namespace engine
