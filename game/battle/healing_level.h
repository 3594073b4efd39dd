#pragma once
// The healing of the battles. What stands so far is its level and tables, which the troop factory
// and the troop upgrades read and raise, and its "HealingLevel" save section:
//   {"HealingLevel": the stored level, from 0}
// A section without a usable level is logged and the level stays. Its part in the battles comes
// with the battles.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class HealingLevel : public engine::Component {
 public:
  int healingLevel = 0;
  // By level (scene data); the production time in seconds.
  std::vector<int> healingPowerByLvl, healingAmountByLvl, unitSizeByLevel, priceByLevel, produceTimeByLevel;

  static void Fields(engine::FieldList<HealingLevel>& f);

  engine::Json Serialize() const;
  void Deserialize(const engine::Json& section);
};

}  // namespace game
