/*
 * Looks up the replay puppets' interfaces by component type: the hero's on the object itself, a
 * building's also up its parents.
 */
#include "game/combat/units/hero_abilities/replay_ability_links.h"

#include "engine/object/game_object.h"

namespace game {

ReplayedHeroMovement* ReplayedHeroMovement::On(const engine::GameObject* hero) {
  return hero ? hero->GetComponent<ReplayedHeroMovement>() : nullptr;
}

ReplayedBuilding* ReplayedBuilding::InParent(const engine::GameObject* object) {
  return object ? object->GetComponentInParent<ReplayedBuilding>() : nullptr;
}

}  // namespace game
