#include "game/combat/units/hero_abilities/sand_castle_attacks.h"

#include "engine/object/type_registry.h"
#include "game/combat/towers/tower.h"

namespace game {

REDOUBT_COMPONENT_DERIVED(SandCastleAttacks, HeroAbilities)

void SandCastleAttacks::Fields(engine::FieldList<SandCastleAttacks>& f) {
  REDOUBT_FIELD(f, ramDamage);
  REDOUBT_FIELD(f, quickSandDamage);
  REDOUBT_FIELD(f, passiveAbValue);
  REDOUBT_FIELD(f, attack1CountDown);
  REDOUBT_FIELD(f, attack1Speed);
  REDOUBT_FIELD(f, attack1TowerDamageDistance);
  REDOUBT_FIELD(f, attack1TowerEndDistance);
  REDOUBT_FIELD(f, abill1TimeInt);
  REDOUBT_FIELD(f, attack2QuickSandTimeToLast);
  REDOUBT_FIELD(f, attack2QuickSandTimeBetweenDamage);
  REDOUBT_FIELD(f, attack2QuickSandTroopSpeedBoost);
  REDOUBT_FIELD(f, abill2TimeInt);
  REDOUBT_FIELD(f, attack3RadiusOfPassive);
  REDOUBT_FIELD(f, quickSandTemplate);
  REDOUBT_FIELD(f, attack1CountDownInner);
  REDOUBT_FIELD(f, attack1TowerToAttack);
}

void SandCastleAttacks::SetAbValues(std::array<int, 3> values) {
  ramDamage = values[0];
  quickSandDamage = values[1];
  passiveAbValue = float(values[2]);
}

void SandCastleAttacks::Awake() {}
void SandCastleAttacks::OnDestroy() {}
void SandCastleAttacks::Ram_Attack1(Tower* tower) { (void)tower; }
void SandCastleAttacks::QuickSand_Attack2(engine::Vector3 point) { (void)point; }
void SandCastleAttacks::SandCastleUpdate() {}
void SandCastleAttacks::SandInTheEye_Passive() {}

}  // namespace game
