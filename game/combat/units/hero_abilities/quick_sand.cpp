/*
 * Damages towers in ticks and speeds up troops around a point for a limited time. Whoever lays it
 * fills in the values, the troopsInPlay source and, through FindTowers, the towers; Update then
 * does the rest each frame. troopsAround records whose speed was multiplied, and both BoostTroops
 * and UnBoostTroops rely on it to take the boost back.
 */
#include "game/combat/units/hero_abilities/quick_sand.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/time/time.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/warrior.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/number_text.h"

namespace game {

REDOUBT_COMPONENT(QuickSand)

namespace {
// The path mover that walks the unit: a troop's own, else one on the unit (a puppet's).
WaypointsMover* MoverOf(BaseOfUnit& unit) {
  if (auto* troop = dynamic_cast<Warrior*>(&unit); troop && troop->waypointMover) return troop->waypointMover.get();
  return unit.GetComponent<WaypointsMover>();
}

void ScaleSpeed(BaseOfUnit& unit, float factor) {
  // A unit without a path mover keeps its speed, though it is still tracked and labelled.
  if (WaypointsMover* mover = MoverOf(unit)) mover->SetSpeed(mover->Speed() * factor);
}
}  // namespace

void QuickSand::Fields(engine::FieldList<QuickSand>& f) {
  REDOUBT_FIELD(f, radius);
  REDOUBT_FIELD(f, timeToLast);
  REDOUBT_FIELD(f, damageToDeal);
  REDOUBT_FIELD(f, timeBetweenDamage);
  REDOUBT_FIELD(f, troopSpeedBoost);
  REDOUBT_FIELD(f, cTimeBetDam);
}

// Appends without looking for duplicates: a tower passed twice would take two hits a tick.
void QuickSand::FindTowers(const std::vector<engine::Ref<Tower>>& towers) {
  for (const engine::Ref<Tower>& tower : towers)
    if (tower) towersToDeal.push_back(tower);
}

void QuickSand::Update() {
  const float dt = engine::Time::deltaTime();
  timeToLast -= dt;
  if (timeToLast < 0) {
    // Before Destroy, as afterwards no Update would give the troops their speed back.
    UnBoostTroops();
    engine::Destroy(gameObject());
    return;
  }
  cTimeBetDam += dt;
  if (cTimeBetDam >= timeBetweenDamage) {
    // The excess is dropped and a frame deals at most one tick: at 0.5 s between ticks and 0.2 s
    // frames, damage comes every 0.6 s.
    cTimeBetDam = 0;
    const engine::Vector3 centre = transform()->position();
    for (const engine::Ref<Tower>& tower : towersToDeal)
      if (tower && engine::Vector3::Distance(tower->transform()->position(), centre) <= radius)
        tower->Damage(damageToDeal);
  }
  BoostTroops();
}

void QuickSand::BoostTroops() {
  static const TroopsInPlay none;
  // 50 percent gives 1.5: a speed of 2 becomes 3, and 3 × 1/1.5 is 2 again.
  const float factor = 1 + troopSpeedBoost / 100;
  const std::string mark = General(troopSpeedBoost) + LanguageManager::getString("heroBoostSpeed");
  TrackUnitsWithin(
      troopsInPlay ? troopsInPlay() : none, troopsAround, transform()->position(), radius,
      [&](BaseOfUnit& unit) {
        ScaleSpeed(unit, factor);
        HeroAbilities::ShowBoostMark(unit.gameObject(), mark);
      },
      [&](BaseOfUnit& unit) {
        ScaleSpeed(unit, 1 / factor);
        HeroAbilities::HideBoostMark(unit.gameObject());
      });
}

void QuickSand::UnBoostTroops() {
  const float factor = 1 + troopSpeedBoost / 100;
  for (const engine::Ref<BaseOfUnit>& unit : troopsAround) {
    // Units destroyed while boosted have nothing to restore.
    if (!unit) continue;
    ScaleSpeed(*unit, 1 / factor);
    HeroAbilities::HideBoostMark(unit->gameObject());
  }
  troopsAround.clear();
}

}  // namespace game
