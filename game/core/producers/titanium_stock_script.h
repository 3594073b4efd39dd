#pragma once
// A titanium storage building: it produces nothing and carries its per-level share of the titanium
// capacity, which the wallet adds up. Its destruction is reported to the battle recorder it was
// given when placed.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class BattleRecording;

class TitaniumStockScript : public engine::Component {
 public:
  std::vector<int> titaniumCapacityIncreamentByLvl;  // the titanium capacity it adds, by level
  engine::Ref<BattleRecording> replayLog;

  static void Fields(engine::FieldList<TitaniumStockScript>& f);

  void OnDestroy() override;
};

}  // namespace game
