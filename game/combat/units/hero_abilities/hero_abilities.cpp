/*
 * Gives the ability classes their common tools: spawning and setting up a shot, telling whether
 * the hero is attacking, following the units near a point, and switching boost labels. Both
 * ClassicShot forms meet in Shoot once a tower has been reduced to its building object, so one
 * path serves play and replay. The active scene's name decides whether the hero's state is read
 * from heroMovement or from the ReplayMovement hook.
 */
#include "game/combat/units/hero_abilities/hero_abilities.h"

#include <algorithm>

#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_abilities/replay_ability_links.h"
#include "game/combat/units/hero_steering_links.h"
#include "game/combat/units/warr_boost_anim.h"
#include "game/combat/units/warrior.h"
#include "game/combat/weapons/shot_script.h"
#include "game/core/stores/scene_names.h"

namespace game {

REDOUBT_COMPONENT(HeroAbilities)

void HeroAbilities::Fields(engine::FieldList<HeroAbilities>& f) {
  REDOUBT_FIELD(f, shotSpawn);
  REDOUBT_FIELD(f, projectile);
}

// Newcomers are added first, then the whole list is checked for leavers. Since a listed unit is
// skipped in the first pass, enter and leave alternate for each unit, which lets a caller undo in
// leave what it did in enter. Both passes share one test with the border included, so a unit
// exactly at the radius enters and stays.
void TrackUnitsWithin(const TroopsInPlay& troops, std::vector<engine::Ref<BaseOfUnit>>& listed, engine::Vector3 centre,
                      float radius, const std::function<void(BaseOfUnit&)>& enter,
                      const std::function<void(BaseOfUnit&)>& leave) {
  auto within = [&](const BaseOfUnit& unit) {
    return engine::Vector3::Distance(unit.transform()->position(), centre) <= radius;
  };
  for (const auto& [kind, units] : troops) {
    if (kind == TROOP_TYPES::HERO) continue;
    for (const engine::Ref<BaseOfUnit>& unit : units) {
      if (!unit || !within(*unit)) continue;
      if (std::find(listed.begin(), listed.end(), unit) != listed.end()) continue;
      listed.push_back(unit);
      enter(*unit);
    }
  }
  std::erase_if(listed, [&](const engine::Ref<BaseOfUnit>& unit) {
    // A destroyed unit leaves without the callback, as there is no object left to hand to it.
    if (!unit) return true;
    if (within(*unit)) return false;
    leave(*unit);
    return true;
  });
}

void HeroAbilities::ClassicShot(Tower* tower, int damage) { Shoot(projectile, BuildingOf(tower), damage); }

void HeroAbilities::ClassicShot(engine::GameObject* building, int damage) { Shoot(projectile, building, damage); }

engine::GameObject* HeroAbilities::BuildingOf(Tower* tower) { return tower ? tower->gameObject() : nullptr; }

void HeroAbilities::Shoot(const engine::TemplateRef& shot, engine::GameObject* building, int damage) {
  if (!building || !shot) return;
  // Without a shotSpawn the shot starts from the hero's own position.
  const engine::Vector3 from = shotSpawn ? shotSpawn->position() : transform()->position();
  engine::GameObject* instance = engine::SceneLoader::Instantiate(shot.name, from, engine::Quaternion::identity());
  if (!instance) return;
  if (ShotScript* script = instance->GetComponent<ShotScript>()) {
    script->damage = damage;
    script->target = building;
    script->warriorShooting = true;
    script->rotation = engine::Quaternion::LookRotation(building->transform()->position() - transform()->position());
  }
}

void HeroAbilities::EnterAttacking(float seconds) {
  if (InReplay() || !heroMovement) return;
  heroMovement->EnterAttacking(seconds);
}

bool HeroAbilities::HeroAttacking() const {
  if (InReplay()) {
    const ReplayedHeroMovement* replay = ReplayMovement();
    // A null ReplayMovement counts as not attacking, so a class that keeps the default hook
    // answers false throughout a replay.
    return replay && replay->State() == hero::STATES::ATTACKING;
  }
  return heroMovement && heroMovement->State() == hero::STATES::ATTACKING;
}

bool HeroAbilities::InReplay() { return engine::SceneManager::GetActiveSceneName() == scene_names::kReplay; }

const TroopsInPlay& HeroAbilities::Troops() const {
  // The function returns a reference, so the empty value has to outlive the call; a plain local
  // would leave the caller with a dangling one.
  static const TroopsInPlay none;
  return troopsInPlay ? troopsInPlay() : none;
}

namespace {
WarrBoostAnim* BoostMarkOf(engine::GameObject* unit) {
  if (!unit) return nullptr;
  if (Warrior* troop = unit->GetComponent<Warrior>(); troop && troop->warrBoostAnim) return troop->warrBoostAnim.get();
  return unit->GetComponentInChildren<WarrBoostAnim>(true);
}
}  // namespace

void HeroAbilities::ShowBoostMark(engine::GameObject* unit, const std::string& text) {
  WarrBoostAnim* mark = BoostMarkOf(unit);
  if (!mark) return;
  mark->hideText = false;
  if (mark->textComp) mark->textComp->text = text;
}

// Only the flag changes here; the old text stays in textComp until ShowBoostMark writes a new one.
void HeroAbilities::HideBoostMark(engine::GameObject* unit) {
  if (WarrBoostAnim* mark = BoostMarkOf(unit)) mark->hideText = true;
}

}  // namespace game
