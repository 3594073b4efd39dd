/*
 * Runs the wait between two supplies against a single deadline, nextRewardTime. Awake takes the
 * deadline from the time manager and links the two, Start begins a full wait for a new game, and
 * Update compares the clock with the deadline, switches the widgets and writes the countdown.
 * OpenRegularSupply relies on the timeLeft that Update last computed, and a booked choice calls
 * SetLastRewardTime to begin the next wait.
 */
#include "game/map/regular_supply_timer.h"

#include <cmath>
#include <optional>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/clock.h"
#include "engine/ui/text.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/time_manager.h"
#include "game/core/stores/save_load.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/map/random_reward.h"

namespace game {

REDOUBT_COMPONENT(RegularSupplyTimer)

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Null when either the save manager or its time manager is absent; Awake then leaves the deadline
// unlinked.
TimeManager* SceneTimeManager() {
  const SaveLoadManager* manager = engine::GameObject::FindObjectOfType<SaveLoadManager>(true);
  return manager ? manager->timeManager.get() : nullptr;
}

}  // namespace

void RegularSupplyTimer::Fields(engine::FieldList<RegularSupplyTimer>& f) {
  REDOUBT_FIELD(f, delayTimeInSeconds);
  REDOUBT_FIELD(f, regularSupplyBtn);
  REDOUBT_FIELD(f, regularSupplyPanel);
  REDOUBT_FIELD(f, btnPanel1);
  REDOUBT_FIELD(f, btnPanel2);
  REDOUBT_FIELD(f, timerText);
  REDOUBT_FIELD(f, randomReward);
}

void RegularSupplyTimer::Methods(engine::MethodList<RegularSupplyTimer>& m) {
  REDOUBT_METHOD(m, OpenRegularSupply);
  REDOUBT_METHOD(m, SetLastRewardTime);
}

void RegularSupplyTimer::Awake() {
  // The fallback without a time manager: the deadline is now, so the supply falls due at once
  // unless Start sets a new one.
  nextRewardTime = lastRewardTime = engine::Clock::Now();
  TimeManager* time = SceneTimeManager();
  if (!time) return;
  // The section read before this side was bound is kept there.
  nextRewardTime = time->regularSupplyTime.kept;
  // The two functions stay with the time manager and may be called after this component is gone,
  // so they hold a reference they can test instead of a bare pointer.
  engine::Ref<RegularSupplyTimer> self(this);
  time->regularSupplyTime.get = [self]() -> std::optional<engine::DateTime> {
    if (!self) return std::nullopt;
    return self->nextRewardTime;
  };
  time->regularSupplyTime.set = [self](const engine::DateTime& value) {
    if (self) self->nextRewardTime = value;
  };
}

void RegularSupplyTimer::Start() {
  if (!SaveLoad::CanLoadGame()) SetLastRewardTime();
}

void RegularSupplyTimer::Update() {
  const engine::DateTime now = engine::Clock::Now();
  // rewardActive remembers the state last shown, so the widgets are switched only when it changes
  // and not on every frame. At the exact deadline the wait still counts as running.
  if (now > nextRewardTime && !rewardActive) {
    rewardActive = true;
    ActivateReward();
  } else if (now <= nextRewardTime && rewardActive) {
    rewardActive = false;
    DeactivateReward();
  }
  // Rounded up, so 0.2 seconds left still reads as 1 and the countdown does not reach 0 early.
  timeLeft = (nextRewardTime - now).TotalSeconds();
  if (timerText) timerText->text = ConvertSecondsToString::SecToString(int32_t(std::ceil(timeLeft)));
}

void RegularSupplyTimer::ActivateReward() {
  SetActive(regularSupplyBtn, true);
  SetActive(btnPanel1, false);
  SetActive(btnPanel2, true);
}

void RegularSupplyTimer::DeactivateReward() {
  SetActive(regularSupplyBtn, false);
  SetActive(btnPanel1, true);
  SetActive(btnPanel2, false);
}

void RegularSupplyTimer::SetLastRewardTime() {
  lastRewardTime = engine::Clock::Now();
  nextRewardTime = lastRewardTime.AddSeconds(double(delayTimeInSeconds));
}

void RegularSupplyTimer::OpenRegularSupply() {
  // Zero is refused too, matching Update, which needs the clock to be past the deadline. The offer
  // is then filled in before the panel appears.
  if (timeLeft >= 0) return;
  if (randomReward) randomReward->RandomRew();
  SetActive(regularSupplyPanel, true);
}

}  // namespace game
