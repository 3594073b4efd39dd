#pragma once
// The healing's level and tables, which the troop factory and the troop upgrades read and raise and
// the battles' HealingScript spends, and its "HealingLevel" save section:
//   {"HealingLevel": the stored level, from 0}
// A section without a usable level is logged and the level stays. A level outside a table reads
// its nearest entry; an empty table reads 0.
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

  // Health per healing unit, and the most one troop gets from one press, at the level.
  int PowerPerUnit() const;
  int HealSlice() const;

  engine::Json Serialize() const;
  void Deserialize(const engine::Json& section);
};

}  // namespace game
