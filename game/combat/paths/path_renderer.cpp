/*
 * Looks up whichever of its two references is unset, then hands the line renderer the path's
 * points as world coordinates; if either is still missing, it leaves the line untouched.
 */
#include "game/combat/paths/path_renderer.h"

#include "engine/object/type_registry.h"
#include "game/combat/paths/path.h"

namespace game {

void PathRenderer::Fields(engine::FieldList<PathRenderer>& f) {
  REDOUBT_FIELD(f, path);
  REDOUBT_FIELD(f, lineRenderer);
}

void PathRenderer::Start() {
  if (!path) path = GetComponent<Path>();
  if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
  if (!path || !lineRenderer) return;
  points = path->GetPoints();
  lineRenderer->sortingOrder = 10;
  lineRenderer->useWorldSpace = true;
  lineRenderer->SetPositions(points);
}

REDOUBT_COMPONENT(PathRenderer)

}  // namespace game
