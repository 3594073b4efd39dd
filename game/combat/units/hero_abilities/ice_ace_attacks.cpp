/*
 * Drives the ice drone, the frosty napalm and the attack speed passive of one hero. Each of the
 * two attacks is a coroutine that holds the hero attacking, waits out its wind-up and then spawns
 * and fills in an object that acts by itself. The drone reports back through IceDronHit, which
 * starts a timer in frozen_, while the napalm needs no answer. iceAceUpdate has to run once per
 * frame, since it both thaws the buildings and refreshes the passive.
 */
#include "game/combat/units/hero_abilities/ice_ace_attacks.h"

#include <algorithm>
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
#include "game/combat/units/hero_abilities/front_attack.h"
#include "game/combat/units/hero_abilities/frosty_napalm.h"
#include "game/combat/units/hero_abilities/ice_dron.h"
#include "game/combat/units/hero_abilities/replay_ability_links.h"
#include "game/combat/units/warrior.h"
#include "game/combat/weapons/ballistic_vel.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/number_text.h"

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

void IceAceAttacks::Awake() {
  // Written as a negated range so that NaN, which fails both comparisons, is replaced too.
  if (!(iceDronShotAngle > 0 && iceDronShotAngle < 90)) {
    engine::LogException(engine::GameError("Er8NKF9no6 - The ice drone's throw angle " +
                                           std::to_string(iceDronShotAngle) +
                                           " lies outside (0, 90) degrees; 40 is kept."));
    iceDronShotAngle = 40;
  }
}

void IceAceAttacks::SetAbValues(std::array<int, 3> values) {
  iceDronFreezeTime = float(values[0]);
  frostyNapalmDamage = values[1];
  passiveAbValue = float(values[2]);
  // A value of 99 leaves a factor of 0.01 and is accepted, while 100 gives 0 and is refused: the
  // interval would become 0, and dividing by the factor on leaving could not bring it back. A
  // negative value passes and lengthens the interval, as −20 gives 1.2.
  passiveRefused_ = !(1 - passiveAbValue / 100 > 0);
  if (passiveRefused_)
    engine::LogException(engine::GameError("PcGUMgyA4W - Zad Ara's passive value " + std::to_string(values[2]) +
                                           " would take the troops' attack interval to 0 or below; the passive is "
                                           "off."));
}

// ---- the ice drone ----

std::optional<engine::Vector3> IceAceAttacks::BallisticVel(engine::Vector3 target, float angle) const {
  return game::BallisticVel(transform()->position(), target, angle, engine::Physics::gravity.magnitude());
}

void IceAceAttacks::IceDron_Attack1(Tower* tower) { IceDron_Attack1(BuildingOf(tower)); }

void IceAceAttacks::IceDron_Attack1(engine::GameObject* building) { StartCoroutine(IceDronRoutine(building)); }

// The parameter is a handle, not a pointer, because the coroutine keeps it across the wait and the
// building may be destroyed meanwhile.
engine::Routine IceAceAttacks::IceDronRoutine(engine::Ref<engine::GameObject> tower) {
  // The hold covers the wind-up and the time after the throw: with 0.5 and 1 the hero attacks for
  // 1.5 s and the drone leaves 0.5 s into it.
  EnterAttacking(attack1PreAttackTime + abill1TimeInt);
  co_await engine::WaitForSeconds(attack1PreAttackTime);
  if (!tower || !iceDronTemplate) co_return;
  // Both positions are read after the wait, so the throw fits where the hero and the building
  // stand at launch.
  const engine::Vector3 from = transform()->position();
  const engine::Vector3 target = tower->transform()->position();
  const std::optional<engine::Vector3> velocity = BallisticVel(target, iceDronShotAngle);
  // Height is left out of the distance: a target straight above or below the hero gives the throw
  // no horizontal heading, even when it is far away.
  if (!velocity || engine::Vector3::Distance({from.x, 0, from.z}, {target.x, 0, target.z}) < 0.01f) {
    engine::LogException(
        engine::GameError("ly9Hrh2OqH - The ice drone has no throw toward " + tower->name() + "; it is not thrown."));
    co_return;
  }
  engine::GameObject* drone =
      engine::SceneLoader::Instantiate(iceDronTemplate.name, from, engine::Quaternion::identity());
  IceDron* dron = drone ? drone->GetComponent<IceDron>() : nullptr;
  if (!dron) co_return;
  dron->velocity = *velocity;
  // Through this link the drone calls IceDronHit; without it the drone would destroy itself on
  // contact and freeze nothing.
  dron->iceAceAttacks = this;
}

void IceAceAttacks::IceDronHit(Tower* tower, engine::GameObject* drone) { IceDronHit(BuildingOf(tower), drone); }

// The drone is removed even when there is no building to freeze.
void IceAceAttacks::IceDronHit(engine::GameObject* building, engine::GameObject* drone) {
  if (drone) engine::Destroy(drone);
  if (!building) return;
  SetFrozen(building, true);
  freezedTower = building;
  isSomeTowerFreezed = true;
  freezeTimer = 0;
  // One entry per building is the rule here: with two, the older timer would run out first and
  // thaw the building while the newer was still counting.
  auto it = std::find_if(frozen_.begin(), frozen_.end(), [&](const Frozen& f) { return f.building == building; });
  if (it != frozen_.end())
    it->timer = 0;
  else
    frozen_.push_back({building, 0});
}

void IceAceAttacks::SetFrozen(engine::GameObject* building, bool frozen) {
  if (!building) return;
  if (Tower* tower = building->GetComponent<Tower>())
    tower->isTowerFreezed = frozen;
  else if (ReplayedBuilding* puppet = building->GetComponent<ReplayedBuilding>())
    puppet->SetTowerFreezed(frozen);
}

void IceAceAttacks::iceAceUpdate() {
  const float dt = engine::Time::deltaTime();
  if (isSomeTowerFreezed) freezeTimer += dt;
  // A building that no longer exists is dropped without a thaw. The others thaw in the frame their
  // timer reaches the limit: with iceDronFreezeTime 2 and frames of 0.5 s, that is the fourth call
  // after the hit.
  std::erase_if(frozen_, [&](Frozen& f) {
    if (!f.building) return true;
    f.timer += dt;
    if (f.timer < iceDronFreezeTime) return false;
    SetFrozen(f.building.get(), false);
    return true;
  });
  // The flag follows the list, so it also falls when the last frozen building was destroyed rather
  // than thawed.
  isSomeTowerFreezed = !frozen_.empty();
  BlueBaron_Passive();
}

// ---- the frosty napalm ----

void IceAceAttacks::FrostyNapalm_Attack2(engine::Vector3 point) { StartCoroutine(NapalmRoutine(point)); }

engine::Routine IceAceAttacks::NapalmRoutine(engine::Vector3 point) {
  EnterAttacking(attack2PreAttackTime + abill2TimeInt);
  co_await engine::WaitForSeconds(attack2PreAttackTime);
  if (!napalmTemplate) co_return;
  const engine::Vector3 hero = transform()->position();
  // With the hero at x = 0 and the tapped point at x = 10, the end lies at 15 and the start at
  // 1.5, so the front passes over the tapped point instead of stopping there.
  const engine::Vector3 end = point + (point - hero).normalized() * 5;
  const engine::Vector3 start = hero + (end - hero).normalized() * 1.5f;
  engine::GameObject* object =
      engine::SceneLoader::Instantiate(napalmTemplate.name, start, engine::Quaternion::identity());
  FrostyNapalm* napalm = object ? object->GetComponent<FrostyNapalm>() : nullptr;
  if (!napalm) co_return;
  napalm->endPoint = end;
  napalm->damageToDeal = frostyNapalmDamage;
  napalm->timeBetweenDamage = attack2TimeBetweenDamage;
  // The slot is handed over, not a list of units, so each tick sees the units in play at that
  // time.
  napalm->troopsInPlay = troopsInPlay;
  if (!InReplay()) {
    napalm->heroPos = hero;
    napalm->heroRange = attack3RadiusOfPassive;
  }
  // The towers are copied into the napalm now; one added to towersInScene later is not reached by
  // it.
  napalm->FindTowers(towersInScene);
  if (FrontAttack* front = object->GetComponentInChildren<FrontAttack>(true)) {
    front->PrepeareAttack(end);
    napalm->frontAttack = front;
    // The napalm's life is tied to the travel time of its front, so the area does not outlast the
    // movement it follows by more than the frame that ends it.
    napalm->timeToLast = front->spawnDuration;
  }
}

// ---- the passive ----

void IceAceAttacks::BlueBaron_Passive() {
  if (passiveRefused_) return;
  const float factor = 1 - passiveAbValue / 100;
  const std::string mark = General(passiveAbValue) + LanguageManager::getString("heroBoostAttackSpeed");
  TrackUnitsWithin(
      Troops(), warriorsInsidePassive, transform()->position(), attack3RadiusOfPassive,
      [&](BaseOfUnit& unit) {
        // A unit that is not a Warrior has no interval changed here and only gets the label.
        if (auto* troop = dynamic_cast<Warrior*>(&unit)) troop->attackInterval *= factor;
        ShowBoostMark(unit.gameObject(), mark);
      },
      [&](BaseOfUnit& unit) {
        if (auto* troop = dynamic_cast<Warrior*>(&unit)) troop->attackInterval /= factor;
        HideBoostMark(unit.gameObject());
      });
}

}  // namespace game
