#pragma once
// Marks a placeholder of a base layout: a tower the enemy base receives later, as it grows, once
// the base's strength reaches neededStrengthOfEnemy. order is its place in the sequence.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class NewPossTowerWriter : public engine::Component {
 public:
  int level = 0;
  int towerType = 0;  // a TOWER_TYPES value
  int neededStrengthOfEnemy = 0;
  int order = 0;

  static void Fields(engine::FieldList<NewPossTowerWriter>& f);
};

}  // namespace game
