#include "game/battle/send_warr_obj_manager.h"

#include "engine/object/type_registry.h"
#include "game/combat/path.h"

namespace game {

REDOUBT_COMPONENT(SendWarrObjManager)

void SendWarrObjManager::Fields(engine::FieldList<SendWarrObjManager>& f) {
  REDOUBT_FIELD(f, grid);
  REDOUBT_FIELD(f, paths);
  REDOUBT_FIELD(f, buttonsVerticallyForPath);
  REDOUBT_FIELD(f, sendWarrObjTemplate);
  REDOUBT_FIELD(f, waterTopNormal);
  REDOUBT_FIELD(f, vegetationLow);
  REDOUBT_FIELD(f, vegetationHigh);
  REDOUBT_FIELD(f, pubLantern);
  REDOUBT_FIELD(f, birdBox);
  REDOUBT_FIELD(f, deers);
  REDOUBT_FIELD(f, fishRiverMan);
  REDOUBT_FIELD(f, fish);
}

}  // namespace game
