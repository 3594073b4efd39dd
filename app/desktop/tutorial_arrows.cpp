/*
 * Turns each arrow's tail and tip from screen pixels with y up into ImGui points with y down, then
 * paints a quad for the shaft, a triangle for the head and one closed outline around both.
 */
#include "app/desktop/tutorial_arrows.h"

#include <imgui.h>

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/render/screen.h"

namespace app::desktop {
namespace {

constexpr ImU32 kFill = IM_COL32(255, 200, 58, 255);
constexpr ImU32 kOutline = IM_COL32(40, 28, 8, 230);

void PaintArrow(ImDrawList* list, ImVec2 tail, ImVec2 tip, float scale) {
  const float dx = tip.x - tail.x, dy = tip.y - tail.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Also keeps the division below away from zero, where an arrow has no direction.
  if (length < 1) return;
  const ImVec2 along(dx / length, dy / length), across(-along.y, along.x);
  // At scale 1 the head is 44 long and 52 wide, and the shaft 16 wide.
  const float head = 44 * scale, halfHead = 26 * scale, halfShaft = 8 * scale;
  const ImVec2 neck(tip.x - along.x * head, tip.y - along.y * head);
  auto at = [](ImVec2 p, ImVec2 d, float s) { return ImVec2(p.x + d.x * s, p.y + d.y * s); };
  // The points run around the arrow from one side of the tail over the tip to the other. The shape
  // is concave at the neck, so it is filled as two convex pieces: 0, 1, 5, 6 and 2, 3, 4.
  const ImVec2 outline[7] = {
      at(tail, across, halfShaft), at(neck, across, halfShaft),  at(neck, across, halfHead),  tip,
      at(neck, across, -halfHead), at(neck, across, -halfShaft), at(tail, across, -halfShaft)};
  list->AddQuadFilled(outline[0], outline[1], outline[5], outline[6], kFill);
  list->AddTriangleFilled(outline[2], outline[3], outline[4], kFill);
  list->AddPolyline(outline, 7, kOutline, ImDrawFlags_Closed, 3 * scale);
}

}  // namespace

void PaintTutorialArrows(ImDrawList* list, float pointsPerPixel) {
  const float height = float(engine::Screen::height());
  // Arrow sizes follow the screen as the overlay's canvas does (its reference height is 1080).
  const float scale = pointsPerPixel * height / 1080;
  for (engine::TutorialManager* m : engine::GameObject::FindObjectsOfType<engine::TutorialManager>())
    for (const engine::TutorialManager::ArrowOnScreen& a : m->arrowsOnScreen())
      PaintArrow(list, ImVec2(a.tail.x * pointsPerPixel, (height - a.tail.y) * pointsPerPixel),
                 ImVec2(a.tip.x * pointsPerPixel, (height - a.tip.y) * pointsPerPixel), scale);
}

}  // namespace app::desktop
