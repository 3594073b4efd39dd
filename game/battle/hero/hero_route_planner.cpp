/*
 * Turns a hero position and a target into an ordered list of steps. Plan finds the block of each
 * point and hands the pair to one of four planners, which first settle where the walk ends and
 * then which waypoints it joins and leaves the path at. Block boundaries are crossed through
 * ExitPointOnBlock, which finds two neighbouring waypoints on either side and lets
 * BlockIntersection place the point between them. SetBlocks and wp must be filled before Plan; the
 * planners only read them, and a failed search travels back up as an empty route.
 */
#include "game/battle/hero/hero_route_planner.h"

#include <cstdlib>

#include "engine/services/log.h"

namespace game {

using engine::Vector3;
using hero::PlannedStep;

namespace {

// A candidate has to be nearer than this to be taken; if none is, the answer stays kNowhere.
constexpr float kBestStart = 100000;

void LogNoCrossing() {
  engine::LogException(engine::GameError(
      "Hq4vRt8mZa - The hero's path does not cross the block's boundary on the searched side; the order is "
      "dropped."));
}

// The vertical plane of an edge from a to b (as the block edges are built).
WalkingAreas::Edge VerticalEdge(Vector3 a, Vector3 b) {
  // Crossing with the up vector makes the normal horizontal, and the distance is chosen so that
  // dot(normal, p) + distance is 0 on the plane. For a = (4, 0, 0) and b = (4, 0, 3) the normal is
  // (1, 0, 0) and the distance -4.
  const Vector3 normal = Vector3::Cross(a - b, Vector3::up()).normalized();
  return {normal, -Vector3::Dot(normal, a), {a, b}};
}

}  // namespace

void HeroRoutePlanner::SetBlocks(const std::vector<std::vector<Vector3>>& corners) {
  planes.MakeColliders(corners, EdgePlanes::Vertical);
}

int HeroRoutePlanner::BlockWithPosition(Vector3 point) const {
  for (int b = 0; b < int(planes.planes.size()); ++b)
    if (CheckInside(point, b)) return b;
  return -1;
}

// An empty path also gives 0, which is then no valid index, so callers rely on the waypoint check
// in Plan.
int HeroRoutePlanner::NearestWaypoint(Vector3 x) const {
  int best = 0;
  for (int k = 1; k < int(wp.size()); ++k)
    if (Vector3::Distance(wp[size_t(k)], x) < Vector3::Distance(wp[size_t(best)], x)) best = k;
  return best;
}

int HeroRoutePlanner::Neighbour(int i, Vector3 x) const {
  if (i == 0) return 1;
  // With waypoint i at x = 10, its predecessor at 0 and X at 7, the product is -3 * -10 = 30, so X
  // lies on the earlier leg. A product of 0 counts as the later leg.
  if (Vector3::Dot(x - wp[size_t(i)], wp[size_t(i - 1)] - wp[size_t(i)]) > 0) return i - 1;
  return i + 1 == int(wp.size()) ? i - 1 : i + 1;
}

Vector3 HeroRoutePlanner::ClosestPointBetweenPoints(Vector3 x, Vector3 a, Vector3 b) {
  Vector3 q = WalkingAreas::ClosestPointOnPlane(VerticalEdge(a, b), x);
  const float da = Vector3::Distance(a, q), db = Vector3::Distance(b, q);
  // Each end's height weighs by that end's own distance, as the path mixes them.
  if (da + db > 0) q.y = (a.y * da + b.y * db) / (da + db);
  const float length = Vector3::Distance(a, b);
  // Measured again because the new height has moved q. Beyond an end, the distance to the other
  // end is at least the leg's length, which is what the test below looks for.
  const float toA = Vector3::Distance(a, q), toB = Vector3::Distance(b, q);
  if (toA < length && toB < length) return q;
  return toA < toB ? a : b;
}

Vector3 HeroRoutePlanner::ClosestPointOnHelpPath(Vector3 x) const {
  if (wp.empty()) return x;
  Vector3 best = wp[0];
  // Negative means no leg has been measured yet, so the first usable leg wins whatever its
  // distance.
  float bestDistance = -1;
  for (size_t k = 0; k + 1 < wp.size(); ++k) {
    // A leg of no length has no plane: a doubled waypoint is still met by its neighbours' legs.
    if (wp[k] == wp[k + 1]) continue;
    const Vector3 candidate = ClosestPointBetweenPoints(x, wp[k], wp[k + 1]);
    const float d = Vector3::Distance(candidate, x);
    if (bestDistance < 0 || d < bestDistance) {
      best = candidate;
      bestDistance = d;
    }
  }
  return best;
}

Vector3 HeroRoutePlanner::ClosestPointOnBlock(Vector3 x) const {
  Vector3 answer = kNowhere;
  float bestDistance = kBestStart;
  for (const auto& edges : planes.planes) {
    if (edges.empty()) continue;
    Vector3 centre;
    for (const auto& edge : edges) centre = centre + edge.ends[0];
    centre = centre / float(edges.size());
    for (const auto& edge : edges) {
      const Vector3 a = edge.ends[0], b = edge.ends[1];
      const float length = Vector3::Distance(a, b);
      const Vector3 p = WalkingAreas::ClosestPointOnPlane(edge, x);
      // The planners look the answer up again with BlockWithPosition, whose test is strict, so a
      // point left on the edge itself could come back as no block.
      const Vector3 k = p + (centre - p).normalized();
      if (Vector3::Distance(a, k) < length && Vector3::Distance(b, k) < length) {
        const float d = Vector3::Distance(k, x);
        if (d < bestDistance) {
          answer = k;
          bestDistance = d;
        }
      } else {
        const Vector3 end = Vector3::Distance(a, k) < Vector3::Distance(b, k) ? a : b;
        // Corners compete by their own distance, and only the stored answer is moved inward.
        const float d = Vector3::Distance(end, x);
        if (d < bestDistance) {
          answer = end + (centre - end).normalized();
          bestDistance = d;
        }
      }
    }
  }
  return answer;
}

Vector3 HeroRoutePlanner::BlockIntersection(Vector3 p1, Vector3 p2) const {
  Vector3 answer = kNowhere;
  float bestDistance = kBestStart;
  const Vector3 direction = (p2 - p1).normalized();
  if (direction == Vector3::zero()) return answer;
  for (const auto& edges : planes.planes)
    for (const auto& edge : edges) {
      const float towards = Vector3::Dot(direction, edge.normal);
      if (towards == 0) continue;
      // Solves for the step along the direction that lands on the edge's plane. For the plane x =
      // 4 and direction (1, 0, 0), p1 at x = 0 gives t = 4 and a hit at 4; p1 at x = 6 gives t =
      // -2, which the absolute value turns into a hit at 8. Parallel edges were skipped above
      // because they would divide by zero.
      const float t = (-Vector3::Dot(p1, edge.normal) - edge.distance) / towards;
      if (t == 0) continue;
      const Vector3 hit = p1 + direction * std::abs(t);
      const Vector3 a = edge.ends[0], b = edge.ends[1];
      const float length = Vector3::Distance(a, b);
      Vector3 candidate = hit;
      if (!(Vector3::Distance(a, hit) < length && Vector3::Distance(b, hit) < length))
        candidate = Vector3::Distance(a, hit) < Vector3::Distance(b, hit) ? a : b;
      const float d = Vector3::Distance(candidate, p1);
      if (d < bestDistance) {
        answer = candidate;
        bestDistance = d;
      }
    }
  return answer;
}

std::optional<std::pair<Vector3, int>> HeroRoutePlanner::ExitPointOnBlock(Vector3 x, Vector3 s, int b,
                                                                          bool returnIn) const {
  const int n = int(wp.size());
  const int i = NearestWaypoint(x);
  auto in = [&](int k) { return BlockWithPosition(wp[size_t(k)]) == b; };
  int inside = -1, outside = -1;
  if (in(i)) {
    // Indices decide the direction, and a tie goes forward. If b holds waypoints 3 to 5, X is
    // nearest to 4 and S to 7, the walk stops at 6 with inside 5 and outside 6.
    const int step = i <= NearestWaypoint(s) ? 1 : -1;
    for (int k = i; k >= 0 && k < n; k += step)
      if (!in(k)) {
        inside = k - step;
        outside = k;
        break;
      }
  } else {
    // Waypoint i is known to be outside, so a hit has k > i and k - 1 is a valid index. The
    // backward loop runs only when this one finds nothing.
    for (int k = i; k < n && inside < 0; ++k)
      if (in(k)) {
        inside = k;
        outside = k - 1;
      }
    for (int k = i; k >= 0 && inside < 0; --k)
      if (in(k)) {
        inside = k;
        outside = k + 1;
      }
  }
  if (inside < 0 || outside < 0) {
    LogNoCrossing();
    return std::nullopt;
  }
  // Starts from the inside waypoint, so the nearest candidate is the one closest to it.
  const Vector3 crossing = BlockIntersection(wp[size_t(inside)], wp[size_t(outside)]);
  if (crossing == kNowhere) {
    LogNoCrossing();
    return std::nullopt;
  }
  return std::pair{crossing, returnIn ? inside : outside};
}

std::optional<HeroRoutePlanner::Route> HeroRoutePlanner::Plan(Vector3 hero, Vector3 target) {
  target.y = 0;
  // Neighbour needs a second waypoint: for index 0 it returns 1 unchecked.
  if (wp.size() < 2) {
    engine::LogException(
        engine::GameError("Lc7wNp2xQe - The hero's path has fewer than two waypoints; the order is dropped."));
    return std::nullopt;
  }
  currentBlock = BlockWithPosition(hero);
  const int targetBlock = BlockWithPosition(target);
  if (currentBlock == targetBlock && currentBlock != -1) return Route{PlannedStep::MoveToPoint(target)};
  if (currentBlock == -1 && targetBlock == -1) return MoveFromOutToOut(target, hero);
  if (currentBlock == -1) return MoveFromOutToIn(target, targetBlock, hero);
  if (targetBlock == -1) return MoveFromInToOut(target, currentBlock, hero);
  return MoveFromInToIn(target, currentBlock, hero);
}

std::optional<HeroRoutePlanner::Route> HeroRoutePlanner::MoveFromOutToIn(Vector3 target, int targetBlock,
                                                                         Vector3 hero) const {
  const auto entry = ExitPointOnBlock(target, hero, targetBlock);
  if (!entry) return std::nullopt;
  const auto [crossing, x] = *entry;
  const int h = NearestWaypoint(hero);
  const int g = Neighbour(h, hero);
  // The hero stands on the leg between h and g and joins the path at the end closer to x, which
  // spares walking back. With h = 3, g = 4 and x = 7 the start is 4.
  const int s = std::abs(g - x) < std::abs(h - x) ? g : h;
  Route route;
  if (s != x) route.push_back(PlannedStep::FollowPath(s, x));
  route.push_back(PlannedStep::MoveToPoint(crossing));
  route.push_back(PlannedStep::MoveToPoint(target));
  return route;
}

std::optional<HeroRoutePlanner::Route> HeroRoutePlanner::MoveFromInToOut(Vector3 target, int heroBlock,
                                                                         Vector3 hero) const {
  const Vector3 onPath = ClosestPointOnHelpPath(target);
  const Vector3 inBlock = ClosestPointOnBlock(target);
  if (Vector3::Distance(inBlock, target) < Vector3::Distance(onPath, target)) {
    const int d = BlockWithPosition(inBlock);
    if (d == heroBlock) return Route{PlannedStep::MoveToPoint(inBlock)};
    const auto exit = ExitPointOnBlock(hero, inBlock, heroBlock);
    // The two searches mirror each other: the exit looks from the hero toward the goal, the entry
    // from the goal toward the hero. Both give outside waypoints, and the path walk joins them.
    const auto entry = exit ? ExitPointOnBlock(inBlock, hero, d) : std::nullopt;
    if (!entry) return std::nullopt;
    return Route{PlannedStep::MoveToPoint(exit->first), PlannedStep::FollowPath(exit->second, entry->second),
                 PlannedStep::MoveToPoint(entry->first), PlannedStep::MoveToPoint(inBlock)};
  }
  if (BlockWithPosition(onPath) == heroBlock) return Route{PlannedStep::MoveToPoint(onPath)};
  // The exit is sought toward the block point nearest the target even though the walk ends on the
  // path.
  const auto exit = ExitPointOnBlock(hero, inBlock, heroBlock);
  if (!exit) return std::nullopt;
  const int i = exit->second;
  const int e = NearestWaypoint(onPath);
  const int f = Neighbour(e, onPath);
  // Stops the path walk at the nearer end of the goal's leg, so the last straight step does not
  // double back: e = 6, f = 5 and i = 3 give m = 5.
  const int m = std::abs(f - i) < std::abs(e - i) ? f : e;
  Route route{PlannedStep::MoveToPoint(exit->first)};
  if (m != i) route.push_back(PlannedStep::FollowPath(i, m));
  route.push_back(PlannedStep::MoveToPoint(onPath));
  return route;
}

std::optional<HeroRoutePlanner::Route> HeroRoutePlanner::MoveFromOutToOut(Vector3 target, Vector3 hero) const {
  const Vector3 onPath = ClosestPointOnHelpPath(target);
  const Vector3 inBlock = ClosestPointOnBlock(target);
  // Without blocks inBlock is kNowhere, so choosing the path relies on the target being nearer to
  // it than to that point.
  if (Vector3::Distance(inBlock, target) < Vector3::Distance(onPath, target))
    return MoveFromOutToIn(inBlock, BlockWithPosition(inBlock), hero);
  const int p = NearestWaypoint(hero), p2 = Neighbour(p, hero);
  const int q = NearestWaypoint(onPath), q2 = Neighbour(q, onPath);
  // Both points share a leg, in either order of its ends, so no waypoint lies between them.
  if ((p == q && p2 == q2) || (p2 == q && p == q2)) return Route{PlannedStep::MoveToPoint(onPath)};
  // The start is chosen first and the end is then measured from it. With p = 2, p2 = 3, q = 7 and
  // q2 = 6, s becomes 3 and e becomes 6.
  const int s = std::abs(p2 - q) < std::abs(p - q) ? p2 : p;
  const int e = std::abs(s - q2) < std::abs(s - q) ? q2 : q;
  return Route{PlannedStep::FollowPath(s, e), PlannedStep::MoveToPoint(onPath)};
}

std::optional<HeroRoutePlanner::Route> HeroRoutePlanner::MoveFromInToIn(Vector3 target, int heroBlock,
                                                                        Vector3 hero) const {
  const auto exit = ExitPointOnBlock(hero, target, heroBlock);
  const auto entry = exit ? ExitPointOnBlock(target, hero, BlockWithPosition(target)) : std::nullopt;
  if (!entry) return std::nullopt;
  return Route{PlannedStep::MoveToPoint(exit->first), PlannedStep::FollowPath(exit->second, entry->second),
               PlannedStep::MoveToPoint(entry->first), PlannedStep::MoveToPoint(target)};
}

}  // namespace game
