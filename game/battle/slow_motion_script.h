#pragma once
// A keyboard tool for developers in the battle scenes. Space pauses (time scale 0) and resumes
// (time scale 1, logged "Game Unpaused"). While paused, a key press typing exactly "0" .. "9" sets
// the time scale to 0.0 .. 0.9 and "+" to 0.001; every key press while paused (the pausing Space
// included) logs "Slow Motion: " and the time scale.
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class SlowMotionScript : public engine::Component {
 public:
  bool paused = false;

  static void Fields(engine::FieldList<SlowMotionScript>& f);

  void Update() override;
};

}  // namespace game
