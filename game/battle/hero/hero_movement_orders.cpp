// The hero's orders: ground points (taps, far targets, the joystick) and the queue.
#include <optional>

#include "engine/object/game_object.h"
#include "engine/platform/joystick.h"
#include "engine/scene/scene_loader.h"
#include "game/battle/hero/hero_movement.h"
#include "game/combat/paths/path.h"
#include "game/combat/paths/waypoints_mover.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_attack.h"
#include "game/core/replay/battle_recording_links.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kMarkerSeconds = 2;
constexpr float kAimAhead = 10;
// Walking counts as well as turning, because the aim is a world point 10 units from the hero: 6
// units straight on shift it by 6. For a hero standing still, a shift of 5 is a turn of about 29
// degrees.
constexpr float kAimMoved = 5;
constexpr float kBendDegrees = 10;

}  // namespace

// The marker and its log entry come before the test that may refuse the order, so a tap can leave
// a mark although the hero takes no new route. The far attacks also pass joystickOrder as true and
// so place no marker.
void HeroMovement::InputHandler(Vector3 point, bool joystickOrder) {
  if (!joystickOrder) {
    if (markerInstance) engine::Destroy(markerInstance.get());
    markerInstance = nullptr;
    if (waypointMarkerTemplate)
      if (engine::GameObject* marker =
              engine::SceneLoader::Instantiate(waypointMarkerTemplate.name, point, engine::Quaternion::identity())) {
        markerInstance = marker;
        engine::Destroy(marker, kMarkerSeconds);
      }
    if (BattleRecording* log = Recorder()) log->newHeroWayPointMarker(point);
  }
  if (!selected || state_ == STATES::ATTACKING || AbilityPending()) return;
  ClearNextStates();
  route.wp = PathPositions();
  // The steps go in from last to first, each at index 0, so a route A, B, C is queued as A, B, C.
  // Without a route the queue stays empty and NextState still runs.
  if (std::optional<HeroRoutePlanner::Route> steps = route.Plan(transform()->position(), {point.x, 0, point.z}))
    for (auto step = steps->rbegin(); step != steps->rend(); ++step) InsertNextState(0, *step);
  NextState();
}

void HeroMovement::FarTowerAttack(Tower* tower) {
  if (!tower) return;
  InputHandler(tower->transform()->position(), true);
  // Set after InputHandler, whose ClearNextStates would wipe it.
  farTowerToAttack = tower;
}

void HeroMovement::FarAttack1(Tower* tower) {
  if (!tower) return;
  InputHandler(tower->transform()->position(), true);
  farAttack1 = tower;
}

void HeroMovement::FarAttack2(Vector3 point) {
  InputHandler(point, true);
  // The flag tells a stored point from none, since any point, zero included, can be a target.
  farAttack2 = {true, point};
}

void HeroMovement::ClearNextStates() {
  nextStates.clear();
  farTowerToAttack = nullptr;
  farAttack1 = nullptr;
  farAttack2 = {false, {}};
}

void HeroMovement::InsertNextState(int index, PlannedStep step) {
  const size_t at = index < 0 ? 0 : std::min(size_t(index), nextStates.size());
  nextStates.insert(nextStates.begin() + std::ptrdiff_t(at), step);
}

// ---- the joystick ----

void HeroMovement::SetJoystick() {
  if (!joystick) return;
  engine::Ref<HeroMovement> self(this);
  joystick->onPointerDown.AddListener([self] {
    if (self) self->JoystickOnPointerDown();
  });
  joystick->onPointerUp.AddListener([self] {
    if (self) self->JoystickOnPointerUp();
  });
  joystick->onDrag.AddListener([self] {
    if (self) self->JoystickOnDrag();
  });
}

void HeroMovement::JoystickOnPointerDown() {
  joystickMove = true;
  // Zero stands for no aim yet, which makes the first drag that points somewhere due at once.
  joystickDir = Vector3::zero();
}

void HeroMovement::JoystickOnPointerUp() {
  joystickMove = false;
  // An ability's hold ends by itself; stopping it here would leave its mark set and the hero
  // turning to no tower again.
  if (state_ == STATES::ATTACKING) return;
  nextStates.clear();
  SetState(STATES::SLEEPING);
}

void HeroMovement::JoystickOnDrag() { AimJoystick(true); }

void HeroMovement::RunJoystick() { AimJoystick(false); }

bool HeroMovement::JoystickAim(Vector3& aim) const {
  if (!joystick) return false;
  const Vector3 direction = Vector3{joystick->Horizontal(), 0, joystick->Vertical()}.normalized();
  // A pad at rest points nowhere: no order rather than one to the hero's own feet.
  if (direction == Vector3::zero()) return false;
  aim = transform()->position() + direction * kAimAhead;
  return true;
}

void HeroMovement::AimJoystick(bool drag) {
  Vector3 aim;
  if (!JoystickAim(aim)) return;
  const Vector3 at = transform()->position();
  const bool moved = Vector3::Distance(aim, joystickDir) > kAimMoved;
  const bool due = drag ? moved || joystickDir == Vector3::zero()
                        : state_ == STATES::SLEEPING || state_ == STATES::SHOT_READY || moved;
  if (!due) return;
  // The bend is measured at the hero, between the old aim and the new. Above 10 degrees, or when
  // the hero is not on a straight step, the whole route is planned again; otherwise only the end
  // of the current step moves.
  const bool replan = Vector3::Angle(aim - at, joystickDir - at) > kBendDegrees || state_ != STATES::MOVE_TO_POINT;
  if (replan) {
    joystickDir = aim;
    InputHandler(aim, true);
  } else if (drag) {
    joystickDir = aim;
    SetPosToMove(aim);
  } else {
    // Keeps the old heading and only pushes its end out again: an aim of (10, 0, 0) with the hero
    // now at (6, 0, 0) becomes (16, 0, 0).
    joystickDir = at + (joystickDir - at).normalized() * kAimAhead;
    SetPosToMove(joystickDir);
  }
}

}  // namespace game
