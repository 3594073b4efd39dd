#pragma once
// The game server's copy of each player's game state (tools/game_server/store.h), under the names
// the online tests use.
#include "tools/game_server/store.h"

namespace testing_support {

using game_server::GameServerStore;
using game_server::PlayerStore;
using game_server::StoredTerritory;
using game_server::StoredTower;

}  // namespace testing_support
