/*
 * Looks the controller up afresh on every call, so no pointer outlives the scene it came from.
 */
#include "game/combat/units/attack_links.h"

#include "engine/object/game_object.h"

namespace game {

AttackTroops* AttackTroops::InScene() {
  engine::GameObject* manager = engine::GameObject::Find("InstantiateWarriorManager");
  return manager ? manager->GetComponentInChildren<AttackTroops>() : nullptr;
}

}  // namespace game
