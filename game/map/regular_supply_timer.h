#pragma once
// The regular supply: a free reward every delayTimeInSeconds. While the wait runs the supply
// button is hidden, btnPanel1 shows and timerText counts down; once the moment nextRewardTime has
// passed the button and btnPanel2 show, and OpenRegularSupply opens the supply panel with the offer
// of RandomReward. Taking a choice there books it once, hides the panel and starts the next wait
// (SetLastRewardTime).
//
// nextRewardTime is saved in the "TimeManager" section as "RegularSupplyTime" (bound when the scene
// is made); a record without it makes the supply available at once. A new game starts with one
// full wait.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/services/date_time.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class RandomReward;

class RegularSupplyTimer : public engine::Component {
 public:
  int delayTimeInSeconds = 0;
  engine::DateTime nextRewardTime, lastRewardTime;
  double timeLeft = 0;  // seconds to nextRewardTime; negative once it has passed
  bool rewardActive = false;
  engine::Ref<engine::GameObject> regularSupplyBtn, regularSupplyPanel, btnPanel1, btnPanel2;
  engine::Ref<engine::Text> timerText;
  engine::Ref<RandomReward> randomReward;  // fills the panel when it opens

  static void Fields(engine::FieldList<RegularSupplyTimer>& f);
  static void Methods(engine::MethodList<RegularSupplyTimer>& m);

  void Awake() override;
  void Start() override;
  void Update() override;
  void ActivateReward();
  void DeactivateReward();
  void SetLastRewardTime();
  void OpenRegularSupply();
};

}  // namespace game
