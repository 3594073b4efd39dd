#pragma once
// The Inventor, the home base's builder: it wanders the walkable blocks of the base (PolygonBlock)
// and, while a building job runs, walks to the building and works beside it. It moves itself along
// the waypoints it lays into its `path` (a holder; no path mover runs on it).
//
// Start (the home scene has loaded): the block geometry (WalkingAreas) is built once from the
// scene's first PolygonBlock, the Inventor is put at a random free point of a random block, the
// buildings tagged "Defense" and the one tagged "Teleport" become `towers` (never refilled), and the
// first path is laid out. Refused at start, logged and left standing idle: roundTowerRange <= 0 or
// numOfInitPoints < 2 ("Rk4vPq8sLd"), a help-path name without a HelpPath object at its index
// ("Hn2cWx7TzB"), no PolygonBlock or no block ("Vb6mQe3JyU").
//
// Each frame: a due movement reset runs alone; otherwise the end-of-help-path check, a job start
// held back from the first two frames, a new path when one is due (not while on a help path), the
// turn towards the next waypoint and one step. The animator gets the trigger of `animState` when
// it changes and when the object is enabled ("Idle", "Walking", "Working").
//
// Paths:
// - Wandering: numOfInitPoints - 1 random free points of the current block (a point is free outside
//   every non-Mine building's twBase box), a pause of waitAtTheEnd at the end, then the next block:
//   with chance changeBlockChance (reset to chanceToChangeBlock on a change, + 0.1 after each stay)
//   up to 20 draws for another block.
// - Another block: the route of help paths (PolygonBlock::FindHelpPath); each leg leads to the next
//   help path's entry (closer than 0.3 counts as there), then along the help path. A route that
//   cannot be found is searched and logged once per start and target block; the Inventor stands
//   until a new job or a movement reset.
// - Approach: in the building's block, straight to the point roundTowerRange from the building on
//   the Inventor's side.
// - Wandering, leg and approach paths get detours round buildings (BuildingDetour, layer
//   "Inventor", at most up to 31 waypoints) and the names "Waypoint001", "Waypoint002", ...
// - Working: facing the building for minTimeToRoundTower..maxTimeToRoundTower seconds, then a
//   17-waypoint arc on the circle of roundTowerRange to a spot more than 30 degrees away (at most
//   50 draws, then the opposite of the last draw), and work again.
//
// The building jobs call StartUpgrading (a job's start or resume, a moved building put down) and
// StopUpgrading (completion, finish-now, cancel, the start of a move); the attack waves call
// BaseAttackSetUp. Waypoints, towers and the building under work are weak references: what was
// destroyed is skipped. Nothing of the Inventor is saved.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/base/inventor/walking_areas.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class Path;
class Polygon;
class PolygonBlock;

enum class ANIMSTATES { IDLE = 0, WALKING = 1, WORKING = 2, NONE = 3 };

class InventorMovement : public engine::Component {
 public:
  // ---- settings (scene values) ----
  float speed = 0;
  float waitAtTheEnd = 0;
  float minTimeToRoundTower = 0, maxTimeToRoundTower = 0;
  float BuildCorr = 0;
  float roundTowerRange = 0;
  int numOfInitPoints = 0;
  float walkRotateSpeed = 0;
  engine::Ref<Polygon> polygon;  // not read
  engine::Ref<Path> path;
  float chanceToChangeBlock = 0;
  float changeBlockChance = 0;
  engine::Ref<engine::Animator> anim;

  // ---- block geometry and buildings, built once at start ----
  std::vector<std::vector<engine::Ref<engine::GameObject>>> polygonPoints;
  WalkingAreas areas;  // planes and Block_edgePoints
  std::vector<engine::Ref<engine::GameObject>> towers;

  // ---- state ----
  engine::Ref<engine::GameObject> nextWayPoint;
  bool walking = true;
  bool upgrading = false;
  float posTime = 0;
  bool reachPos = true;
  float randomPosTime = 0;
  engine::Ref<engine::GameObject> upgradingObject;
  engine::Vector3 posOfUpgObject;
  bool changePath = false;
  engine::Vector3 rotateTarget;
  bool rotated = false;
  float rotateSpeed = 0;
  float waitAtTheEndPrivate = 0;
  bool rotation = false;
  engine::Ref<PolygonBlock> polygonBlock;
  int currentBlock = 0, nextBlock = 0, upgBlock = 0;
  bool startUpgrades = false;
  bool onHelpPath = false;
  engine::Ref<engine::GameObject> endOfHelpPath;
  bool resetMovement = false;
  std::optional<std::vector<int>> helpPath = std::vector<int>{};  // nothing after a failed search
  ANIMSTATES animState = ANIMSTATES::IDLE;
  ANIMSTATES presentState = ANIMSTATES::NONE;

  static constexpr int kMaxWaypointsForDetours = 31;

  static void Fields(engine::FieldList<InventorMovement>& f);
  static void Methods(engine::MethodList<InventorMovement>& m);

  void Start() override;
  void Update() override;
  void OnEnable() override;

  // ---- called by the building jobs, the pick-and-move controller and the attack waves ----
  void StartUpgrading(engine::GameObject* building);
  void StopUpgrading();
  void BaseAttackSetUp();
  // Whether start-up accepted the settings and the scene data (else the Inventor stands idle).
  bool ready() const { return ready_; }

  // ---- movement (inventor_movement.cpp) ----
  void SetInventorPosition();
  void FindBuildings(const std::string& code, engine::GameObject* building);
  void SetNewPath();
  void Go();
  bool MoveToTargetPoint(engine::Vector3 point, float stopRange);
  bool LookPosition(engine::Vector3 point);
  void EndOfHelpPath();
  int NextBlock();
  engine::Routine OnWaypointReached(float delay);
  void CreatingTooManyWayPoints();

  // ---- waypoints, detours and the walk between blocks (inventor_waypoints.cpp) ----
  bool ValidNewPoint(engine::Vector3 point) const;
  engine::GameObject* CreateWaypoint(engine::Vector3 position);
  void BuildingCorrectors();
  void UpdateWaypointNames();
  static bool IsMatchPattern(const std::string& name);
  void SetChangeBlockPath();
  // The random free point of the block of that index (WalkingAreas::FindRandomPoint with ValidNewPoint).
  engine::Vector3 FindRandomPoint(int blockIndex) const;
  std::vector<engine::Ref<engine::GameObject>>& Waypoints();

  // ---- work at the building (inventor_work.cpp) ----
  void AfterIntiUpgrade();
  // The building under work; none once it is destroyed or marked for destruction.
  engine::GameObject* UnderWork() const;
  // The block number of the building, moving it to a free grid cell first when it lies in no
  // block; -1, logged "wJzF7jX3CM", when it still lies in none.
  int FindBlock(engine::GameObject* building);
  // The block number whose box holds the point; -1, logged "UUVvdN21uJ", when none does.
  int FindBlock(engine::Vector3 point) const;
  // The free grid cell nearest the middle of the view, through the scene's SaveLoadManager; the
  // zero position when there is none (logged "Can´t find nearest grid" when no cell was free).
  engine::Vector3 NewItemPos();
  void ChangeUpgradingPos();

 private:
  void ClearWaypoints();
  void LayOut(std::vector<engine::Vector3> points, bool detours);
  void ShowAnimState();
  void HeadForSecond(bool step);
  bool LoadIsSound();

  bool ready_ = false;
  std::vector<engine::Ref<engine::GameObject>> ownWaypoints_;
  std::optional<std::pair<int, int>> failedRoute_;  // the start and target a route search failed for
  friend class InventorMovementReset;
};

}  // namespace game
