/*
 * Searches anew on every call, first for the manager object by name, then below it by interface
 * type.
 */
#include "game/combat/units/hero_battle_links.h"

#include "engine/object/game_object.h"

namespace game {

HeroBattle* HeroBattle::InScene() {
  engine::GameObject* manager = engine::GameObject::Find("InstantiateWarriorManager");
  return manager ? manager->GetComponentInChildren<HeroBattle>() : nullptr;
}

}  // namespace game
