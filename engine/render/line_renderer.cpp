/*
 * Keeps a strip's points exactly as given and converts them only in WorldPositions.
 * SetPositionCount or SetPositions must make room first, because the indexed calls never grow the
 * list.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"

namespace engine {

void LineRenderer::Fields(FieldList<LineRenderer>& f) {
  f("positions", &LineRenderer::positions_);
  REDOUBT_FIELD(f, startWidth);
  REDOUBT_FIELD(f, endWidth);
  REDOUBT_FIELD(f, startColor);
  REDOUBT_FIELD(f, endColor);
  REDOUBT_FIELD(f, useWorldSpace);
  REDOUBT_FIELD(f, loop);
}

REDOUBT_COMPONENT_DERIVED(LineRenderer, Renderer)

void LineRenderer::SetPositionCount(int count) { positions_.resize(size_t(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    LogError("LineRenderer on \"" + name() + "\": position index " + std::to_string(index) + " is out of range 0.." +
             std::to_string(positionCount() - 1));
    return;
  }
  positions_[size_t(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  // An index outside the list reads as the origin and, unlike in SetPosition, nothing is logged.
  return index >= 0 && index < positionCount() ? positions_[size_t(index)] : Vector3::zero();
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  // Local points are transformed into a new list, so the stored ones stay local; without a
  // transform they are returned unchanged.
  if (useWorldSpace || !transform()) return positions_;
  std::vector<Vector3> out;
  out.reserve(positions_.size());
  for (Vector3 p : positions_) out.push_back(transform()->TransformPoint(p));
  return out;
}

}  // namespace engine
