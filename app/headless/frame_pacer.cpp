#include "app/headless/frame_pacer.h"

#include <algorithm>
#include <thread>

#include "engine/services/http.h"

namespace app {

void FramePacer::BeforeFrame(float dt) {
  using Clock = std::chrono::steady_clock;
  if (engine::Http::InFlight() == 0) {
    pacing_ = false;
    return;
  }
  const Clock::time_point now = Clock::now();
  if (pacing_ && now < nextFrame_) std::this_thread::sleep_until(nextFrame_);
  // A frame that ran late gives no credit to the next: game time never gets ahead of wall time.
  const Clock::time_point start = pacing_ ? std::max(now, nextFrame_) : now;
  nextFrame_ = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(dt));
  pacing_ = true;
}

}  // namespace app
