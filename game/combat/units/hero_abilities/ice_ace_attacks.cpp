#include "game/combat/units/hero_abilities/ice_ace_attacks.h"

#include "engine/object/type_registry.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/base_of_unit.h"

namespace game {

REDOUBT_COMPONENT_DERIVED(IceAceAttacks, HeroAbilities)

void IceAceAttacks::Fields(engine::FieldList<IceAceAttacks>& f) {
  REDOUBT_FIELD(f, iceDronFreezeTime);
  REDOUBT_FIELD(f, frostyNapalmDamage);
  REDOUBT_FIELD(f, passiveAbValue);
  REDOUBT_FIELD(f, attack1PreAttackTime);
  REDOUBT_FIELD(f, iceDronShotAngle);
  REDOUBT_FIELD(f, abill1TimeInt);
  REDOUBT_FIELD(f, attack2PreAttackTime);
  REDOUBT_FIELD(f, attack2TimeBetweenDamage);
  REDOUBT_FIELD(f, abill2TimeInt);
  REDOUBT_FIELD(f, attack3RadiusOfPassive);
  REDOUBT_FIELD(f, iceDronTemplate);
  REDOUBT_FIELD(f, napalmTemplate);
  REDOUBT_FIELD(f, isSomeTowerFreezed);
  REDOUBT_FIELD(f, freezeTimer);
  REDOUBT_FIELD(f, freezedTower);
}

void IceAceAttacks::SetAbValues(std::array<int, 3> values) {
  iceDronFreezeTime = float(values[0]);
  frostyNapalmDamage = values[1];
  passiveAbValue = float(values[2]);
}

void IceAceAttacks::Awake() {}
void IceAceAttacks::IceDron_Attack1(Tower* tower) { (void)tower; }
void IceAceAttacks::FrostyNapalm_Attack2(engine::Vector3 point) { (void)point; }
void IceAceAttacks::iceAceUpdate() {}
void IceAceAttacks::IceDronHit(Tower* tower, engine::GameObject* drone) {
  (void)tower;
  (void)drone;
}
void IceAceAttacks::BlueBaron_Passive() {}
std::optional<engine::Vector3> IceAceAttacks::BallisticVel(engine::Vector3, float) const { return std::nullopt; }

}  // namespace game
