/*
 * Moves an object along a path by turning game time into a share of the current leg. Run picks the
 * starting index and launches the waypoint routine, which sets the leg's two indices, start time
 * and duration. Update reads these each frame, places the object, and launches the routine again
 * once the share passes 1. Pausing and speed changes work by shifting the same clock, so Update
 * needs no special handling for them. Run counters let a routine that outlived its run notice this
 * and end.
 */
#include "game/combat/paths/waypoints_mover.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/combat/paths/path.h"

namespace game {

using engine::Vector3;

namespace {
constexpr float kDefaultSpeed = 0.139139f;
// Leg durations are divided by the speed, so zero, negative, infinite and NaN values are all
// refused.
bool UsableSpeed(float speed) { return std::isfinite(speed) && speed > 0; }
}  // namespace

void WaypointsMover::Fields(engine::FieldList<WaypointsMover>& f) {
  REDOUBT_FIELD(f, Path);
  REDOUBT_FIELD(f, StartWaypoint);
  REDOUBT_FIELD(f, IsDestroyWhenOneWayFinished);
  REDOUBT_FIELD(f, IsAlignToDirection);
  REDOUBT_FIELD(f, IsXFlipEnabled);
  REDOUBT_FIELD(f, IsYFlipEnabled);
  REDOUBT_FIELD(f, _speed);
}

void WaypointsMover::Awake() {
  const Vector3 scale = transform()->localScale();
  _startScale = {scale.x, scale.y};
  // A speed loaded from data reaches the field without passing through SetSpeed, so it is checked
  // here.
  if (!UsableSpeed(_speed)) {
    engine::LogException(engine::GameError("wu3EdhujSQ - Speed " + std::to_string(_speed) + " of the mover on " +
                                           transform()->path() + " is not above 0; it keeps the default speed."));
    _speed = kDefaultSpeed;
  }
}

void WaypointsMover::SetSpeed(float speed) {
  if (!UsableSpeed(speed)) {
    engine::LogException(engine::GameError("wu3EdhujSQ - Speed " + std::to_string(speed) + " of the mover on " +
                                           transform()->path() + " is not above 0; it keeps its speed."));
    return;
  }
  UpdateSpeed(_speed, speed);
  _speed = speed;
}

void WaypointsMover::UpdateSpeed(float oldSpeed, float newSpeed) {
  // The share covered so far stays; while paused it is the share at the pause.
  const float now = _isPaused ? _pauseTime : engine::Time::time();
  const float start = _pathPartStartTime;
  // Moves the start so that elapsed time shrinks or grows with the duration. Start 10, now 14,
  // duration 8, speed 1 to 2: the start becomes 12 and the duration 4, so the share is 2/4, the
  // same half as 4/8 before.
  _pathPartStartTime = start + (1 - oldSpeed / newSpeed) * (now - start);
  _pathPartAllTime = _pathPartAllTime * oldSpeed / newSpeed;
}

void WaypointsMover::Run() {
  if (!Path || !Path->IsUsable()) {
    engine::LogException(engine::GameError("xnxXSR5ewF - The mover on " + transform()->path() +
                                           " has no path of two or more waypoints to walk."));
    return;
  }
  // Set before the routine starts, because a delay at the first waypoint clears the flag again.
  _isRunning = true;
  _targetIndex = Path->GetIndex(StartWaypoint.get());
  UpdatePoint(Path->CapturePosition(*this, _targetIndex));
  // Must change before the routine starts, since the routine copies the number; routines still
  // waiting from an earlier Run then no longer match.
  ++runGeneration_;
  if (gameObject()->activeInHierarchy()) StartCoroutine(OnWaypointReached());
}

void WaypointsMover::Go(game::Path* path, int startIndex) {
  Path = path;
  // An index outside the path, such as 3 on a path of three waypoints, becomes a null start and
  // leaves the choice to GetIndex.
  StartWaypoint = path && startIndex >= 0 && startIndex < path->WaypointsCount()
                      ? path->Waypoints[size_t(startIndex)].get()
                      : nullptr;
  Run();
}

void WaypointsMover::Go(game::Path* path, engine::GameObject* startWaypoint) {
  Path = path;
  StartWaypoint = startWaypoint;
  Run();
}

engine::Routine WaypointsMover::OnWaypointReached() {
  const int generation = runGeneration_;
  // Checked again after each wait and after the handlers have run, as either gives other code time
  // to call Run or change the path.
  const auto current = [this, generation] { return generation == runGeneration_ && Path && Path->IsUsable(); };
  if (!current()) co_return;
  if (Path->HasDelay(_targetIndex)) {
    StopRunning();
    // Tells Update that this run already has a routine waiting, so that it does not launch a
    // second one for the same waypoint.
    waitingGeneration_ = generation;
    co_await engine::WaitForSeconds(Path->GetDelay(_targetIndex));
    if (!current()) co_return;
    waitingGeneration_ = 0;
    StartRunning();
  }
  // Shifts the indices first, because the leg's length and duration below are taken between the
  // new pair: starting at waypoint 0 going forward, the leg is 0 to 1.
  TakeNextWaypoint();
  if (!current()) co_return;  // a handler of OneWayFinished sent the mover elsewhere
  Path->StartNextPart(*this, _previousTargetIndex, _targetIndex, _isForwardDirection);
  _pathPartAllTime = Path->GetLength(*this, _previousTargetIndex, _targetIndex, _isForwardDirection) / _speed;
  _pathPartStartTime = engine::Time::time();
  // Past the end of an open path the index wrapped to 0: prepare the leg 0 -> 1 as well.
  if (!Path->IsClosed && _targetIndex == 0) co_await OnWaypointReached();
  if (!current()) co_return;
  if (_passedWaypointsCount == 1 && IsAlignToDirection) {
    if (std::optional<Vector3> p = Path->GetPoint(*this, 0.01f))
      Direction = (*p - transform()->position()).normalized();
    AlignToDirection();
  }
}

void WaypointsMover::TakeNextWaypoint() {
  const int count = Path->WaypointsCount();
  // A closed path starting at waypoint 0 has passed nothing yet, so that start is not taken for a
  // finished lap. An open path of four waypoints ends at index 3.
  const bool endReached = Path->IsClosed ? _targetIndex == 0 && _passedWaypointsCount > 0 : _targetIndex == count - 1;
  if (endReached) {
    // Stops before the handlers run: one that calls Go sets the running flag again, and stopping
    // afterwards would undo it.
    if (!Path->IsClosed) StopRunning();
    // Copied: a handler may add or remove handlers.
    std::vector<OneWayFinishedHandler> handlers;
    for (auto& [key, handler] : oneWayFinished_) handlers.push_back(handler);
    for (auto& handler : handlers) handler(*this);
    if (IsDestroyWhenOneWayFinished) engine::Destroy(gameObject());
  }
  MoveTargetIndexToNext();
}

void WaypointsMover::MoveTargetIndexToNext() {
  const int count = Path->WaypointsCount();
  _previousTargetIndex = _targetIndex;
  // Adding count keeps the left side of the remainder from going negative: with five waypoints,
  // backwards from 0 gives 4, and forwards from 4 gives 0.
  _targetIndex = _isForwardDirection ? (_targetIndex + 1) % count : (_targetIndex - 1 + count) % count;
  ++_passedWaypointsCount;
}

void WaypointsMover::Update() {
  if (!_isRunning || _isPaused || !Path || !Path->IsUsable()) return;
  const float elapsed = engine::Time::time() - _pathPartStartTime;
  // A leg without length (two waypoints on one spot) is passed at once, never divided by.
  const float share = _pathPartAllTime > 0 ? elapsed / _pathPartAllTime : 2;
  // The object is put exactly on the leg's end before the next leg is prepared. Time beyond the
  // end is not carried over, as the routine starts the new leg's clock at the current time.
  if (share > 1) {
    PlaceAtShare(1);
    // Started from outside while it waits at a delay, the mover stays at the waypoint: the waiting
    // routine takes the next leg.
    if (waitingGeneration_ != runGeneration_) StartCoroutine(OnWaypointReached());
  } else {
    PlaceAtShare(share);
  }
  if (IsAlignToDirection && Direction != Vector3::zero()) AlignToDirection();
  Vector3 scale = transform()->localScale();
  // A negative product means the object faces against its motion. With a start scale of 1, scale 1
  // and direction -0.6 give -0.6, so the scale becomes -1; the next frame gives +0.6 and leaves
  // it. A zero direction never flips.
  if (IsXFlipEnabled && scale.x * Direction.x * engine::Mathf::Sign(_startScale.x) < 0) scale.x = -scale.x;
  if (IsYFlipEnabled && scale.y * Direction.y * engine::Mathf::Sign(_startScale.y) < 0) scale.y = -scale.y;
  transform()->SetLocalScale(scale);
}

void WaypointsMover::PlaceAtShare(float share) {
  const std::optional<Vector3> p = Path->GetPoint(*this, share);
  if (!p) return;  // logged; this frame's step is lost
  // Taken before the object moves; afterwards the difference would no longer describe the step.
  Direction = (*p - transform()->position()).normalized();
  UpdatePoint(*p);
}

void WaypointsMover::AlignToDirection() {
  // A zero vector has no heading to look along, so the last rotation stays.
  if (Direction == Vector3::zero()) return;
  transform()->SetRotation(engine::Quaternion::LookRotation(Direction));
}

void WaypointsMover::UpdatePoint(Vector3 point) { transform()->SetPosition(point); }

void WaypointsMover::SetRotationAngle(float angle) {
  transform()->SetRotation(engine::Quaternion::AngleAxis(angle, Vector3::up()));
}

void WaypointsMover::Pause() {
  // A second Pause must not overwrite the time of the first, or Resume would shift the clock too
  // little.
  if (_isPaused) return;
  _pauseTime = engine::Time::time();
  _isPaused = true;
  OnPause();
}

void WaypointsMover::Resume() {
  if (!_isPaused) return;
  _isPaused = false;
  // Leaves the paused time out of the leg: started at 10, paused at 13 and resumed at 20, the
  // start becomes 17 and elapsed time is 3 again.
  _pathPartStartTime += engine::Time::time() - _pauseTime;
  OnResume();
}

int WaypointsMover::ClosestWaypointIndex() const {
  if (!Path) return -1;
  const Vector3 here = transform()->position();
  int best = -1;
  // Starting from infinity lets the first waypoint with a finite distance win. Empty entries are
  // skipped, and -1 remains when none qualifies.
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < Path->WaypointsCount(); ++i) {
    const auto& w = Path->Waypoints[size_t(i)];
    if (!w) continue;
    const float d = Vector3::Distance(here, w->transform()->position());
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

Vector3 WaypointsMover::GetClosestWayPoint() const {
  const int index = ClosestWaypointIndex();
  return index < 0 ? Vector3::zero() : Path->Waypoints[size_t(index)]->transform()->position();
}

void WaypointsMover::MoveFromClosestWayPoint() {
  const int index = ClosestWaypointIndex();
  if (index >= 0) Go(Path.get(), index);
}

bool WaypointsMover::IsAtLastWaypoint() const {
  return Path && !Path->IsClosed && _targetIndex == Path->WaypointsCount() - 1;
}

int WaypointsMover::AddOneWayFinished(OneWayFinishedHandler handler) {
  // Keys only rise and the map iterates in key order, which is what makes handlers run in the
  // order they were added. A removed key is not handed out again.
  oneWayFinished_[nextHandlerKey_] = std::move(handler);
  return nextHandlerKey_++;
}

void WaypointsMover::RemoveOneWayFinished(int key) { oneWayFinished_.erase(key); }

REDOUBT_COMPONENT(WaypointsMover)

}  // namespace game
