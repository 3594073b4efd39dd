#pragma once
// The colours a terrain is drawn in, on the terrain's own object: `low` for low flat ground,
// `high` for high ground and `steep` for slopes; the renderer blends them by height and slope. A
// terrain without a palette is drawn in grass, earth and rock. Drawing data only: heights and
// collisions never look at it.
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {

class TerrainPalette : public Component {
 public:
  // The colours of a terrain without a palette.
  static constexpr Color kGrass{0.36f, 0.55f, 0.24f};
  static constexpr Color kEarth{0.52f, 0.45f, 0.32f};
  static constexpr Color kRock{0.55f, 0.54f, 0.52f};

  Color low = kGrass;
  Color high = kEarth;
  Color steep = kRock;

  static void Fields(FieldList<TerrainPalette>& f);
};

}  // namespace engine
