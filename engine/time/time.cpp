/*
 * Holds the clock's shared state: running totals are doubles, so small frame steps still add up in
 * long sessions, while single-frame values are floats.
 */
#include "engine/time/time.h"

#include "engine/services/test_resets.h"

namespace engine {

float Time::timeScale = 1.0f;
double Time::time_ = 0, Time::fixedTime_ = 0, Time::realtime_ = 0;
float Time::deltaTime_ = 0, Time::unscaledDeltaTime_ = 0;
int Time::frameCount_ = 0;
bool Time::inFixedStep_ = false;

void Time::ResetForTests() {
  timeScale = 1.0f;
  time_ = fixedTime_ = realtime_ = 0;
  deltaTime_ = unscaledDeltaTime_ = 0;
  frameCount_ = 0;
  inFixedStep_ = false;
}
REDOUBT_REGISTER_TEST_RESET(Time::ResetForTests);

}  // namespace engine
