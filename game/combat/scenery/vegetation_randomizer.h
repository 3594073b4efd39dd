#pragma once
// Makes each plant of a scenery a little different: when it starts the plant takes a uniform scale
// drawn from [minScale, maxScale] (two decimals) and turns a whole number of degrees from 0 to 360
// about its own up axis; then the component removes itself.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class VegetationRandomizer : public engine::Component {
 public:
  float minScale = 0.75f, maxScale = 1;

  static void Fields(engine::FieldList<VegetationRandomizer>& f);
  void Start() override;
};

}  // namespace game
