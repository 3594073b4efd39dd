#pragma once
// What the shots and bombs of the battle scenes ask of a replay's puppets, which a higher subsystem
// builds: whether an object is a replayed troop, and the kind of a replayed building. The puppets
// implement these beside their component base; shots and bombs find them by type.
#include <optional>

#include "game/combat/towers/tower_types.h"

namespace engine {
class GameObject;
}

namespace game {

// A troop of a replay (its troop puppet).
class ReplayedTroop {
 public:
  virtual ~ReplayedTroop() = default;

  static bool Is(const engine::GameObject* object);
};

// A building of a replay (its tower puppet), by its kind.
class ReplayedTower {
 public:
  virtual ~ReplayedTower() = default;

  // The kind of the puppet on the object or on one of its parents; nothing when there is none.
  static std::optional<TOWER_TYPES> KindInParent(const engine::GameObject* object);

  virtual TOWER_TYPES ReplayedKind() const = 0;
};

}  // namespace game
