#pragma once
// What the tower pool asks of the home base's pick-and-move controller, which is built above it:
// to let a picked building go before the pool parks the buildings not in use. The controller
// implements it beside its other bases; the pool finds the one of the loaded scenes by type, so
// this subsystem names no higher one. Without a controller nothing is deselected.

namespace game {

class PickedBuildingRelease {
 public:
  virtual ~PickedBuildingRelease() = default;
  // Deselects the picked building, when one is picked.
  virtual void ReleasePickedBuilding() = 0;
};

}  // namespace game
