#pragma once
// What the home base's purchases and upgrades ask of the map's experience bookkeeping: to add the
// experience points a step gives. The map's ExpPointsManager derives from this, so the scene data
// references that name it reach it here and this subsystem names no higher one.
#include "engine/object/component.h"

namespace game {

class ExpPointsGain : public engine::Component {
 public:
  virtual void UpdateExpPoints(int addExpPoints) = 0;
};

}  // namespace game
