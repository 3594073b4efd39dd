#pragma once
// Timed removal of a one-off effect (an explosion, a hit spark, a marker): when it starts, its
// object is destroyed destroyDelay seconds of game time later.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class EffectDestroyer : public engine::Component {
 public:
  float destroyDelay = 4;  // seconds

  static void Fields(engine::FieldList<EffectDestroyer>& f);
  void Start() override;
};

}  // namespace game
