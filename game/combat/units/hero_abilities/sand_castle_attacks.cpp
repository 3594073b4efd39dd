/*
 * Runs a ram charge, lays quick sands and slows the towers near the hero. Ram_Attack1 only arms a
 * countdown; SandCastleUpdate, called every frame, runs it down and starts the charge as a
 * coroutine that moves the hero itself. QuickSand_Attack2 acts at once and hands its values to a
 * QuickSand, which then works by itself. towersInScene feeds both the quick sand and the passive,
 * so it has to be filled from outside for either to reach a tower.
 */
#include "game/combat/units/hero_abilities/sand_castle_attacks.h"

#include <algorithm>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_abilities/quick_sand.h"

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

void SandCastleAttacks::Awake() {
  // At speed 0 the charge loop would never get nearer to the tower and never end. The negated test
  // also catches NaN.
  if (!(attack1Speed > 0)) {
    engine::LogException(engine::GameError("lHRKVL7kW8 - Zuzo Dadiva's ram has a speed of " +
                                           std::to_string(attack1Speed) + "; the ram does not charge."));
    ramRefused_ = true;
  }
  // QuickSand divides by this factor to give the speed back, so 0 is refused along with negative
  // values: -100 percent gives 0.
  if (!(1 + attack2QuickSandTroopSpeedBoost / 100 > 0)) {
    engine::LogException(engine::GameError("Qv3dV0H5NH - The quick sand's speed boost of " +
                                           std::to_string(attack2QuickSandTroopSpeedBoost) +
                                           " % would stop the troops; no quick sand is laid."));
    quickSandRefused_ = true;
  }
}

void SandCastleAttacks::SetAbValues(std::array<int, 3> values) {
  ramDamage = values[0];
  quickSandDamage = values[1];
  passiveAbValue = float(values[2]);
  // The passive divides by 1 - p/100: 25 leaves 0.75 and is accepted, 100 leaves 0 and is refused.
  passiveRefused_ = !(1 - passiveAbValue / 100 > 0);
  if (passiveRefused_)
    engine::LogException(engine::GameError("ns4NCVPX7j - Zuzo Dadiva's passive value " + std::to_string(values[2]) +
                                           " would take the towers' intervals to 0 or below; the passive is off."));
}

// ---- the ram ----

void SandCastleAttacks::Ram_Attack1(Tower* tower) { Ram_Attack1(BuildingOf(tower)); }

void SandCastleAttacks::Ram_Attack1(engine::GameObject* building) {
  EnterAttacking(abill1TimeInt);
  // Armed at once, with no wait before it. The hold lasts abill1TimeInt, not the countdown: if it
  // ends with a tenth or more of the countdown left, the ram stays pending until the hero is
  // ATTACKING again.
  attack1CountDownInner = attack1CountDown;
  attack1TowerToAttack = building;
}

void SandCastleAttacks::SandCastleUpdate() {
  if (attack1CountDownInner > -10) {
    bool goesOff = false;
    if (HeroAttacking()) {
      attack1CountDownInner -= engine::Time::deltaTime();
      goesOff = attack1CountDownInner <= 0;
    } else {
      goesOff = attack1CountDownInner < 0.1f * attack1CountDown;
    }
    if (goesOff) {
      // Reset even when the ram is refused, so a refused cast ends here instead of being tried
      // again each frame.
      attack1CountDownInner = -10;
      if (!ramRefused_) StartCoroutine(Ram_Attack1_Attack(attack1TowerToAttack));
    }
  }
  SandInTheEye_Passive();
}

engine::Routine SandCastleAttacks::Ram_Attack1_Attack(engine::Ref<engine::GameObject> tower) {
  if (!tower) co_return;
  engine::Transform* hero = transform();
  const engine::Vector3 towerPos = tower->transform()->position();
  // Fixed before the charge, while the hero still stands on its starting side: from x = 10 toward
  // a tower at x = 0 with an end distance of 3, it ends at x = 3.
  const engine::Vector3 end = towerPos + (hero->position() - towerPos).normalized() * attack1TowerEndDistance;
  // The tower is checked anew each frame, since it can be destroyed while the coroutine waits.
  while (tower &&
         engine::Vector3::Distance(hero->position(), tower->transform()->position()) > attack1TowerDamageDistance) {
    // At 5 units per second and a frame of 0.02 s the hero moves 0.1.
    hero->SetPosition(engine::Vector3::MoveTowards(hero->position(), tower->transform()->position(),
                                                   attack1Speed * engine::Time::deltaTime()));
    co_await engine::WaitForNextFrame();
  }
  if (!tower) co_return;  // gone during the charge: the hero stops where it stands
  // A replay's building has no Tower, so the charge goes on without damage.
  if (Tower* live = tower->GetComponent<Tower>()) live->Damage(ramDamage);
  // Works from the stored end point and no longer needs the tower, which the damage may have
  // destroyed.
  while (engine::Vector3::Distance(hero->position(), end) > 0.05f) {
    hero->SetPosition(engine::Vector3::MoveTowards(hero->position(), end, attack1Speed * engine::Time::deltaTime()));
    co_await engine::WaitForNextFrame();
  }
}

// ---- the quick sand ----

void SandCastleAttacks::QuickSand_Attack2(engine::Vector3 point) {
  EnterAttacking(abill2TimeInt);
  // Comes after EnterAttacking, so the hero is held for the ability even if no quick sand appears.
  if (quickSandRefused_ || !quickSandTemplate) return;
  engine::GameObject* sand =
      engine::SceneLoader::Instantiate(quickSandTemplate.name, point, engine::Quaternion::identity());
  QuickSand* quickSand = sand ? sand->GetComponent<QuickSand>() : nullptr;
  if (!quickSand) return;
  // The radius is not handed over; the template's own applies.
  quickSand->timeToLast = attack2QuickSandTimeToLast;
  quickSand->timeBetweenDamage = attack2QuickSandTimeBetweenDamage;
  quickSand->troopSpeedBoost = attack2QuickSandTroopSpeedBoost;
  quickSand->troopsInPlay = troopsInPlay;
  quickSand->damageToDeal = quickSandDamage;
  // Copies the list as it is now; towers added to towersInScene later are not hit by this quick
  // sand.
  quickSand->FindTowers(towersInScene);
}

// ---- the passive: the battle's towers near the hero shoot slower ----

void SandCastleAttacks::SandInTheEye_Passive() {
  if (passiveRefused_) return;
  // 25 percent gives 1 / 0.75, so an interval of 3 s becomes 4 s; leaving multiplies by 0.75 and
  // brings back 3 s.
  const float slowing = 1 / (1 - passiveAbValue / 100);
  const engine::Vector3 hero = transform()->position();
  auto within = [&](const Tower& tower) {
    return engine::Vector3::Distance(tower.transform()->position(), hero) <= attack3RadiusOfPassive;
  };
  for (const engine::Ref<Tower>& tower : towersInScene) {
    if (!tower || !within(*tower)) continue;
    // Already slowed: stretching again would lengthen the interval every frame.
    if (std::find(towersInsidePassive.begin(), towersInsidePassive.end(), tower) != towersInsidePassive.end()) continue;
    towersInsidePassive.push_back(tower);
    tower->StretchShotInterval(slowing);
  }
  // Destroyed towers are dropped with nothing to restore; those out of range get the inverse
  // factor before they leave the list, so each stretch is undone once.
  std::erase_if(towersInsidePassive, [&](const engine::Ref<Tower>& tower) {
    if (!tower) return true;
    if (within(*tower)) return false;
    tower->StretchShotInterval(1 / slowing);
    return true;
  });
}

}  // namespace game
