/*
 * Runs two cast abilities and a range boost for the troops near the hero. Each cast starts a
 * coroutine: the soda can leaves at the end of its own, while the precise shot's only arms
 * attack1CountDownInner, which MissHitUpdate then runs down until the shot goes off. MissHitUpdate
 * has to be called once a frame, since it also refreshes the boost. Damage, health and percent
 * come from SetAbValues and are read when a shot or can leaves, not when the cast begins. Replay
 * and live battle share these paths and differ in who sets the ability time and who is told of the
 * can.
 */
#include "game/combat/units/hero_abilities/miss_hit_attacks.h"

#include <cmath>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/hero_abilities/replay_ability_links.h"
#include "game/combat/units/hero_abilities/soda_can.h"
#include "game/combat/units/hero_steering_links.h"
#include "game/combat/units/warrior.h"
#include "game/combat/weapons/ballistic_vel.h"
#include "game/core/language/language_manager.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/ui/number_text.h"

namespace game {

REDOUBT_COMPONENT_DERIVED(MissHitAttacks, HeroAbilities)

namespace {
// The countdown as the label shows it: rounded to `decimals` (halves to even), then " s".
std::string CountdownText(float seconds, int decimals) {
  // Any value of decimals other than 1 gives two. With 1, 1.26 s becomes 12.6, is rounded to 13
  // and shown as 1.3.
  const float scale = decimals == 1 ? 10.0f : 100.0f;
  float rounded = std::nearbyint(seconds * scale) / scale;
  // At one decimal -0.04 is rounded to -0, which compares equal to 0 and is so replaced by a plain
  // 0.
  if (rounded == 0) rounded = 0;  // no "-0 s"
  return General(rounded) + " s";
}
}  // namespace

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

void MissHitAttacks::Awake() {
  // Written as a negated range so that a NaN angle, which fails both comparisons, is replaced as
  // well.
  if (!(attack2SodaShotAngle > 0 && attack2SodaShotAngle < 90)) {
    engine::LogException(engine::GameError("EE4tRGEfHN - The soda can's throw angle " +
                                           std::to_string(attack2SodaShotAngle) +
                                           " lies outside (0, 90) degrees; 45 is kept."));
    attack2SodaShotAngle = 45;
  }
  // Hidden until PreciseShotRoutine arms a countdown.
  if (timerText) timerText->gameObject()->SetActive(false);
}

void MissHitAttacks::SetAbValues(std::array<int, 3> values) {
  preciseShotDamage = values[0];
  sodaCanHealth = values[1];
  passiveAbValue = float(values[2]);
  // The passive multiplies ranges by this factor and later divides by it, so 0 could not be
  // undone. -50 gives 0.5 and is accepted; -100 gives 0 and is refused.
  passiveRefused_ = 1 + passiveAbValue / 100 <= 0;
  if (passiveRefused_)
    engine::LogException(engine::GameError("0gjKBEav03 - Vodo Zod's passive value " + std::to_string(values[2]) +
                                           " would take the troops' range to 0 or below; the passive is off."));
}

// ---- the precise shot ----

void MissHitAttacks::PreciseShot_Attack1(Tower* tower) { PreciseShot_Attack1(BuildingOf(tower)); }

void MissHitAttacks::PreciseShot_Attack1(engine::GameObject* building) { StartCoroutine(PreciseShotRoutine(building)); }

engine::Routine MissHitAttacks::PreciseShotRoutine(engine::Ref<engine::GameObject> building) {
  // The hold spans the wait and the countdown, because the countdown runs down only while the hero
  // is ATTACKING. With 0.5 s and 2 s the hero is held for 2.5 s.
  EnterAttacking(attack1PreAttackTime + attack1CountDown);
  co_await engine::WaitForSeconds(attack1PreAttackTime);
  // In a replay the ability time is set here, as the countdown starts; in a live battle
  // PreciseShot_Attack1_Shoot sets it when the shot goes off.
  if (InReplay() && replayHeroMovement) replayHeroMovement->SetActAbillTimeInt(abill1TimeInt);
  // Any value above -10 counts as armed, so the next MissHitUpdate takes over from here. A second
  // cast overwrites both the countdown and the target.
  attack1CountDownInner = attack1CountDown;
  attack1TowerToAttack = building;
  if (timerText) {
    timerText->text = CountdownText(attack1CountDown, 2);
    timerText->gameObject()->SetActive(true);
  }
}

void MissHitAttacks::MissHitUpdate() {
  // With a countdown of 2 s, a hero who stops ATTACKING at 0.15 s left fires at once, as 0.15 is
  // below 0.2. At 0.5 s left the countdown stands still until the hero is ATTACKING again.
  if (attack1CountDownInner > -10) {
    bool goesOff = false;
    if (HeroAttacking()) {
      attack1CountDownInner -= engine::Time::deltaTime();
      if (timerText) timerText->text = CountdownText(attack1CountDownInner, 1);
      goesOff = attack1CountDownInner <= 0;
    } else {
      goesOff = attack1CountDownInner < 0.1f * attack1CountDown;
    }
    if (goesOff) {
      // Back to the idle value before the shot, so one cast fires once.
      attack1CountDownInner = -10;
      if (timerText) timerText->gameObject()->SetActive(false);
      PreciseShot_Attack1_Shoot(attack1TowerToAttack.get());
    }
  }
  // Outside the countdown check, so the boost follows the troops whether or not a shot is pending.
  AlwaysHitNeverMiss_Passive();
}

// The building may have been destroyed during the countdown; then neither the ability time nor a
// shot follows.
void MissHitAttacks::PreciseShot_Attack1_Shoot(engine::GameObject* building) {
  if (!building) return;
  if (!InReplay() && heroMovement) heroMovement->SetActAbillTimeInt(abill1TimeInt);
  Shoot(preciseShotTemplate, building, preciseShotDamage);
}

// ---- the soda can ----

std::optional<engine::Vector3> MissHitAttacks::BallisticVel(engine::Vector3 target, float angle) const {
  // Without a shotSpawn the hero's own position serves as the muzzle; ThrowSodaCan picks its start
  // the same way, so the velocity fits the place where the can appears.
  const engine::Vector3 from = shotSpawn ? shotSpawn->position() : transform()->position();
  return game::BallisticVel(from, target, angle, engine::Physics::gravity.magnitude(), true);
}

void MissHitAttacks::SodaCan_Attack2(engine::Vector3 point) { StartCoroutine(SodaCanRoutine(point)); }

engine::Routine MissHitAttacks::SodaCanRoutine(engine::Vector3 point) {
  EnterAttacking(attack2PreAttackTime + abill2TimeInt);
  co_await engine::WaitForSeconds(attack2PreAttackTime);
  if (InReplay() && replayHeroMovement) replayHeroMovement->SetActAbillTimeInt(abill2TimeInt);
  ThrowSodaCan(point);
}

void MissHitAttacks::ThrowSodaCan(engine::Vector3 point) {
  if (!sodaCanTemplate) return;
  const engine::Vector3 s = shotSpawn ? shotSpawn->position() : transform()->position();
  const float heroHeight = transform()->position().y;
  // The template's root is placed at the muzzle and the SodaCan looked up in it. Each failure
  // below destroys this root, so no motionless can stays in the scene.
  engine::GameObject* holder =
      engine::SceneLoader::Instantiate(sodaCanTemplate.name, s, engine::Quaternion::identity());
  if (!holder) return;
  SodaCan* can = holder->GetComponentInChildren<SodaCan>(true);
  if (!can) {
    engine::Destroy(holder);
    return;
  }
  // From x = 0 toward x = 10 the can first lands at x = 6.8; its bounces cover the rest. The
  // height includes canHeight because SodaCan::Landed compares the can's position less canHeight
  // with the ground.
  const engine::Vector3 firstLanding{s.x + 0.68f * (point.x - s.x), heroHeight + can->canHeight,
                                     s.z + 0.68f * (point.z - s.z)};
  const std::optional<engine::Vector3> velocity = BallisticVel(firstLanding, attack2SodaShotAngle);
  // The distance is measured with both heights at 0: a landing point right under the muzzle gives
  // no horizontal direction to throw in.
  if (!velocity || engine::Vector3::Distance({s.x, 0, s.z}, {firstLanding.x, 0, firstLanding.z}) < 0.01f) {
    engine::LogException(engine::GameError("QwKCjZJv1K - The soda can has no throw toward (" + std::to_string(point.x) +
                                           ", " + std::to_string(point.z) + "); it is not thrown."));
    engine::Destroy(holder);
    return;
  }
  // SodaCan::Start copies velocity for the later bounce, so the throw has to be filled in before
  // Start runs.
  can->terrainHigh = heroHeight;
  can->velocity = *velocity;
  can->initAngle = attack2SodaShotAngle;
  can->endPos = {point.x, can->canHeight, point.z};
  // The table has a single entry, so 0 is its one valid level.
  can->healthByLevel = {sodaCanHealth};
  can->SetLevel(0);
  if (InReplay()) {
    if (replayHeroMovement) replayHeroMovement->SendSodaCan(can->gameObject());
  } else if (BattleRecording* log = BattleRecording::InScene()) {
    // Without a recorder in the scene the can still flies, unrecorded.
    log->newTroopSend(can->gameObject(), s);
  }
}

// ---- the passive ----

void MissHitAttacks::AlwaysHitNeverMiss_Passive() {
  // Checked before the factor is used, so a refused percent never reaches a troop.
  if (passiveRefused_) return;
  const float factor = 1 + passiveAbValue / 100;
  const std::string mark = General(passiveAbValue) + LanguageManager::getString("heroBoostRange");
  // warriorsInsidePassive remembers who is boosted, which keeps the factor from being applied
  // again each frame. At 20 percent a range of 5 becomes 6 on entering and 6 / 1.2 = 5 on leaving.
  TrackUnitsWithin(
      Troops(), warriorsInsidePassive, transform()->position(), attack3RadiusOfPassive,
      [&](BaseOfUnit& unit) {
        // A unit that is not a Warrior gets the label without a change of range.
        if (auto* troop = dynamic_cast<Warrior*>(&unit)) {
          troop->attackRange *= factor;
          troop->warriorAttackViewRange *= factor;
        }
        ShowBoostMark(unit.gameObject(), mark);
      },
      [&](BaseOfUnit& unit) {
        if (auto* troop = dynamic_cast<Warrior*>(&unit)) {
          troop->attackRange /= factor;
          troop->warriorAttackViewRange /= factor;
        }
        HideBoostMark(unit.gameObject());
      });
}

}  // namespace game
