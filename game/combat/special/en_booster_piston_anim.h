#pragma once
// The Energy Booster's piston: once every movePistonInterval seconds it strokes 1 below its
// parent's height and back, each way at moveSpeed (it snaps to the end of a way once 90 % of it is
// done; at the defaults a way takes 0.3 s). The frame a stroke starts nothing moves.
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace game {

class EnBoosterPistonAnim : public engine::Component {
 public:
  float moveSpeed = 3;             // units per second
  float movePistonInterval = 2;    // seconds
  engine::Vector3 upPos, downPos;  // worked out on every moving frame
  float timer = 0, timerOfMovement = 0;
  bool upDir = false;
  bool movingDown = false, movingUp = false;

  static void Fields(engine::FieldList<EnBoosterPistonAnim>& f);
  void Update() override;
};

}  // namespace game
