#pragma once
// A quick sand of Zuzo Dadiva, laid at a ground point. Every frame (b = troopSpeedBoost):
// 1. timeToLast falls by the frame time; below 0 every unit it boosts gets its speed back (path
//    mover's Speed ÷ (1 + b/100)) and its label hidden, and the quick sand goes.
// 2. cTimeBetDam grows; when it reaches timeBetweenDamage it restarts and every tower of
//    towersToDeal still there and within radius takes damageToDeal (the first tick thus comes
//    timeBetweenDamage after it was laid).
// 3. BoostTroops: every own unit but the hero within radius not yet in troopsAround gets its
//    Speed × (1 + b/100) and the label "b% Speed"; units gone are dropped, units farther than
//    radius get their speed back. Several quick sands boost a unit standing on all of them each.
// A boost of 1 + b/100 ≤ 0 is refused by the hero's class before a quick sand is laid.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/combat/units/hero_abilities/hero_abilities.h"

namespace game {

class QuickSand : public engine::Component {
 public:
  float radius = 0;
  float timeToLast = 0;  // seconds
  int damageToDeal = 0;
  float timeBetweenDamage = 0;  // seconds
  float troopSpeedBoost = 0;    // percent
  std::vector<engine::Ref<Tower>> towersToDeal;
  std::vector<engine::Ref<BaseOfUnit>> troopsAround;
  float cTimeBetDam = 0;
  troopsInPlayDel troopsInPlay;

  static void Fields(engine::FieldList<QuickSand>& f);

  void FindTowers(const std::vector<engine::Ref<Tower>>& towers);
  void BoostTroops();
  void UnBoostTroops();

  void Update() override;
};

}  // namespace game
