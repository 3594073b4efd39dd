#pragma once
// One walkway between two blocks of a base: its points in order from the block named first in its
// name to the block named second (see PolygonBlock). Color, isClosed and indexers are for drawing
// the walkway while the scenery is authored; the game reads only the points' positions.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class GameObject;
}

namespace game {

class HelpPath : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> helpPoints;
  engine::Color Color = engine::Color::white();
  bool isClosed = false;
  std::vector<int> indexers;

  static void Fields(engine::FieldList<HelpPath>& f);

  // The points' positions in order (missing points left out), and the first once more at the end
  // when isClosed is set and there is one.
  std::vector<engine::Vector3> GetPoints() const;
};

}  // namespace game
