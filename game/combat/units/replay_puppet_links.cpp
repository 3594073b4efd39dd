/*
 * Recognises replay puppets by interface type; a null object counts as none. Only the building
 * lookup also searches the parents, so a child part still yields its building's kind.
 */
#include "game/combat/units/replay_puppet_links.h"

#include "engine/object/game_object.h"

namespace game {

bool ReplayedTroop::Is(const engine::GameObject* object) {
  return object && object->GetComponent<ReplayedTroop>() != nullptr;
}

std::optional<TOWER_TYPES> ReplayedTower::KindInParent(const engine::GameObject* object) {
  const ReplayedTower* puppet = object ? object->GetComponentInParent<ReplayedTower>() : nullptr;
  return puppet ? std::optional(puppet->ReplayedKind()) : std::nullopt;
}

}  // namespace game
