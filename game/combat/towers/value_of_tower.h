#pragma once
// One entry of the tower pool (tower_model_manager.h): what the pool knows of one of the player's
// building objects. An entry is free for reuse unless it is both Activated and isSet.
#include "engine/object/object.h"
#include "game/combat/towers/tower_types.h"

namespace engine {
class GameObject;
}

namespace game {

struct ValueOfTower {
  TOWER_TYPES TowerType = TOWER_TYPES::TOWER1;
  int Level = 0;                          // set when the object is made, raised by one when its upgrade finishes
  bool Activated = false;                 // the object is switched on
  int ActiveModel = -1;                   // the model child shown, 0 to 3; -1 before one was made
  engine::Ref<engine::GameObject> Model;  // that child, owned by the building object
  bool isSet = false;                     // in use on the territory now shown
};

}  // namespace game
