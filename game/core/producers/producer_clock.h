#pragma once
// The time a producer credits for the game having been away: from a local date-time (a save's
// quit time, the last focus change) to now, in seconds.
//
// Both ends are compared as UTC, the stored local time converted with the device's zone as it was
// at that moment, so a daylight-saving change in between credits no hour and takes none away. A
// clock set back (now before the stored time) gives 0: time away is never negative.
#include "engine/services/date_time.h"

namespace game {

double SecondsAwaySince(engine::DateTime localThen);

// How many collect particles fly for an amount collected in full: the amount itself up to 9, then
// 10, 20 or 30 by the building's second and third pile steps.
int CollectParticleCount(int amount, float secondStep, float thirdStep);

}  // namespace game
