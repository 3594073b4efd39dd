#pragma once
// The artillery of the battles. What stands so far is its level and tables, which the troop
// factory and the troop upgrades read and raise, and its "ArtilleryBombLevel" save section:
//   {"ArtilleryBombLevel": the stored level, from 0}
// A section without a usable level is logged and the level stays. Its part in the battles comes
// with the battles.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"

namespace game {

class Artillery : public engine::Component {
 public:
  int artilleryBombLevel = 0;
  // By level (scene data); the production time in seconds.
  std::vector<int> damageByLevel, unitSizeByLevel, priceByLevel, produceTimeByLevel;
  // For the battles.
  engine::TemplateRef artilleryBomb, artilleryMarker;
  float shootAngle = 45;

  static void Fields(engine::FieldList<Artillery>& f);

  engine::Json Serialize() const;
  void Deserialize(const engine::Json& section);
};

}  // namespace game
