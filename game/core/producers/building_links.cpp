/*
 * Defines the static link through which producers reach the tower pool.
 */
#include "game/core/producers/building_links.h"

namespace game {

LinkRef<TowerModels> TowerModels::bound;

}  // namespace game
