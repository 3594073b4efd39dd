#pragma once
// The Energy Booster (TOWER10): lends the towers around it a share of extra damage (Tower's
// energyBoost, a fraction added to 1 in every tower damage formula).
//
// SetBoosterToTowers, which the scene loaders call on the last booster they built, with the
// towers they built in helperTowers: for every listed tower that still exists, in list order, the
// boost is first reset to 0 and then set to boostPercentageFloater when the tower stands within
// boostAreaRadius of this booster (exactly at the radius counts). So only the booster called last
// boosts, towers near any other get 0, and the booster boosts itself (to no effect). The list holds
// handles: destroyed towers are skipped and dropped from it.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleRecording;

class EnergyBoosterScript : public engine::Component {
 public:
  int boostAreaRadius = 0;
  std::vector<engine::Ref<engine::GameObject>> helperTowers;
  float boostPercentageFloater = 0;  // 0.2 = +20 %
  engine::Ref<BattleRecording> replayLog;

  static void Fields(engine::FieldList<EnergyBoosterScript>& f);
  static void Methods(engine::MethodList<EnergyBoosterScript>& m);

  void SetBoosterToTowers();
  void OnDestroy() override;
};

}  // namespace game
