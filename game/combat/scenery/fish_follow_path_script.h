#pragma once
// A fish of the river: when it starts, its mover starts along the path the fish manager gave it.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class WaypointsMover;

class FishFollowPathScript : public engine::Component {
 public:
  engine::Ref<WaypointsMover> waypointsMover;

  static void Fields(engine::FieldList<FishFollowPathScript>& f);
  void Start() override;
};

}  // namespace game
