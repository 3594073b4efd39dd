#pragma once
// What the home base's producers and the banner ask of the buildings and the tower pool, which are
// built in a higher subsystem: a building's level and whether it is being upgraded, the model a
// kind of building shows at a level, and the player's Titanium Mine. A building implements
// ProducerBuilding beside its other bases and is found on its object by type (GetComponent); the
// tower pool binds itself as TowerModels::bound when it wakes, so this subsystem names no higher one.
// Kinds are TOWER_TYPES values.
#include "game/core/stores/link_ref.h"

namespace engine {
class GameObject;
}

namespace game {

class ProducerBuilding {
 public:
  virtual ~ProducerBuilding() = default;
  virtual int BuildingLevel() const = 0;
  virtual bool BeingUpgraded() const = 0;
};

class TowerModels {
 public:
  virtual ~TowerModels() = default;
  // The pool that woke first, while it lives.
  static LinkRef<TowerModels> bound;

  // The model a building of the kind shows at the level.
  virtual int ModelToShow(int towerType, int level) const = 0;
  // The last of the player's Titanium Mines in the pool's list, or nullptr.
  virtual engine::GameObject* PlayersTitaniumMine() const = 0;
};

}  // namespace game
