#pragma once
// The abilities of Vodo Zod (hero index 0).
//
// - Ability 1, the precise shot (PreciseShot_Attack1, tower): the hero is held ATTACKING for
//   attack1PreAttackTime + attack1CountDown; after attack1PreAttackTime the aiming countdown is
//   armed (attack1CountDownInner = attack1CountDown, timerText shows it with at most two decimals
//   and " s"). MissHitUpdate runs it: while the hero is ATTACKING it counts down by the frame time
//   and timerText shows one decimal; when the hero is not ATTACKING it goes off at once with less
//   than 0.1 × attack1CountDown left and holds otherwise. Going off hides the text and fires the
//   precise shot (preciseShotDamage) at the tower if it still exists. -10 means none pending.
// - Ability 2, the soda can (SodaCan_Attack2, point): ATTACKING for attack2PreAttackTime +
//   abill2TimeInt; after the wait a can is thrown from the muzzle at 0.68 of the way to the point
//   and registered with the recorder as a sent unit. No launch velocity (the target too far below
//   or straight under the muzzle): no can, logged; energy and cooldown stay spent.
// - Passive (AlwaysHitNeverMiss_Passive, every frame after the countdown): every own unit but the
//   hero within attack3RadiusOfPassive is boosted once per stay: a troop's attackRange and
//   warriorAttackViewRange × (1 + p/100), label "p% Range"; leaving divides them back.
//
// Refused, each logged: when the class wakes an attack2SodaShotAngle outside (0°, 90°) (45 kept);
// when it takes its values a passiveAbValue with 1 + p/100 ≤ 0 (the passive then boosts nobody).
//
// In a replay (replayHeroMovement set by the hero puppet): no ATTACKING is entered (the recorded
// state events bring it); after each wait the replay movement's ability time is set, to
// abill1TimeInt for the precise shot and abill2TimeInt for the can; the countdown reads the replay
// movement's state; the shot leaves the ability time alone; the can goes to the replay player
// (SendSodaCan) instead of the recorder.
#include <array>
#include <optional>

#include "engine/object/routine.h"
#include "engine/ui/text.h"
#include "game/combat/units/hero_abilities/hero_abilities.h"

namespace game {

class MissHitAttacks : public HeroAbilities {
 public:
  int preciseShotDamage = 0;
  int sodaCanHealth = 0;
  float passiveAbValue = 0;  // percent
  float attack1PreAttackTime = 0;
  float attack1CountDown = 0;
  float abill1TimeInt = 0;
  engine::Ref<engine::Text> timerText;
  float attack2PreAttackTime = 0;
  float attack2SodaShotAngle = 45;  // degrees
  float abill2TimeInt = 0;
  float attack3RadiusOfPassive = 0;
  engine::TemplateRef sodaCanTemplate;
  engine::TemplateRef preciseShotTemplate;

  float attack1CountDownInner = -10;
  engine::Ref<engine::GameObject> attack1TowerToAttack;
  ReplayedHeroMovement* replayHeroMovement = nullptr;  // lives and goes with the hero object
  std::vector<engine::Ref<BaseOfUnit>> warriorsInsidePassive;

  static void Fields(engine::FieldList<MissHitAttacks>& f);

  // Damage of the precise shot, health of the can, the passive's percent.
  void SetAbValues(std::array<int, 3> values);
  void PreciseShot_Attack1(Tower* tower);
  void PreciseShot_Attack1(engine::GameObject* building);
  void SodaCan_Attack2(engine::Vector3 point);
  void MissHitUpdate();
  void AlwaysHitNeverMiss_Passive();
  void PreciseShot_Attack1_Shoot(engine::GameObject* building);
  // From the muzzle (|dist + h / tan a| under the root); nothing when there is no finite speed.
  std::optional<engine::Vector3> BallisticVel(engine::Vector3 target, float angle) const;

  void Awake() override;

 protected:
  ReplayedHeroMovement* ReplayMovement() const override { return replayHeroMovement; }

 private:
  engine::Routine PreciseShotRoutine(engine::Ref<engine::GameObject> building);
  engine::Routine SodaCanRoutine(engine::Vector3 point);
  void ThrowSodaCan(engine::Vector3 point);
  bool passiveRefused_ = false;
};

}  // namespace game
