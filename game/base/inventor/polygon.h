#pragma once
// The outline of one walkable block of a base: its corner objects in order around the block. The
// Inventor and the heroes read only the corners' positions and always close the outline from the
// last corner back to the first; Color and isClosed are for drawing the outline while the scenery
// is authored.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class GameObject;
}

namespace game {

class Polygon : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> polygonPoints;
  engine::Color Color = engine::Color::white();
  bool isClosed = true;

  static void Fields(engine::FieldList<Polygon>& f);

  // The corners' positions in order (missing corners left out), and the first once more at the end
  // when isClosed is set and there is one.
  std::vector<engine::Vector3> GetPoints() const;
};

}  // namespace game
