#pragma once
// Keeps the headless runner from outrunning the network. The runner's clock is virtual: with
// nothing to wait for it steps frames as fast as the machine can, so a script runs minutes of game
// in seconds. While an HTTP request is in flight, though, a frame of `dt` must take at least `dt`
// of wall time, as on a player's device: otherwise the game's timed work (the connectivity poll
// every 10 s) would fire thousands of times before one reply from a real server comes in, and its
// time-outs, counted in game time, would expire before the server could answer.
#include <chrono>

namespace app {

class FramePacer {
 public:
  // Call before each frame of `dt` seconds: waits, if a request is in flight, until the previous
  // frame has taken its share of wall time.
  void BeforeFrame(float dt);

 private:
  bool pacing_ = false;
  std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace app
