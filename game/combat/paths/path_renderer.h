#pragma once
// Draws its path once, when the scene starts, into the line renderer (sorting order 10).
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/render/line_renderer.h"

namespace game {

class Path;

class PathRenderer : public engine::Component {
 public:
  engine::Ref<Path> path;
  engine::Ref<engine::LineRenderer> lineRenderer;
  std::vector<engine::Vector3> points;  // as drawn

  static void Fields(engine::FieldList<PathRenderer>& f);
  void Start() override;
};

}  // namespace game
