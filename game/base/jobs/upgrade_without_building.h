#pragma once
// A timer that finishes the upgrade of a kind of building not standing in the scene. Only scene
// data arms it (watchSecretUpgrade with leftTime, level and twType); the game itself only disarms
// it, and every building job that starts does so.
//
// Each frame while armed: leftTime above 0 is lowered by the frame's time; once it is 0 or below
// the timer fires once and disarms itself: Upgrades.UpgradedWithoutBuilding(twType, level) (the
// experience of the kind's table at level, 0 outside the fourteen kinds, and the banner), the
// first marked record of every territory gets level (TerritoryRecords::EndedUpg with no building),
// and the tower pool raises its unset building of the kind at level - 1.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class Upgrades;

class UpgradeWithoutBuilding : public engine::Component {
 public:
  engine::Ref<engine::Component> territoryScript;  // the campaign map (TerritoryRecords)
  engine::Ref<Upgrades> upgrades;
  bool watchSecretUpgrade = false;  // armed
  float leftTime = 0;               // seconds until it fires
  int level = 0;                    // the level the upgrade reaches
  int twType = 0;                   // a TOWER_TYPES value

  static void Fields(engine::FieldList<UpgradeWithoutBuilding>& f);

  void Update() override;
};

}  // namespace game
