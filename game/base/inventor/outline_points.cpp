/*
 * Reads each object's position at the moment of the call, so a list that is kept does not follow
 * later moves.
 */
#include "game/base/inventor/outline_points.h"

#include "engine/object/game_object.h"

namespace game {

std::vector<engine::Vector3> OutlinePoints(const std::vector<engine::Ref<engine::GameObject>>& points, bool closed) {
  std::vector<engine::Vector3> out;
  for (const auto& point : points)
    if (point) out.push_back(point->transform()->position());
  if (closed && !out.empty()) out.push_back(out.front());
  return out;
}

}  // namespace game
