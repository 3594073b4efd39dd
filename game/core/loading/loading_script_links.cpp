/*
 * Defines the static link that gives lower code access to the identity object.
 */
#include "game/core/loading/loading_script_links.h"

namespace game {

LinkRef<LoadingIdentity> LoadingIdentity::kept;

}  // namespace game
