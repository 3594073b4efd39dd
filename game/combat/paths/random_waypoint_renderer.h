#pragma once
// Draws its random waypoint's ellipse once, when the scene starts, into the line renderer
// (sorting order 10).
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/render/line_renderer.h"

namespace game {

class RandomWaypoint;

class RandomWaypointRenderer : public engine::Component {
 public:
  engine::Ref<RandomWaypoint> waypoint;
  engine::Ref<engine::LineRenderer> lineRenderer;

  static void Fields(engine::FieldList<RandomWaypointRenderer>& f);
  void Start() override;
};

}  // namespace game
