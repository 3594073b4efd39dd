/*
 * Supplies the single definition of the static link declared in the interface.
 */
#include "game/core/loading_script_links.h"

namespace game {

LinkRef<LoadingIdentity> LoadingIdentity::kept;

}  // namespace game
