#pragma once
// Carries its object along a Path, leg by leg, at a constant speed in units per second of game time.
//
// - Run starts from StartWaypoint (Go sets the path and the start first): the object is put on the
//   start's captured point and the waypoint routine prepares the first leg. Run keeps the pause
//   state and the count of passed waypoints.
// - The waypoint routine runs at the start and whenever a leg ends: it waits Delay seconds at a
//   DelayWaypoint (not running meanwhile), raises OneWayFinished at the end of an open path (which
//   then stops; the object is removed when IsDestroyWhenOneWayFinished) and after each lap of a
//   closed one, and starts the next leg. After the end of an open path it prepares the leg from
//   waypoint 0 to 1 but stays stopped.
// - Every frame while running and not paused the object goes to the share of the leg its clock
//   says; a leg of no length is passed at once. IsAlignToDirection turns it to face its motion;
//   the flips mirror x or y scale (z keeps its scale) to match the direction.
// - StartRunning and StopRunning only set the running flag: a mover started again without Go jumps
//   to where its leg's clock says. Pause and Resume shift the leg's clock; a speed change keeps the
//   share of the leg covered (measured at the pause while paused) and walks the rest at the new
//   speed. Speeds must be above 0: another value is refused (logged), from data or from code.
#include <functional>
#include <map>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/routine.h"

namespace engine {
class GameObject;
}

namespace game {

class Path;

class WaypointsMover : public engine::Component {
 public:
  using OneWayFinishedHandler = std::function<void(WaypointsMover& sender)>;

  int _previousTargetIndex = 0;  // the waypoint the current leg starts from
  int _targetIndex = 0;          // the waypoint it leads to
  bool _isRunning = false;
  bool _isForwardDirection = true;
  engine::Vector2 _startScale;  // x and y scale when the mover woke
  int _passedWaypointsCount = 0;
  float _pathPartStartTime = 0;  // game time at which the leg started, moved by pauses and speed changes
  float _pathPartAllTime = 0;    // the leg's duration in seconds
  bool _isPaused = false;
  float _pauseTime = 0;
  engine::Ref<game::Path> Path;
  engine::Ref<engine::GameObject> StartWaypoint;
  bool IsDestroyWhenOneWayFinished = false;
  bool IsAlignToDirection = false;
  bool IsXFlipEnabled = false, IsYFlipEnabled = false;
  float _speed = 0.139139f;
  engine::Vector3 Direction;  // unit vector of the last step

  static void Fields(engine::FieldList<WaypointsMover>& f);

  float Speed() const { return _speed; }
  void SetSpeed(float speed);

  void Run();
  void Go(game::Path* path, int startIndex);
  void Go(game::Path* path) { Go(path, 0); }
  // A waypoint that is not on the path starts at the first one.
  void Go(game::Path* path, engine::GameObject* startWaypoint);
  virtual void StartRunning() { _isRunning = true; }
  virtual void StopRunning() { _isRunning = false; }
  void Pause();
  void Resume();
  bool IsPaused() const { return _isPaused; }
  // The position of the waypoint nearest to the object (the first of equal ones); zero without one.
  engine::Vector3 GetClosestWayPoint() const;
  // Goes on from the nearest waypoint (Go with its index).
  void MoveFromClosestWayPoint();
  bool IsAtFirstWaypoint() const { return _targetIndex == 0; }
  bool IsAtLastWaypoint() const;

  // Handlers run in the order they were added, with the mover as sender.
  int AddOneWayFinished(OneWayFinishedHandler handler);
  void RemoveOneWayFinished(int key);

  void Awake() override;
  void Update() override;

 protected:
  // Resets the rotation, then turns about the vertical axis by the angle in degrees.
  virtual void SetRotationAngle(float angle);
  // Places the object at the point.
  virtual void UpdatePoint(engine::Vector3 point);
  virtual void OnPause() {}
  virtual void OnResume() {}

 private:
  engine::Routine OnWaypointReached();
  void TakeNextWaypoint();
  void MoveTargetIndexToNext();
  void UpdateSpeed(float oldSpeed, float newSpeed);
  // Goes to the share of the current leg, keeping the direction of the step.
  void PlaceAtShare(float share);
  void AlignToDirection();
  int ClosestWaypointIndex() const;

  std::map<int, OneWayFinishedHandler> oneWayFinished_;
  int nextHandlerKey_ = 1;
  // Each Run starts a new generation; a waypoint routine of an earlier one ends when it resumes.
  int runGeneration_ = 0;
  int waitingGeneration_ = 0;  // the generation whose routine waits at a delay waypoint, or 0
};

}  // namespace game
