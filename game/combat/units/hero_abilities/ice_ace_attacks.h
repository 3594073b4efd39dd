#pragma once
// The abilities of Zad Ara (hero index 1).
//
// - Ability 1, the ice drone (IceDron_Attack1, tower): ATTACKING for attack1PreAttackTime +
//   abill1TimeInt; after attack1PreAttackTime, if the tower still exists, a drone (ice_dron.h) is
//   thrown from the hero's position at iceDronShotAngle. No launch velocity: no drone, logged.
// - IceDronHit(building, drone): the tower freezes for iceDronFreezeTime, counted in frame times by
//   iceAceUpdate; in a replay the building's tower puppet (ReplayedBuilding) freezes the same way. Each frozen tower
//   keeps its own thaw timer (a second hit on another tower leaves the first one's running; a hit on a frozen tower
//   restarts its timer); freezedTower, isSomeTowerFreezed and freezeTimer show the latest hit.
// - Ability 2, the frosty napalm (FrostyNapalm_Attack2, point): ATTACKING for attack2PreAttackTime
//   + abill2TimeInt; after the wait a napalm (frosty_napalm.h) starts 1.5 from the hero toward the
//   point 5 beyond the tapped one, with the hero's position and attack3RadiusOfPassive as its reach
//   for towers.
// - Passive (BlueBaron_Passive, every frame after the thaw timers): every own troop but the hero
//   within attack3RadiusOfPassive shoots faster, once per stay: attackInterval × (1 − p/100), label
//   "p% Attack speed"; leaving divides it back.
//
// In a replay no ATTACKING is entered; the napalm gets no hero position or reach, so it damages no
// building there, and towersInScene (the Towers found on the replay's buildings) is as a rule empty.
//
// Refused when the class wakes or takes its values, each logged: an iceDronShotAngle outside
// (0°, 90°) (40 kept) and a passiveAbValue with 1 − p/100 ≤ 0 (the passive then boosts nobody).
#include <array>
#include <optional>

#include "engine/object/routine.h"
#include "game/combat/units/hero_abilities/hero_abilities.h"

namespace game {

class IceAceAttacks : public HeroAbilities {
 public:
  float iceDronFreezeTime = 0;  // seconds
  int frostyNapalmDamage = 0;
  float passiveAbValue = 0;  // percent
  float attack1PreAttackTime = 0;
  float iceDronShotAngle = 40;  // degrees
  float abill1TimeInt = 0;
  float attack2PreAttackTime = 0;
  float attack2TimeBetweenDamage = 0;
  float abill2TimeInt = 0;
  float attack3RadiusOfPassive = 0;
  engine::TemplateRef iceDronTemplate;
  engine::TemplateRef napalmTemplate;

  bool isSomeTowerFreezed = false;
  float freezeTimer = 0;
  engine::Ref<engine::GameObject> freezedTower;
  std::vector<engine::Ref<BaseOfUnit>> warriorsInsidePassive;
  std::vector<engine::Ref<Tower>> towersInScene;

  static void Fields(engine::FieldList<IceAceAttacks>& f);

  // Freeze seconds, damage per napalm tick, the passive's percent.
  void SetAbValues(std::array<int, 3> values);
  void IceDron_Attack1(Tower* tower);
  void IceDron_Attack1(engine::GameObject* building);
  void FrostyNapalm_Attack2(engine::Vector3 point);
  void iceAceUpdate();
  void IceDronHit(Tower* tower, engine::GameObject* drone);
  void IceDronHit(engine::GameObject* building, engine::GameObject* drone);
  void BlueBaron_Passive();
  // From the hero's position; nothing when there is no finite speed.
  std::optional<engine::Vector3> BallisticVel(engine::Vector3 target, float angle) const;
  // The frozen buildings being timed: a building and the seconds since its latest hit.
  struct Frozen {
    engine::Ref<engine::GameObject> building;
    float timer = 0;
  };
  // Freezes or thaws the building's Tower, or its tower puppet in a replay.
  static void SetFrozen(engine::GameObject* building, bool frozen);
  const std::vector<Frozen>& FrozenTowers() const { return frozen_; }

  void Awake() override;

 private:
  engine::Routine IceDronRoutine(engine::Ref<engine::GameObject> building);
  engine::Routine NapalmRoutine(engine::Vector3 point);
  std::vector<Frozen> frozen_;
  bool passiveRefused_ = false;
};

}  // namespace game
