#pragma once
// World-space interface pieces that ride on units and buildings: the health bar, the building
// overlay of the building panel, and the send widget placed at the start of each attack path.
#include "tools/content_gen/builder.h"

namespace content {

struct OverlayOptions {
  double height = 4;         // where the overlay floats above the object's origin
  bool collectIcon = false;  // the Teleport and the Titanium Mine offer a collect icon
  std::string collectSprite;
  bool upgradePicture = false;  // the pub's timer shows what is upgraded ("UpgradeSlider/Picture")
};

// A "Canvas" child with "HealthBar" (a slider with its "Fill"), shown while damaged.
Obj UnitCanvas(double height);
// The building's "Canvas": the health bar plus the overlay widgets of `BuildingUI`.
Obj BuildingCanvas(const OverlayOptions& options);
// The `BuildingUI` component wired to BuildingCanvas's widgets.
Json BuildingUiComponent(const OverlayOptions& options, int rangeCount);

Json SendWarrObjTemplate();

}  // namespace content
