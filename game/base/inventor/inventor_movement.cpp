// The Inventor's start, its frame, the laying out of wandering and approach paths, the steps and
// turns along them, the pause at a path's end and the choice of the next block.
#include "game/base/inventor/inventor_movement.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/time/time.h"
#include "game/base/inventor/help_path.h"
#include "game/base/inventor/polygon.h"
#include "game/base/inventor/polygon_block.h"
#include "game/combat/paths/path.h"

namespace game {

REDOUBT_COMPONENT(InventorMovement)

using engine::Vector3;

namespace {

// Bounds the search in NextBlock, which could otherwise never end when there is just one block.
constexpr int kBlockDraws = 20;
constexpr float kChanceGrowth = 0.1f;
constexpr float kFacingDegrees = 0.1f;

}  // namespace

void InventorMovement::Fields(engine::FieldList<InventorMovement>& f) {
  REDOUBT_FIELD(f, speed);
  REDOUBT_FIELD(f, waitAtTheEnd);
  REDOUBT_FIELD(f, minTimeToRoundTower);
  REDOUBT_FIELD(f, maxTimeToRoundTower);
  REDOUBT_FIELD(f, BuildCorr);
  REDOUBT_FIELD(f, roundTowerRange);
  REDOUBT_FIELD(f, numOfInitPoints);
  REDOUBT_FIELD(f, walkRotateSpeed);
  REDOUBT_FIELD(f, polygon);
  REDOUBT_FIELD(f, path);
  REDOUBT_FIELD(f, chanceToChangeBlock);
  REDOUBT_FIELD(f, anim);
}

void InventorMovement::Methods(engine::MethodList<InventorMovement>& m) {
  REDOUBT_METHOD(m, StopUpgrading);
  REDOUBT_METHOD(m, BaseAttackSetUp);
}

bool InventorMovement::LoadIsSound() {
  // With fewer than 2 points a wandering path would hold nothing but the Inventor's own position,
  // leaving no second waypoint to head for.
  if (roundTowerRange <= 0 || numOfInitPoints < 2) {
    engine::LogException(
        engine::GameError("Rk4vPq8sLd - The Inventor needs roundTowerRange above 0 and "
                          "numOfInitPoints of 2 or more; it stays idle."));
    return false;
  }
  polygonBlock = engine::GameObject::FindObjectOfType<PolygonBlock>(true);
  if (!polygonBlock || polygonBlock->polygonBlocks.empty()) {
    engine::LogException(engine::GameError("Vb6mQe3JyU - No walkable blocks for the Inventor; it stays idle."));
    return false;
  }
  const PolygonBlock& blocks = *polygonBlock;
  // Names and objects are paired by index, so a shorter object list or an entry without HelpPath
  // fails the whole load.
  for (size_t i = 0; i < blocks.helpPaths.size(); ++i) {
    const engine::GameObject* object = i < blocks.helpPathsObj.size() ? blocks.helpPathsObj[i].get() : nullptr;
    if (!object || !object->GetComponent<HelpPath>()) {
      engine::LogException(engine::GameError("Hn2cWx7TzB - The help path \"" + blocks.helpPaths[i] +
                                             "\" has no help path object beside it; the Inventor stays idle."));
      return false;
    }
  }
  return true;
}

// The order matters: the areas must exist before a random point is drawn, and `towers` must be
// filled before SetNewPath, whose random points are tested against it.
void InventorMovement::Start() {
  ready_ = LoadIsSound();
  if (!ready_) return;
  rotateSpeed = walkRotateSpeed;
  waitAtTheEndPrivate = waitAtTheEnd;
  changeBlockChance = chanceToChangeBlock;
  polygonPoints.clear();
  for (int block = 1; block <= int(polygonBlock->polygonBlocks.size()); ++block) {
    const Polygon* outline = polygonBlock->BlockOutline(block);
    // A block without an outline still gets an empty entry, so block n stays at index n - 1.
    polygonPoints.push_back(outline ? outline->polygonPoints : std::vector<engine::Ref<engine::GameObject>>());
  }
  areas.MakeColliders(*polygonBlock);
  SetInventorPosition();
  FindBuildings("start", nullptr);
  SetNewPath();
}

void InventorMovement::OnEnable() {
  // A trigger set while the object was hidden is lost with it: show the wanted state again.
  if (anim)
    anim->SetTrigger(animState == ANIMSTATES::IDLE ? "Idle" : animState == ANIMSTATES::WALKING ? "Walking" : "Working");
}

void InventorMovement::Update() {
  if (!ready_) return;
  if (resetMovement) {
    CreatingTooManyWayPoints();
    resetMovement = false;
  } else {
    if (upgrading && !UnderWork()) StopUpgrading();  // the building went away: wander again
    EndOfHelpPath();
    if (startUpgrades) {
      AfterIntiUpgrade();
      startUpgrades = false;
    }
    // During a help path the request stays set and is served once EndOfHelpPath has released the
    // walk. It is cleared before the call, so a request raised while the path is laid out is kept
    // for the next frame.
    if (changePath && !onHelpPath) {
      changePath = false;
      SetNewPath();
    }
    if (walking) {
      if (!rotated) rotated = LookPosition(rotateTarget);
      Go();
    }
  }
  ShowAnimState();
}

// Runs last in the frame, so of several state changes within one Update just the final one reaches
// the animator. The state counts as shown even when there is no animator.
void InventorMovement::ShowAnimState() {
  if (animState == presentState) return;
  const char* trigger = nullptr;
  switch (animState) {
    case ANIMSTATES::IDLE: trigger = "Idle"; break;
    case ANIMSTATES::WALKING: trigger = "Walking"; break;
    case ANIMSTATES::WORKING: trigger = "Working"; break;
    case ANIMSTATES::NONE: break;
  }
  if (!trigger) {
    engine::LogException(engine::GameError("AjNqvW1h28 - No such inventor state exists!"));
    return;
  }
  if (anim) anim->SetTrigger(trigger);
  presentState = animState;
}

void InventorMovement::SetInventorPosition() {
  const int blocks = polygonBlock ? int(polygonBlock->polygonBlocks.size()) : 0;
  currentBlock = nextBlock = engine::Random::Range(1, blocks + 1);
  // Block numbers start at 1, while FindRandomPoint takes an index from 0.
  transform()->SetPosition(FindRandomPoint(currentBlock - 1));
}

void InventorMovement::FindBuildings(const std::string& code, engine::GameObject* /*building*/) {
  if (code != "start") return;
  towers.clear();
  for (engine::GameObject* defense : engine::GameObject::FindGameObjectsWithTag("Defense")) towers.push_back(defense);
  if (engine::GameObject* teleport = engine::GameObject::FindWithTag("Teleport")) towers.push_back(teleport);
}

// Chooses between a walk to another block, the approach to a building and wandering. Differing
// block numbers win even during a job, because the approach is laid out only inside the building's
// own block.
void InventorMovement::SetNewPath() {
  if (onHelpPath) return;
  // Go calls this each frame while walking without a next waypoint, so a failed route would
  // otherwise be searched and logged again every frame.
  if (currentBlock != nextBlock && failedRoute_ == std::pair(currentBlock, nextBlock)) return;  // logged once
  const Vector3 here = transform()->position();
  if (currentBlock != nextBlock) {
    ClearWaypoints();
    helpPath = polygonBlock->FindHelpPath(currentBlock, nextBlock);
    if (!helpPath) failedRoute_ = std::pair(currentBlock, nextBlock);
    SetChangeBlockPath();
    return;
  }
  if (upgrading && UnderWork() && currentBlock == upgBlock) {
    // Approach: the point roundTowerRange short of the building, on the line from the Inventor.
    const Vector3 b = posOfUpgObject;
    const float d = Vector3::Distance(here, b);
    // At distance 10 with range 3 the factor is 0.7, which ends 3 short of the building. At
    // distance 2 it is -0.5, so the Inventor backs off by 1. Standing exactly on the building
    // gives no direction, so a fixed side is used.
    const Vector3 spot = d > 0 ? here + (b - here) * ((d - roundTowerRange) / d) : b + Vector3{roundTowerRange, 0, 0};
    LayOut({here, spot}, true);
  } else {
    std::vector<Vector3> points{here};
    // The current position is the first point and LayOut heads for the second; numOfInitPoints = 4
    // thus gives three random targets.
    for (int k = 1; k < numOfInitPoints; ++k) points.push_back(FindRandomPoint(currentBlock - 1));
    LayOut(std::move(points), true);
    Go();
  }
  // Read after the branches because Go may already have moved on to a later waypoint.
  if (nextWayPoint) rotateTarget = nextWayPoint->transform()->position();
  rotated = LookPosition(rotateTarget);
}

// Takes one step and, on arrival, decides what follows. A middle waypoint hands over to its
// successor; the last one leads to work at the building, the next leg of a help-path route, or a
// pause with a new choice of block.
void InventorMovement::Go() {
  if (!walking) return;
  if (engine::GameObject* next = nextWayPoint.get()) {
    if (MoveToTargetPoint(next->transform()->position(), 0)) {
      std::vector<engine::Ref<engine::GameObject>>& points = Waypoints();
      if (!points.empty() && points.back().get() == next) {
        if (upgrading && currentBlock == upgBlock) {
          ChangeUpgradingPos();
        } else {
          StartCoroutine(OnWaypointReached(waitAtTheEndPrivate));
          // SetChangeBlockPath removes two entries each time a help path is entered, so what
          // remains in `helpPath` is the part of the route still to be walked.
          if (!helpPath || helpPath->empty()) {
            nextBlock = NextBlock();
            SetNewPath();
          } else {
            SetChangeBlockPath();
          }
        }
      } else {
        // The successor is found by identity, not by a stored index. If the waypoint is no longer
        // in the list, the next one becomes empty and a later Go asks for a new path.
        auto at = std::find_if(points.begin(), points.end(), [next](const auto& p) { return p.get() == next; });
        nextWayPoint = at != points.end() && at + 1 != points.end() ? at[1] : engine::Ref<engine::GameObject>();
        // Close to the building the turn is marked as done, which keeps Update from swinging the
        // Inventor towards the next waypoint.
        if (upgrading && Vector3::Distance(transform()->position(), posOfUpgObject) < roundTowerRange + 0.3f) {
          rotated = true;
        } else if (nextWayPoint) {
          rotateTarget = nextWayPoint->transform()->position();
          rotated = LookPosition(rotateTarget);
        }
      }
    }
  } else {
    SetNewPath();
  }
  if (rotation && nextWayPoint) {
    // Along the circle the Inventor turns smoothly, to face each waypoint as it reaches it.
    const Vector3 to = nextWayPoint->transform()->position() - transform()->position();
    const Vector3 facing = to.normalized();
    if (facing != Vector3::zero()) {
      // The fraction is the frame's share of the remaining travel time: 2 units away at speed 4 is
      // 0.5 seconds, so a 0.1 second frame makes a fifth of the remaining turn. Speed 0 turns at
      // once and avoids the division.
      const float fraction = speed > 0 ? engine::Time::deltaTime() / (to.magnitude() / speed) : 1.0f;
      transform()->SetRotation(engine::Quaternion::Slerp(
          transform()->rotation(), engine::Quaternion::LookRotation(facing), std::clamp(fraction, 0.0f, 1.0f)));
    }
  }
}

bool InventorMovement::MoveToTargetPoint(Vector3 point, float stopRange) {
  // A step normally shows walking; the exception keeps the working pose while the Inventor is at
  // work and not circling.
  if (!(upgrading && presentState == ANIMSTATES::WORKING && !rotation)) animState = ANIMSTATES::WALKING;
  const Vector3 at = Vector3::MoveTowards(transform()->position(), point, speed * engine::Time::deltaTime());
  transform()->SetPosition(at);
  // MoveTowards does not overshoot, so even a stopRange of 0 is met once the remaining distance
  // fits into one step.
  return Vector3::Distance(at, point) <= stopRange;
}

// Turns by at most rotateSpeed degrees per second and returns true once the facing is reached, so
// callers repeat it over frames: 90 degrees at speed 180 takes half a second. A point at the
// Inventor's own position counts as faced.
bool InventorMovement::LookPosition(Vector3 point) {
  if (!walking) return false;
  const Vector3 facing = (point - transform()->position()).normalized();
  if (facing == Vector3::zero()) return true;
  const engine::Quaternion wanted = engine::Quaternion::LookRotation(facing, Vector3::up());
  const engine::Quaternion turned =
      engine::Quaternion::RotateTowards(transform()->rotation(), wanted, rotateSpeed * engine::Time::deltaTime());
  transform()->SetRotation(turned);
  return Vector3::Distance(wanted.eulerAngles(), turned.eulerAngles()) <= kFacingDegrees;
}

void InventorMovement::EndOfHelpPath() {
  const engine::GameObject* end = endOfHelpPath.get();
  // SetNewPath refuses to work while onHelpPath is set, so leaving it set without an end point
  // would block every new path.
  if (onHelpPath && !end) onHelpPath = false;  // its waypoints went: nothing holds the walk
  if (!end || Vector3::Distance(transform()->position(), end->transform()->position()) >= 0.3f) return;
  endOfHelpPath = nullptr;
  onHelpPath = false;
  // The job's block has been reached: the block is taken afresh from the position, and the path
  // request lets SetNewPath lay out the approach.
  if (upgrading && currentBlock == upgBlock) {
    currentBlock = FindBlock(transform()->position());
    changePath = true;
  }
}

// Each stay makes a change likelier: from 0.25 the chance goes to 0.35, then 0.45, until a change
// resets it. If all draws hit the current block, the Inventor stays and the chance is left as it
// is.
int InventorMovement::NextBlock() {
  const int blocks = polygonBlock ? int(polygonBlock->polygonBlocks.size()) : 0;
  if (engine::Random::value() < changeBlockChance) {
    for (int draw = 0; draw < kBlockDraws; ++draw) {
      const int block = engine::Random::Range(1, blocks + 1);
      if (block != currentBlock) {
        changeBlockChance = chanceToChangeBlock;
        return block;
      }
    }
    return currentBlock;
  }
  changeBlockChance += kChanceGrowth;
  return currentBlock;
}

// The pause works through `walking`: while it is false, Go and LookPosition do nothing. The
// walking animation returns with the first step afterwards.
engine::Routine InventorMovement::OnWaypointReached(float delay) {
  animState = ANIMSTATES::IDLE;
  walking = false;
  co_await engine::WaitForSeconds(delay);
  walking = true;
}

void InventorMovement::BaseAttackSetUp() {
  upgrading = reachPos = rotation = false;
  animState = ANIMSTATES::WALKING;
  // The old waypoints belong to the place before the jump below; the reset replaces them on the
  // first Update after the object is shown again.
  resetMovement = true;
  // Hiding ends a pause under way without its last step: the Inventor walks again when shown.
  walking = true;
  if (ready_) SetInventorPosition();
  gameObject()->SetActive(false);
}

// Drops any route and starts over with a two-point path inside the current block. The state is
// cleared before Go, because Go can reach SetNewPath, which returns early on a help path and would
// head elsewhere if nextBlock still differed.
void InventorMovement::CreatingTooManyWayPoints() {
  rotateSpeed = walkRotateSpeed;
  waitAtTheEndPrivate = waitAtTheEnd;
  changeBlockChance = chanceToChangeBlock;
  nextBlock = currentBlock;
  onHelpPath = false;
  // An empty list means no route is under way, whereas an empty optional stands for a failed
  // search.
  helpPath = std::vector<int>{};
  failedRoute_.reset();
  walking = true;
  LayOut({transform()->position(), FindRandomPoint(currentBlock - 1)}, true);
  Go();
  if (nextWayPoint) rotateTarget = nextWayPoint->transform()->position();
  rotated = LookPosition(rotateTarget);
}

}  // namespace game
