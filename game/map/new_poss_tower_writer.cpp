/*
 * Lists the placeholder's four numbers for the layout data; nothing here acts on them.
 */
#include "game/map/new_poss_tower_writer.h"

#include "engine/object/type_registry.h"

namespace game {

REDOUBT_COMPONENT(NewPossTowerWriter)

void NewPossTowerWriter::Fields(engine::FieldList<NewPossTowerWriter>& f) {
  REDOUBT_FIELD(f, level);
  REDOUBT_FIELD(f, towerType);
  REDOUBT_FIELD(f, neededStrengthOfEnemy);
  REDOUBT_FIELD(f, order);
}

}  // namespace game
