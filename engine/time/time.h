#pragma once
// Frame time, game time and real time. The runtime advances these once per frame; tests and the
// headless runner choose the frame step, so nothing ever waits for the wall clock.

namespace engine {

class Time {
 public:
  // Scaled time of the current frame (or the fixed step inside FixedUpdate).
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime() : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  // Scaled game time since start-up; does not advance while timeScale is 0.
  static float time() { return inFixedStep_ ? float(fixedTime_) : float(time_); }
  static double timeAsDouble() { return time_; }
  static float fixedTime() { return float(fixedTime_); }
  // Unscaled seconds since start-up.
  static float realtimeSinceStartup() { return float(realtime_); }
  static double realtimeAsDouble() { return realtime_; }
  static float unscaledTime() { return float(realtime_); }
  static int frameCount() { return frameCount_; }
  static constexpr float fixedDeltaTime() { return 0.02f; }
  // The longest scaled step one frame may take; longer frames are cut so physics stays stable.
  static constexpr float maximumDeltaTime() { return 1.0f / 3.0f; }
  static float timeScale;

  static void ResetForTests();

 private:
  friend class Runtime;
  static double time_, fixedTime_, realtime_;
  static float deltaTime_, unscaledDeltaTime_;
  static int frameCount_;
  static bool inFixedStep_;
};

}  // namespace engine
