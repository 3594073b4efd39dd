#pragma once
// A stand-by for the Inventor: every frame while no active InventorMovement exists in the scene,
// it adds one to its own object with its seventeen settings and lists (its four lists start
// empty and are filled again when the new one starts), has it reset its movement at its first
// frame, and removes itself. The new Inventor gets no animator. Nothing in the game places one.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "game/base/inventor/walking_areas.h"

namespace engine {
class GameObject;
}

namespace game {

class InventorMovement;
class Path;
class Polygon;
class PolygonBlock;

class InventorMovementReset : public engine::Component {
 public:
  float speed = 0;
  float waitAtTheEnd = 0;
  float minTimeToRoundTower = 0, maxTimeToRoundTower = 0;
  float BuildCorr = 0;
  float roundTowerRange = 0;
  int numOfInitPoints = 0;
  float walkRotateSpeed = 0;
  engine::Ref<Polygon> polygon;
  engine::Ref<Path> path;
  float chanceToChangeBlock = 0;
  std::vector<std::vector<engine::Ref<engine::GameObject>>> polygonPoints;
  WalkingAreas areas;  // planes and Block_edgePoints
  std::vector<engine::Ref<engine::GameObject>> towers;
  engine::Ref<PolygonBlock> polygonBlock;
  int currentBlock = 0;

  static void Fields(engine::FieldList<InventorMovementReset>& f);

  void Update() override;
  // The new Inventor with this stand-by's values; its movement reset is due.
  InventorMovement* PutInPlace();
};

}  // namespace game
