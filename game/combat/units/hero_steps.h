#pragma once
// The hero's states (as stored, also in replay records) and the planned steps of its queue.
#include "engine/math/vector.h"

namespace game::hero {

enum class STATES {
  SLEEPING = 0,       // idle; looks for a tower target and decides anew every frame
  FOLLOW_PATH = 1,    // walks the attack path waypoint by waypoint to WayPointToReach
  MOVE_TO_POINT = 2,  // walks straight to PosToMove
  LOOK_POSITION = 3,  // only a step's kind: the turn it asks for becomes LOOK_LEFT or LOOK_RIGHT
  LOOK_LEFT = 4,
  LOOK_RIGHT = 5,
  ATTACKING = 6,  // holds still while an ability plays
  SHOT_READY = 7,
  RELOADING = 8,
  NONE = 9,
};

// One step of the queue. FOLLOW_PATH: walk to path waypoint `waypoint`, then along the path to
// waypoint `index`. MOVE_TO_POINT: walk straight to `point`. LOOK_POSITION: turn to `point`.
// ATTACKING: hold (the point is the ability's target and not used).
struct PlannedStep {
  STATES kind = STATES::NONE;
  int waypoint = -1;  // an index into the hero's path; -1 for none
  int index = 0;
  engine::Vector3 point;

  static PlannedStep FollowPath(int waypoint, int toIndex) { return {STATES::FOLLOW_PATH, waypoint, toIndex, {}}; }
  static PlannedStep MoveToPoint(engine::Vector3 p) { return {STATES::MOVE_TO_POINT, -1, 0, p}; }
  static PlannedStep LookPosition(engine::Vector3 p) { return {STATES::LOOK_POSITION, -1, 0, p}; }
  bool operator==(const PlannedStep&) const = default;
};

}  // namespace game::hero
