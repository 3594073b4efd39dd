// The Inventor's work at the building under work: the start and end of a job, the blocks of the
// building and of a point, the move of a building that lies in no block, and the working spells
// with the walks round the building between them.
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/terrain.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/time/time.h"
#include "game/base/inventor/inventor_movement.h"
#include "game/combat/towers/free_place_search.h"
#include "game/core/home/save_load_manager.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kLeastTurnDegrees = 30;
constexpr int kSpotDraws = 50;
constexpr int kArcHalvings = 4;  // 2 points, then 3, 5, 9 and 17

}  // namespace

void InventorMovement::StartUpgrading(engine::GameObject* building) {
  if (!building) return;
  upgradingObject = building;
  const Vector3 at = building->transform()->position();
  posOfUpgObject = {at.x, 0, at.z};
  failedRoute_.reset();
  if (engine::Time::frameCount() > 1) {
    upgBlock = nextBlock = FindBlock(building);
    upgrading = true;
    waitAtTheEndPrivate = 0;
    changePath = true;
  } else {
    // The block geometry may not exist yet in the first two frames.
    startUpgrades = true;
  }
}

engine::GameObject* InventorMovement::UnderWork() const {
  engine::GameObject* building = upgradingObject.get();
  return building && !building->isDestroying() ? building : nullptr;
}

void InventorMovement::AfterIntiUpgrade() {
  if (engine::GameObject* building = UnderWork()) {
    nextBlock = upgBlock = FindBlock(building);
    waitAtTheEndPrivate = 0;
    upgrading = true;
  } else {
    waitAtTheEndPrivate = waitAtTheEnd;
    upgrading = false;
  }
  changePath = true;
}

void InventorMovement::StopUpgrading() {
  upgrading = false;
  reachPos = true;
  upgradingObject = nullptr;
  changePath = true;
  waitAtTheEndPrivate = waitAtTheEnd;
}

int InventorMovement::FindBlock(engine::GameObject* building) {
  if (int block = areas.BlockOfBuilding(building->transform()->position())) return block;
  const Vector3 cell = NewItemPos();
  if (cell != Vector3::zero()) {
    building->transform()->SetPosition(cell);
    posOfUpgObject = cell;
  }
  if (int block = areas.BlockOfBuilding(building->transform()->position())) return block;
  engine::LogException(engine::GameError("wJzF7jX3CM - Upgrading building has bad position for inventor to come!"));
  return -1;
}

int InventorMovement::FindBlock(Vector3 point) const {
  if (int block = areas.BlockOfBuilding(point)) return block;
  engine::LogException(engine::GameError("UUVvdN21uJ - Upgrading building has bad position for inventor to come!"));
  return -1;
}

Vector3 InventorMovement::NewItemPos() {
  SaveLoadManager* manager = engine::GameObject::FindObjectOfType<SaveLoadManager>();
  if (!manager) return Vector3::zero();
  const engine::Collider* ground = manager->terrain ? manager->terrain->GetComponent<engine::Collider>() : nullptr;
  if (!free_place_search::ViewCentreOnGround(ground)) return Vector3::zero();
  const Vector3 cell = manager->newItemPos();
  if (cell == Vector3::zero()) engine::Log("Can\u00b4t find nearest grid");
  return cell;
}

void InventorMovement::ChangeUpgradingPos() {
  if (reachPos) {
    animState = ANIMSTATES::WORKING;
    posTime = 0;
    reachPos = false;
    randomPosTime = engine::Random::Range(minTimeToRoundTower, maxTimeToRoundTower);
    rotateTarget = posOfUpgObject;
    rotated = LookPosition(rotateTarget);
    rotation = false;
  } else {
    posTime += engine::Time::deltaTime();
  }
  if (posTime < randomPosTime) return;

  // A new spot on the circle, more than 30 degrees round from where the Inventor stands.
  const Vector3 b = posOfUpgObject, here = transform()->position();
  const float r = roundTowerRange;
  auto onCircle = [&](float theta) { return Vector3{b.x + r * std::cos(theta), 0, b.z + r * std::sin(theta)}; };
  float theta = 0;
  Vector3 spot;
  bool farEnough = false;
  for (int draw = 0; draw < kSpotDraws && !farEnough; ++draw) {
    theta = engine::Random::value() * kTwoPi;
    spot = onCircle(theta);
    farEnough = Vector3::Angle(here - b, spot - b) > kLeastTurnDegrees;
  }
  if (!farEnough) spot = onCircle(theta + kTwoPi / 2);  // the far side of the last draw

  // The arc: the chord halved three times over, each new point put back on the circle.
  auto onArc = [&](Vector3 from, Vector3 to) { return b + ((from + to) * 0.5f - b).normalized() * r; };
  std::vector<Vector3> arc{here, spot};
  for (int round = 0; round < kArcHalvings; ++round) {
    std::vector<Vector3> finer{arc.front()};
    for (size_t k = 0; k + 1 < arc.size(); ++k) {
      finer.push_back(onArc(arc[k], arc[k + 1]));
      finer.push_back(arc[k + 1]);
    }
    arc = std::move(finer);
  }
  LayOut(arc, false);
  Go();
  if (nextWayPoint) rotateTarget = nextWayPoint->transform()->position();
  rotated = LookPosition(rotateTarget);
  reachPos = true;
  rotation = true;
}

}  // namespace game
