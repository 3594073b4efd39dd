#pragma once
// The abilities of Zuzo Dadiva (hero index 2).
//
// - Ability 1, the ram (Ram_Attack1, tower): ATTACKING for abill1TimeInt, and a countdown of
//   attack1CountDown armed as Vodo Zod's precise shot is (miss_hit_attacks.h), without a text.
//   Going off starts the charge: the hero object runs straight at the tower by attack1Speed per
//   second until within attack1TowerDamageDistance, the tower takes ramDamage, and the hero runs on
//   to attack1TowerEndDistance before the tower on its own side. A tower gone stops the charge
//   where the hero stands.
// - Ability 2 (QuickSand_Attack2, point): ATTACKING for abill2TimeInt and a quick sand laid at the
//   point (quick_sand.h) with this class's values and towersInScene.
// - Passive (SandInTheEye_Passive, every frame after the countdown): the battle's towers within
//   attack3RadiusOfPassive of the hero shoot slower: each tower entering has its shotInterval
//   divided by (1 − p/100) and its weapons wait their own interval times 1/(1 − p/100)
//  ; leaving restores both. Listed in towersInsidePassive.
//
// Refused when the class wakes or takes its values, each logged: attack1Speed ≤ 0 (the ram then
// never charges), a passiveAbValue with 1 − p/100 ≤ 0 (the passive then slows nothing) and an
// attack2QuickSandTroopSpeedBoost with 1 + b/100 ≤ 0 (no quick sand is laid).
//
// In a replay (repHeroMovement set by the hero puppet): no ATTACKING is entered and the ability
// time is left alone; the countdown reads the replay movement's state; the buildings are puppets
// without a Tower, so the ram charges and runs on without damage, and towersInScene (the Towers
// found on the replay's buildings) is as a rule empty.
#include <array>

#include "engine/object/routine.h"
#include "game/combat/units/hero_abilities/hero_abilities.h"

namespace game {

class SandCastleAttacks : public HeroAbilities {
 public:
  int ramDamage = 0;
  int quickSandDamage = 0;
  float passiveAbValue = 0;  // percent
  float attack1CountDown = 0;
  float attack1Speed = 0;  // units per second
  float attack1TowerDamageDistance = 0;
  float attack1TowerEndDistance = 0;
  float abill1TimeInt = 0;
  float attack2QuickSandTimeToLast = 0;
  float attack2QuickSandTimeBetweenDamage = 0;
  float attack2QuickSandTroopSpeedBoost = 0;  // percent
  float abill2TimeInt = 0;
  float attack3RadiusOfPassive = 0;
  engine::TemplateRef quickSandTemplate;

  float attack1CountDownInner = -10;
  engine::Ref<engine::GameObject> attack1TowerToAttack;
  ReplayedHeroMovement* repHeroMovement = nullptr;  // lives and goes with the hero object
  std::vector<engine::Ref<Tower>> towersInsidePassive;
  std::vector<engine::Ref<Tower>> towersInScene;

  static void Fields(engine::FieldList<SandCastleAttacks>& f);

  // Damage of the ram, damage per quick-sand tick, the passive's percent.
  void SetAbValues(std::array<int, 3> values);
  void Ram_Attack1(Tower* tower);
  void Ram_Attack1(engine::GameObject* building);
  void QuickSand_Attack2(engine::Vector3 point);
  void SandCastleUpdate();
  void SandInTheEye_Passive();

  void Awake() override;

 protected:
  ReplayedHeroMovement* ReplayMovement() const override { return repHeroMovement; }

 private:
  engine::Routine Ram_Attack1_Attack(engine::Ref<engine::GameObject> building);
  bool ramRefused_ = false;
  bool quickSandRefused_ = false;
  bool passiveRefused_ = false;
};

}  // namespace game
