#pragma once
// What the producers (the Teleport and its coin counter, the Mine) ask of their building's overlay,
// which is built in a higher subsystem: show or hide the collect icon. The overlay implements the
// interface beside its other bases; a producer finds it on the building by type (GetComponent), so
// the lower subsystems name no higher one. Without an overlay the icon stays as it is.

namespace game {

class CollectIcon {
 public:
  virtual ~CollectIcon() = default;
  // Fades the collect icon in (out) over the building.
  virtual void ShowCollectImg() = 0;
  virtual void HideCollectImg() = 0;
};

}  // namespace game
