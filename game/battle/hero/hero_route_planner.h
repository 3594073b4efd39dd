#pragma once
// The hero's routes in battle. The ground it walks is of two kinds: the blocks of the scenery (the
// outlines of its PolygonBlock, numbered from 0 in list order; -1 is no block), inside which it
// walks straight, and its attack path (the waypoints wp[0..n-1]), along which it walks everywhere
// else. A route is a list of planned steps in walking order: straight steps (MOVE_TO_POINT) to
// points in blocks and path walks (FOLLOW_PATH) between waypoints. A target outside every block
// becomes the nearest point of a block (one unit inside it) or of the path, whichever is nearer.
//
// The blocks are built once (SetBlocks, vertical edge planes, see WalkingAreas); the waypoints are
// handed over before each planning. Distances are three-dimensional.
//
// Notation: the nearest waypoint to X scans k = 0..n-1 and keeps the lower index on ties; the
// neighbour of waypoint i toward X is 1 for i = 0, else i - 1 when X lies on the side of i - 1
// (dot product > 0), else i + 1 (i - 1 again at the last waypoint): the other end of X's leg.
//
// Orders that cannot be planned give no route (std::nullopt) and are dropped: a search along the
// path for the waypoint where it leaves or enters a block that runs past either end of the path
// ("Hq4vRt8mZa"), a crossing that meets no edge, and a path of fewer than two waypoints
// ("Lc7wNp2xQe"); each is logged.
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "game/base/inventor/walking_areas.h"
#include "game/combat/units/hero_steps.h"

namespace game {

class HeroRoutePlanner {
 public:
  using Route = std::vector<hero::PlannedStep>;
  // What BlockIntersection and ClosestPointOnBlock give when no edge yields a point.
  static constexpr engine::Vector3 kNowhere{1000, 1000, 1000};

  WalkingAreas planes;
  std::vector<engine::Vector3> wp;  // the hero's path
  int currentBlock = -1;            // the hero's block at the last order

  // The blocks' edges from each block's corners, in block order.
  void SetBlocks(const std::vector<std::vector<engine::Vector3>>& corners);

  // The route for a walk from the hero's position to the target (taken at height 0), by the
  // blocks of both: the same block, one straight step; else the planner below for the pair.
  std::optional<Route> Plan(engine::Vector3 hero, engine::Vector3 target);

  // The first block holding the point (the strict even-odd test), else -1.
  int BlockWithPosition(engine::Vector3 point) const;
  bool CheckInside(engine::Vector3 point, int block) const { return planes.CheckInside(point, block); }
  // The nearest point of leg A-B: the point of the leg's vertical plane nearest to X with the ends'
  // heights mixed in, or the end nearer to it (B on a tie) when it lies beyond the leg.
  static engine::Vector3 ClosestPointBetweenPoints(engine::Vector3 x, engine::Vector3 a, engine::Vector3 b);
  // The nearest such point over all legs of the path (the earlier leg on ties; legs of no length
  // are skipped); X itself for an empty path, wp[0] for a single waypoint.
  engine::Vector3 ClosestPointOnHelpPath(engine::Vector3 x) const;
  // The point one unit inside a block nearest to X, over every edge of every block; kNowhere
  // without blocks.
  engine::Vector3 ClosestPointOnBlock(engine::Vector3 x) const;
  // The edge point nearest to P1 on the line through P1 toward P2 (crossings behind P1 mirrored
  // ahead of it, an end of the edge when the line misses it), over all blocks; kNowhere when no
  // edge meets the line.
  engine::Vector3 BlockIntersection(engine::Vector3 p1, engine::Vector3 p2) const;
  // Where the path crosses block b's boundary next to X's waypoint: when that waypoint lies in b,
  // where the path leaves b toward S's waypoint; otherwise where it enters b, looking ahead first
  // and then back. Gives the crossing and the index of the waypoint just outside b there (just
  // inside with returnIn). Nothing when the search runs off the path or the crossing meets no edge.
  std::optional<std::pair<engine::Vector3, int>> ExitPointOnBlock(engine::Vector3 x, engine::Vector3 s, int b,
                                                                  bool returnIn = false) const;

  // The four planners (hero position, target).
  std::optional<Route> MoveFromOutToIn(engine::Vector3 target, int targetBlock, engine::Vector3 hero) const;
  std::optional<Route> MoveFromInToOut(engine::Vector3 target, int heroBlock, engine::Vector3 hero) const;
  std::optional<Route> MoveFromOutToOut(engine::Vector3 target, engine::Vector3 hero) const;
  std::optional<Route> MoveFromInToIn(engine::Vector3 target, int heroBlock, engine::Vector3 hero) const;

  int NearestWaypoint(engine::Vector3 x) const;
  int Neighbour(int i, engine::Vector3 x) const;
};

}  // namespace game
