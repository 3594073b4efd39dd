#pragma once
// What the event base's stage manager asks of the battle scene it runs in, which is built in a
// higher subsystem: the enemy scene's set-up (heading, reward texts, the base's building list and
// the attack button), the recorder's steps, the attack controller's close and result screen, and
// the return home. The set-up implements the interface beside its other bases; the stage manager
// finds it by type (FindObjectOfType), so this subsystem names no higher one.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/object.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleRecording;

class EventStageBattle {
 public:
  virtual ~EventStageBattle() = default;

  // Whether the attacked base is the event base; the stages run only there.
  virtual bool IsEventBase() const = 0;

  // The enemy heading's text, and a new one for it.
  virtual std::string EnemyHeading() const = 0;
  virtual void SetEnemyHeading(const std::string& text) = 0;
  // The four rewards shown before a stage, and the running sums; coins, titanium, parts, power
  // cells, each written in the "n0" format.
  virtual void ShowStageRewards(const std::array<int, 4>& rewards) = 0;
  virtual void ShowRewardTotals(const std::array<int, 4>& totals) = 0;
  // The set-up's list of the base's building objects.
  virtual void ClearSceneTowers() = 0;
  virtual void AddSceneTower(engine::GameObject* building) = 0;
  virtual std::vector<engine::GameObject*> SceneTowers() const = 0;
  // The attack button's interactable state.
  virtual void SetAttackButtonUsable(bool usable) = 0;
  // The scene's battle recorder; empty when there is none.
  virtual engine::Ref<BattleRecording> Recorder() const = 0;
  // Records a unit moved to a new start point as a troop sending.
  virtual void RecordTroopSend(engine::GameObject* unit) = 0;
  // Between two stages: the recorder starts a new attack recording; the attack controller forgets
  // the stage's buildings, the retreat is usable again, the attack button shown and the hero's
  // selection for flares and artillery switched off.
  virtual void ReadyForNextStage() = 0;
  // The attack controller counts the stage's casualties, then the result screen opens with them,
  // the hero's death and picture, the four rewards and onButton as its button's second action.
  virtual void ShowStageResult(std::function<void()> onButton, const std::array<int, 4>& rewards) = 0;
  // Fades out and loads the home scene.
  virtual void GoHome() = 0;
};

}  // namespace game
