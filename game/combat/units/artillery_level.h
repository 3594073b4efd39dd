#pragma once
// The artillery bomb's level and tables: the troop factory and the troop upgrades read and raise
// them, the battles' Artillery (which derives from this) fires at that level. A level outside a
// table reads its nearest entry; an empty table reads 0.
#include <vector>

#include "engine/object/component.h"

namespace game {

class ArtilleryLevel : public engine::Component {
 public:
  // By level (scene data); the production time in seconds.
  std::vector<int> damageByLevel, unitSizeByLevel, priceByLevel, produceTimeByLevel;
  int artilleryBombLevel = 0;

  // A bomb's damage at the level.
  int Damage() const;
};

}  // namespace game
