#pragma once
// A coin storage building: it produces nothing and carries its per-level share of the coin
// capacity, which the wallet adds up. Its destruction is reported to the battle recorder it was
// given when placed.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class BattleRecording;

class GoldStockScript : public engine::Component {
 public:
  std::vector<int> coinsCapacityIncreamentByLvl;  // the coin capacity it adds, by level
  engine::Ref<BattleRecording> replayLog;

  static void Fields(engine::FieldList<GoldStockScript>& f);

  void OnDestroy() override;
};

}  // namespace game
