/*
 * Finds its waypoint and line renderer if they are unset, then passes on the outline in world
 * space, as Ellipse already includes the waypoint's position; with either one missing, nothing is
 * drawn.
 */
#include "game/combat/paths/random_waypoint_renderer.h"

#include "engine/object/type_registry.h"
#include "game/combat/paths/random_waypoint.h"

namespace game {

void RandomWaypointRenderer::Fields(engine::FieldList<RandomWaypointRenderer>& f) {
  REDOUBT_FIELD(f, waypoint);
  REDOUBT_FIELD(f, lineRenderer);
}

void RandomWaypointRenderer::Start() {
  if (!waypoint) waypoint = GetComponent<RandomWaypoint>();
  if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
  if (!waypoint || !lineRenderer) return;
  lineRenderer->sortingOrder = 10;
  lineRenderer->useWorldSpace = true;
  lineRenderer->SetPositions(waypoint->Ellipse());
}

REDOUBT_COMPONENT(RandomWaypointRenderer)

}  // namespace game
