#pragma once
// Draws the arrows of every playing tutorial overlay (engine/platform/tutorial_manager.h) into a
// Dear ImGui draw list, over the UI: a thick shaft from the arrow's tail with its head on the
// target, outlined dark so it shows on light and dark ground alike.
struct ImDrawList;

namespace app::desktop {

void PaintTutorialArrows(ImDrawList* list, float pointsPerPixel);

}  // namespace app::desktop
