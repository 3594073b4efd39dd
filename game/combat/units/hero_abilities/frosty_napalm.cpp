/*
 * Carries the damaging area of the napalm from its first frame to its removal. Update ages it,
 * takes place and size from the front, and only then lets Tick deal damage, because Tick reads the
 * position and radius just written. Towers come from the list filled by FindTowers, while units
 * are read anew through the troopsInPlay slot at each tick.
 */
#include "game/combat/units/hero_abilities/frosty_napalm.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/time/time.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/hero_abilities/front_attack.h"
#include "game/combat/units/hero_abilities/ice_dron.h"

namespace game {

REDOUBT_COMPONENT(FrostyNapalm)

void FrostyNapalm::Fields(engine::FieldList<FrostyNapalm>& f) {
  REDOUBT_FIELD(f, frontAttack);
  REDOUBT_FIELD(f, endPoint);
  REDOUBT_FIELD(f, timeToLast);
  REDOUBT_FIELD(f, damageToDeal);
  REDOUBT_FIELD(f, timeBetweenDamage);
  REDOUBT_FIELD(f, heroPos);
  REDOUBT_FIELD(f, heroRange);
  REDOUBT_FIELD(f, cTimeBetDam);
  REDOUBT_FIELD(f, radius);
  REDOUBT_FIELD(f, meshEffect);
}

void FrostyNapalm::FindTowers(const std::vector<engine::Ref<Tower>>& towers) {
  for (const engine::Ref<Tower>& tower : towers)
    if (tower) towersToDeal.push_back(tower);
}

// The radius taken from the scale counts only while no front is set, since Update overwrites it
// otherwise. A zero vector gives no direction to look in, so an endPoint at the napalm's own
// position leaves the rotation alone.
void FrostyNapalm::Start() {
  radius = transform()->localScale().x;
  engine::Vector3 ahead = endPoint - transform()->position();
  if (ahead.magnitude() > 0) transform()->SetRotation(engine::Quaternion::LookRotation(ahead));
}

void FrostyNapalm::Update() {
  const float dt = engine::Time::deltaTime();
  timeToLast -= dt;
  // going_ keeps Destroy to a single request, however many frames pass below 0.
  if (timeToLast < 0 && !going_) {
    going_ = true;
    engine::Destroy(gameObject());  // at the end of the frame; the rest of this frame still runs
  }
  cTimeBetDam += dt;
  if (frontAttack) {
    transform()->SetPosition(frontAttack->transform()->position());
    // With positionOffset 2 and randomTimer 1.5 the radius is 12, twice the ±6 over which the
    // front scatters its craters at that moment.
    radius = frontAttack->positionOffset * frontAttack->randomTimer * 4;
    transform()->SetLocalScale({radius, radius, radius});
  }
  if (cTimeBetDam >= timeBetweenDamage) {
    // The excess is dropped, not carried over, so a long frame gives one tick: at an interval of
    // 0.5 and frames of 0.2 the tick falls at 0.6 and counting starts again from 0.
    cTimeBetDam = 0;
    Tick();
  }
}

void FrostyNapalm::Tick() {
  const engine::Vector3 centre = transform()->position();
  for (const engine::Ref<Tower>& tower : towersToDeal) {
    if (!tower) continue;
    const engine::Vector3 at = tower->transform()->position();
    if (engine::Vector3::Distance(at, centre) > radius || engine::Vector3::Distance(at, heroPos) > heroRange) continue;
    tower->Damage(damageToDeal);
    // The handle is tested again because the damage may have destroyed the tower.
    if (tower) IceDron::CoverMeshes(tower->gameObject(), meshEffect);
  }
  // Calling an empty std::function throws, so an unset slot ends the tick after the towers.
  if (!troopsInPlay) return;
  // Collected first: a unit that dies leaves the lists while they are walked.
  std::vector<engine::Ref<BaseOfUnit>> covered;
  for (const auto& [kind, units] : troopsInPlay())
    for (const engine::Ref<BaseOfUnit>& unit : units)
      if (unit && engine::Vector3::Distance(unit->transform()->position(), centre) <= radius) covered.push_back(unit);
  for (const engine::Ref<BaseOfUnit>& unit : covered)
    if (unit) unit->Damage(damageToDeal);
}

}  // namespace game
