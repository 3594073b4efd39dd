/*
 * Checks the scene for a working Inventor and builds a substitute from the values held here when
 * there is none. Update stops at the first active one it finds; otherwise PutInPlace copies the
 * values, marks a movement reset as due and destroys this component. The new component's own Start
 * then derives its running values, such as the turning speed and the pause, from the copied
 * settings.
 */
#include "game/base/inventor/inventor_movement_reset.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "game/base/inventor/inventor_movement.h"
#include "game/base/inventor/polygon.h"
#include "game/base/inventor/polygon_block.h"
#include "game/combat/paths/path.h"

namespace game {

REDOUBT_COMPONENT(InventorMovementReset)

void InventorMovementReset::Fields(engine::FieldList<InventorMovementReset>& f) {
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
  REDOUBT_FIELD(f, polygonBlock);
  REDOUBT_FIELD(f, currentBlock);
}

void InventorMovementReset::Update() {
  // An Inventor that is present but disabled or hidden does not count, so hiding the only one also
  // triggers the replacement.
  for (const InventorMovement* inventor : engine::GameObject::FindObjectsOfType<InventorMovement>())
    if (inventor->isActiveAndEnabled()) return;
  PutInPlace();
}

InventorMovement* InventorMovementReset::PutInPlace() {
  auto* inventor = gameObject()->AddComponent<InventorMovement>();
  inventor->speed = speed;
  inventor->waitAtTheEnd = waitAtTheEnd;
  inventor->minTimeToRoundTower = minTimeToRoundTower;
  inventor->maxTimeToRoundTower = maxTimeToRoundTower;
  inventor->BuildCorr = BuildCorr;
  inventor->roundTowerRange = roundTowerRange;
  inventor->numOfInitPoints = numOfInitPoints;
  inventor->walkRotateSpeed = walkRotateSpeed;
  inventor->polygon = polygon;
  inventor->path = path;
  inventor->chanceToChangeBlock = chanceToChangeBlock;
  inventor->polygonPoints = polygonPoints;
  inventor->areas = areas;
  inventor->towers = towers;
  inventor->polygonBlock = polygonBlock;
  // Holds only until the new Inventor's Start, which draws a random block of its own.
  inventor->currentBlock = currentBlock;
  inventor->resetMovement = true;
  engine::Destroy(this);
  return inventor;
}

}  // namespace game
