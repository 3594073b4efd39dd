#pragma once
// A route of waypoints (scene objects, in the order of Waypoints) walked by path movers: attack
// paths, the castle path, river paths. Legs run from one waypoint to the next, straight or as cubic
// Bezier curves; a closed path leads from the last waypoint back to the first.
//
// Per mover the path keeps the point it uses for each waypoint (captured: a waypoint with a
// RandomWaypoint gives a fresh random point each time it is captured) and the mover's current leg
// as a polyline, built once when the leg starts: 2 points for a straight leg, LinesCount + 1 for a
// curved one. Entries of removed movers go whenever any mover on the path starts a new leg.
//
// Curved handles: BezierPoints holds each waypoint's first handle in the waypoint's own local
// space; the second handle is its mirror through the waypoint. Walking forward a leg a -> b uses
// a's first and b's second handle, walking backward the other two.
//
// A path needs at least two waypoints, all present, and on a curved path one handle per waypoint.
// When the path wakes, one or more waypoints that are missing, or a single waypoint, is logged
// and the path refuses movers (an empty list is a holder that code fills, as the Inventor's path
// is, and is not reported); a missing handle is logged and counts as the waypoint itself.
#include <map>
#include <optional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"

namespace engine {
class GameObject;
}

namespace game {

class WaypointsMover;

class Path : public engine::Component {
 public:
  std::vector<engine::Vector3> BezierPoints;
  std::vector<engine::Ref<engine::GameObject>> Waypoints;
  bool IsCurved = false;
  int LinesCount = 25;  // segments per curved leg
  bool IsClosed = false;

  static void Fields(engine::FieldList<Path>& f);

  // At least two waypoints, all present, now.
  bool IsUsable() const;

  int WaypointsCount() const { return int(Waypoints.size()); }
  // The waypoint's place in Waypoints; 0 when it is not on the path.
  int GetIndex(const engine::GameObject* waypoint) const;
  // Whether the waypoint carries a DelayWaypoint, and its Delay (0 without one).
  bool HasDelay(int index) const;
  float GetDelay(int index) const;

  // The waypoint's handles in world space. With a mover, moved by the difference between the
  // mover's captured point of the waypoint and the waypoint itself.
  engine::Vector3 GetHandle1(int index) const;
  engine::Vector3 GetHandle2(int index) const;
  engine::Vector3 GetHandle1(const WaypointsMover& mover, int index) const;
  engine::Vector3 GetHandle2(const WaypointsMover& mover, int index) const;
  // Stores a world point as the waypoint's first handle (editing tools).
  void SetHandle1(int index, engine::Vector3 worldPoint);

  // The waypoint's position, or a new random point for a RandomWaypoint; stored for the mover.
  engine::Vector3 CapturePosition(const WaypointsMover& mover, int index);
  // Captures `to` anew and makes the leg from `from` (as captured before) the mover's current leg.
  void StartNextPart(const WaypointsMover& mover, int from, int to, bool forward);
  // The length of that leg from the mover's captured points.
  float GetLength(const WaypointsMover& mover, int from, int to, bool forward) const;
  // The point at share t of the mover's current leg. A curved leg is walked at constant speed along
  // its polyline, 0.001 of the leg behind t; when the polyline cannot supply the distance the error
  // "Get point error for time: <t>, remainedLength: <rest>" is logged and there is no point.
  std::optional<engine::Vector3> GetPoint(const WaypointsMover& mover, float t) const;
  // The whole path for drawing; empty when a waypoint is missing.
  std::vector<engine::Vector3> GetPoints() const;

  void Awake() override;

 private:
  std::vector<engine::Vector3> Leg(const WaypointsMover& mover, int from, int to, bool forward) const;
  engine::Vector3 CapturedOrPosition(const WaypointsMover& mover, int index) const;
  engine::Vector3 WaypointPosition(int index) const;
  void ClearDestroyedMovers();

  // By the mover's instance id.
  std::map<int, std::vector<engine::Vector3>> _moversParts;
  std::map<int, std::map<int, engine::Vector3>> _capturedPositions;
};

}  // namespace game
