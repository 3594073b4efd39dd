#pragma once
// Touch picking in "EnemyScene" (the shared behaviour: pickable_in_battle.h). Its own rules: the
// flare is recorded by the attack control's recorder, a ground tap sends the hero only while the
// flare and the artillery are off, and the first-attack tutorial takes the tap on its marked
// tower: while tutorial id 2 is not done and battle tutorial 0 plays at stage 6, picking the
// controller's artilleryDefenseTarget lets the artillery fire and advances the tutorial.
#include "engine/object/fields_fwd.h"
#include "game/battle/pickable_in_battle.h"

namespace engine {
class TutorialManager;
}

namespace game {

class TutorialController;

class PickableOnEnemyTerritory : public PickableInBattle {
 public:
  // The tutorial controller and overlay of the first attack (found when unset).
  engine::Ref<TutorialController> tutorialController;
  engine::Ref<engine::TutorialManager> tutorialOverlay;

  static void Fields(engine::FieldList<PickableOnEnemyTerritory>& f);

 protected:
  BattleRecording* Recorder() const override;
  bool HeroMayWalk() const override;
  void TutorialStep(engine::GameObject* tower) override;
};

}  // namespace game
