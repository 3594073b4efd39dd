#pragma once
// The player's experience points. What stands so far is their "ExpManager" save section, kept as
// it was read (see KeptSection), and the points it holds. The recount from the buildings and the
// other progress, and the notices of crossed thresholds, come with the experience points
// themselves.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/core/kept_section.h"

namespace game {

class ExpPointsManager : public engine::Component {
 public:
  int expPoints = 0;

  // The section as read; null before one was read.
  engine::Json Serialize() const;
  // The recount that ends the home scene's load. Until the recount is built, the points are those
  // of the record's section, which is kept as it is.
  void CalculateExpPoints(const engine::Json& savedSection);

 private:
  KeptSection section_;
};

}  // namespace game
