#pragma once
// Touch picking in "EnemyScene" (the shared behaviour: pickable_in_battle.h). Its own rules: the
// flare is recorded by the attack control's recorder, a ground tap sends the hero only while the
// flare and the artillery are off, and the first-attack tutorial may take a tap on its target.
#include "engine/object/fields_fwd.h"
#include "game/battle/pickable_in_battle.h"

namespace game {

class PickableOnEnemyTerritory : public PickableInBattle {
 public:
  // The tutorial controller and overlay of the first attack.
  engine::Ref<engine::GameObject> tutorialController, tutorialOverlay;

  static void Fields(engine::FieldList<PickableOnEnemyTerritory>& f);

 protected:
  ReplayLog* Recorder() const override;
  bool HeroMayWalk() const override;
  void TutorialStep(engine::GameObject* tower) override;
};

}  // namespace game
