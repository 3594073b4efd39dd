#include "game/combat/units/hero_abilities/miss_hit_attacks.h"

#include "engine/object/type_registry.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/base_of_unit.h"

namespace game {

REDOUBT_COMPONENT_DERIVED(MissHitAttacks, HeroAbilities)

void MissHitAttacks::Fields(engine::FieldList<MissHitAttacks>& f) {
  REDOUBT_FIELD(f, preciseShotDamage);
  REDOUBT_FIELD(f, sodaCanHealth);
  REDOUBT_FIELD(f, passiveAbValue);
  REDOUBT_FIELD(f, attack1PreAttackTime);
  REDOUBT_FIELD(f, attack1CountDown);
  REDOUBT_FIELD(f, abill1TimeInt);
  REDOUBT_FIELD(f, timerText);
  REDOUBT_FIELD(f, attack2PreAttackTime);
  REDOUBT_FIELD(f, attack2SodaShotAngle);
  REDOUBT_FIELD(f, abill2TimeInt);
  REDOUBT_FIELD(f, attack3RadiusOfPassive);
  REDOUBT_FIELD(f, sodaCanTemplate);
  REDOUBT_FIELD(f, preciseShotTemplate);
  REDOUBT_FIELD(f, attack1CountDownInner);
  REDOUBT_FIELD(f, attack1TowerToAttack);
}

void MissHitAttacks::SetAbValues(std::array<int, 3> values) {
  preciseShotDamage = values[0];
  sodaCanHealth = values[1];
  passiveAbValue = float(values[2]);
}

void MissHitAttacks::Awake() {}
void MissHitAttacks::PreciseShot_Attack1(Tower* tower) { (void)tower; }
void MissHitAttacks::SodaCan_Attack2(engine::Vector3 point) { (void)point; }
void MissHitAttacks::MissHitUpdate() {}
void MissHitAttacks::AlwaysHitNeverMiss_Passive() {}
void MissHitAttacks::PreciseShot_Attack1_Shoot(Tower* tower) { (void)tower; }
std::optional<engine::Vector3> MissHitAttacks::BallisticVel(engine::Vector3, float) const { return std::nullopt; }

}  // namespace game
