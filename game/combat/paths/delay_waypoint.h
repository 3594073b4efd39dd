#pragma once
// Makes a path mover wait at this waypoint before it walks on.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class DelayWaypoint : public engine::Component {
 public:
  float Delay = 0;  // seconds of game time

  static void Fields(engine::FieldList<DelayWaypoint>& f);
};

}  // namespace game
