/*
 * Keeps, for each mover, the points captured for the waypoints and the polyline of its current
 * leg, and works out where on that leg a given share lies. StartNextPart has to run before
 * GetPoint, which reads the stored polyline and has no point to give without one. GetLength
 * instead builds the leg afresh from the captured points, so its answer changes once a waypoint is
 * captured again.
 */
#include "game/combat/paths/path.h"

#include <string>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "game/combat/paths/bezier_approximation.h"
#include "game/combat/paths/delay_waypoint.h"
#include "game/combat/paths/random_waypoint.h"
#include "game/combat/paths/waypoints_mover.h"

namespace game {

using engine::Vector3;

void Path::Fields(engine::FieldList<Path>& f) {
  REDOUBT_FIELD(f, BezierPoints);
  REDOUBT_FIELD(f, Waypoints);
  REDOUBT_FIELD(f, IsCurved);
  REDOUBT_FIELD(f, LinesCount);
  REDOUBT_FIELD(f, IsClosed);
}

void Path::Awake() {
  int missing = 0;
  for (const auto& w : Waypoints)
    if (!w) ++missing;
  // This only reports. Callers have to ask IsUsable, which looks at the list anew, so a path
  // filled by code after waking can still become usable.
  if (missing > 0 || Waypoints.size() == 1)
    engine::LogException(engine::GameError(
        "S36kMaJC8P - Path " + transform()->path() + " has " + std::to_string(Waypoints.size() - missing) + " of " +
        std::to_string(Waypoints.size()) + " waypoints; it needs two or more and takes no movers."));
  if (IsCurved && BezierPoints.size() < Waypoints.size())
    engine::LogException(engine::GameError(
        "YeB3AemxQO - Curved path " + transform()->path() + " has " + std::to_string(BezierPoints.size()) +
        " handles for " + std::to_string(Waypoints.size()) + " waypoints; the missing ones lie on their waypoints."));
}

bool Path::IsUsable() const {
  if (Waypoints.size() < 2) return false;
  for (const auto& w : Waypoints)
    if (!w) return false;
  return true;
}

int Path::GetIndex(const engine::GameObject* waypoint) const {
  for (size_t i = 0; i < Waypoints.size(); ++i)
    if (waypoint && Waypoints[i] == waypoint) return int(i);
  // 0 is also the first waypoint's index, so the result cannot tell whether a waypoint is on the
  // path.
  return 0;
}

namespace {

// A bad index, a missing waypoint and an absent component all give null, so both callers need one
// check. A waypoint with a Delay of 0 still counts as having a delay.
const DelayWaypoint* DelayOf(const std::vector<engine::Ref<engine::GameObject>>& waypoints, int index) {
  if (index < 0 || size_t(index) >= waypoints.size() || !waypoints[size_t(index)]) return nullptr;
  return waypoints[size_t(index)]->GetComponent<DelayWaypoint>();
}

}  // namespace

bool Path::HasDelay(int index) const { return DelayOf(Waypoints, index) != nullptr; }

float Path::GetDelay(int index) const {
  const DelayWaypoint* delay = DelayOf(Waypoints, index);
  return delay ? delay->Delay : 0;
}

Vector3 Path::WaypointPosition(int index) const {
  // The world origin stands in for a waypoint that cannot be read; no error is raised.
  if (index < 0 || size_t(index) >= Waypoints.size() || !Waypoints[size_t(index)]) return Vector3::zero();
  return Waypoints[size_t(index)]->transform()->position();
}

Vector3 Path::GetHandle1(int index) const {
  if (index < 0 || size_t(index) >= Waypoints.size() || !Waypoints[size_t(index)]) return Vector3::zero();
  // Local zero maps to the waypoint's own position, which is how a missing handle ends up on its
  // waypoint.
  const Vector3 local = size_t(index) < BezierPoints.size() ? BezierPoints[size_t(index)] : Vector3::zero();
  return Waypoints[size_t(index)]->transform()->TransformPoint(local);
}

// With the waypoint at x = 10 and its first handle at 13, the second lies at 20 - 13 = 7. Having
// both on one line through the waypoint keeps the curve free of a kink there.
Vector3 Path::GetHandle2(int index) const { return WaypointPosition(index) * 2 - GetHandle1(index); }

Vector3 Path::GetHandle1(const WaypointsMover& mover, int index) const {
  // Moving the handle with the captured point keeps the bend the same around it: waypoint 10,
  // captured 12 and handle 13 give 15. Without a captured point the shift is zero.
  return GetHandle1(index) + (CapturedOrPosition(mover, index) - WaypointPosition(index));
}

Vector3 Path::GetHandle2(const WaypointsMover& mover, int index) const {
  return GetHandle2(index) + (CapturedOrPosition(mover, index) - WaypointPosition(index));
}

void Path::SetHandle1(int index, Vector3 worldPoint) {
  if (index < 0 || size_t(index) >= Waypoints.size() || !Waypoints[size_t(index)]) return;
  // Grown first so that the index below is valid even when the scene lists fewer handles than
  // waypoints.
  if (BezierPoints.size() < Waypoints.size()) BezierPoints.resize(Waypoints.size());
  BezierPoints[size_t(index)] = Waypoints[size_t(index)]->transform()->InverseTransformPoint(worldPoint);
}

Vector3 Path::CapturePosition(const WaypointsMover& mover, int index) {
  Vector3 point = WaypointPosition(index);
  if (index >= 0 && size_t(index) < Waypoints.size() && Waypoints[size_t(index)])
    if (auto* random = Waypoints[size_t(index)]->GetComponent<RandomWaypoint>()) point = random->RandomPoint();
  // Replaces the mover's earlier point for this waypoint. A leg already stored in _moversParts
  // keeps its old polyline.
  _capturedPositions[mover.GetInstanceID()][index] = point;
  return point;
}

Vector3 Path::CapturedOrPosition(const WaypointsMover& mover, int index) const {
  // Uses find rather than operator[], so asking about a mover that has captured nothing adds no
  // entry.
  auto m = _capturedPositions.find(mover.GetInstanceID());
  if (m != _capturedPositions.end()) {
    auto p = m->second.find(index);
    if (p != m->second.end()) return p->second;
  }
  return WaypointPosition(index);
}

std::vector<Vector3> Path::Leg(const WaypointsMover& mover, int from, int to, bool forward) const {
  const Vector3 a = CapturedOrPosition(mover, from), b = CapturedOrPosition(mover, to);
  if (!IsCurved) return {a, b};
  // Swapping the handles with the direction makes the way back follow the same curve: a to b uses
  // a's first and b's second handle, and b to a uses the same two in reverse.
  if (forward) return BezierApproximation::GetLines(LinesCount, a, GetHandle1(mover, from), b, GetHandle2(mover, to));
  return BezierApproximation::GetLines(LinesCount, a, GetHandle2(mover, from), b, GetHandle1(mover, to));
}

void Path::StartNextPart(const WaypointsMover& mover, int from, int to, bool forward) {
  // Must come before Leg, which would otherwise end at the old point. `from` is not captured
  // again, so the new leg starts exactly where the last one ended, even at a random waypoint.
  CapturePosition(mover, to);
  _moversParts[mover.GetInstanceID()] = Leg(mover, from, to, forward);
  ClearDestroyedMovers();
}

float Path::GetLength(const WaypointsMover& mover, int from, int to, bool forward) const {
  return BezierApproximation::GetLength(Leg(mover, from, to, forward));
}

std::optional<Vector3> Path::GetPoint(const WaypointsMover& mover, float t) const {
  auto it = _moversParts.find(mover.GetInstanceID());
  if (it == _moversParts.end() || it->second.empty()) return std::nullopt;
  const std::vector<Vector3>& leg = it->second;
  // A straight leg is not limited to its ends: t above 1 gives a point beyond the last one.
  if (!IsCurved || leg.size() < 2) {
    const Vector3 start = leg.front(), end = leg.back();
    return start + (end - start).normalized() * (t * Vector3::Distance(start, end));
  }
  // The small setback keeps t = 1 inside the last segment despite rounding. With segments of 4 and
  // 6 and t = 0.5, d is 4.99; the first segment takes 4, and the point lies 0.99 into the second.
  float d = (t - 0.001f) * BezierApproximation::GetLength(leg);
  for (size_t i = 1; i < leg.size(); ++i) {
    const float segment = Vector3::Distance(leg[i - 1], leg[i]);
    if (d > segment) {
      d -= segment;
      continue;
    }
    return leg[i - 1] + (leg[i] - leg[i - 1]).normalized() * d;
  }
  // Reached when d is longer than the whole polyline, that is, for t above about 1.001.
  engine::LogError("Get point error for time:" + std::to_string(t) + ", remainedLength: " + std::to_string(d));
  return std::nullopt;
}

// Uses the waypoints' own positions, not the points captured for movers, so random waypoints
// appear at their centre object.
std::vector<Vector3> Path::GetPoints() const {
  std::vector<Vector3> points;
  if (!IsUsable()) return points;
  const int count = WaypointsCount();
  if (!IsCurved) {
    for (int i = 0; i < count; ++i) points.push_back(WaypointPosition(i));
    if (IsClosed) points.push_back(WaypointPosition(0));
    return points;
  }
  // Three waypoints make two legs when open and three when closed, where the modulo below leads
  // the last leg back to waypoint 0.
  const int legs = IsClosed ? count : count - 1;
  for (int i = 0; i < legs; ++i) {
    const int next = (i + 1) % count;
    std::vector<Vector3> leg = BezierApproximation::GetLines(LinesCount, WaypointPosition(i), GetHandle1(i),
                                                             WaypointPosition(next), GetHandle2(next));
    if (!points.empty()) points.pop_back();  // the joint once, not twice
    points.insert(points.end(), leg.begin(), leg.end());
  }
  return points;
}

void Path::ClearDestroyedMovers() {
  // Erasing invalidates the iterator, so the loop continues from the one erase returns and has no
  // step of its own.
  for (auto it = _moversParts.begin(); it != _moversParts.end();)
    it = engine::Object::FindByInstanceID(it->first) ? std::next(it) : _moversParts.erase(it);
  for (auto it = _capturedPositions.begin(); it != _capturedPositions.end();)
    it = engine::Object::FindByInstanceID(it->first) ? std::next(it) : _capturedPositions.erase(it);
}

REDOUBT_COMPONENT(Path)

}  // namespace game
