#pragma once
// Makes a waypoint a random point in an ellipse around it: every time a mover aims at the waypoint
// it gets a fresh point, x within RadiusX and z within RadiusY of the waypoint, at its height.
// Rotation only turns the ellipse as it is drawn.
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class RandomWaypoint : public engine::Component {
 public:
  float RadiusX = 0;   // half-width along x
  float RadiusY = 0;   // half-width along z
  float Rotation = 0;  // degrees about the vertical axis, for drawing

  static void Fields(engine::FieldList<RandomWaypoint>& f);

  // x and z each scaled from an independent random point inside the unit sphere.
  engine::Vector3 RandomPoint() const;
  // 26 points around the ellipse (the last equals the first), turned by Rotation.
  std::vector<engine::Vector3> Ellipse() const;
};

}  // namespace game
