#pragma once
// Whether a building may stand where it is now. Every building object carries one; the tower pool
// keeps one more on its placement probe, which the placement search moves from cell to cell. The
// building's kind comes from its Tower; an object without one (the probe) is an ordinary building.
//
// CheckGround(moveEnded):
// - Any building but a Mine: nine rays, 1 unit straight down, from 0.5 above the building on a
//   3 × 3 grid with spacing 1, against all colliders; the spot suits when every ray first meets a
//   collider tagged "Grid". laser and laserBool hold the last check's points and verdicts.
// - A Mine (TOWER8) must lie within 1 of a segment of an enemy path (pathPoints, first waypoints
//   excluded from the nearest-waypoint search), with the height difference to the nearest waypoint
//   taken out, and no more than 1 beyond the segment's far end. Dropped there (moveEnded), it takes
//   the path's height at that point, interpolated between the two waypoints by distance, plus
//   0.01. While dragged, a Mine that moved less than 0.2 since the last check gets that answer
//   again without a new search. A Mine with no paths never suits.
// OnObject: true when another building ("Defense" or "Teleport", not a Mine) stands less than 3.5
// away along both x and z, among the colliders overlapping a box of half size 2.55 around it. A
// Mine never stands too close and is never too close to anything.
#include <array>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/physics/raycast_hit.h"

namespace game {

class RayToGround : public engine::Component {
 public:
  engine::RaycastHit objectHit;
  engine::Vector3 lastPos;
  bool lastAnswer = false;
  std::array<engine::Vector3, 9> laser{};
  std::array<bool, 9> laserBool{};
  // A Mine's enemy paths, each a list of waypoint positions, given with the Mine's own
  // (MineScript.pathPoints) by the home scene once its scenery's paths are known.
  std::vector<std::vector<engine::Vector3>> pathPoints;

  static void Fields(engine::FieldList<RayToGround>& f);

  bool CheckGround(bool moveEnded);
  bool OnObject() const;

 private:
  bool IsMine() const;
  bool CheckGroundForBuilding();
  bool CheckPathForMine(bool moveEnded);
};

}  // namespace game
