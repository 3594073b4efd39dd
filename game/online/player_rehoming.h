#pragma once
// Moves a player's local files from one nickname to another, as registration does once the
// server holds the new account: the game-state record (rewritten with the new nickname and e-mail
// address), the key-value store, the battle history and the folder of enemy base copies.
//
// Every new file is written whole before any old one is deleted, so a failure part-way leaves the
// old files complete (and perhaps some new ones beside them). A folder that already exists under
// the new name takes the old folder's files one by one, each replacing its namesake. The new
// nickname's files are never deleted; the old ones only when the names differ.
#include <string>

#include "engine/services/json.h"

namespace game {

// `record` is the saved game-state record, or nullptr when the player has none. False (logged)
// when a new file could not be written; the old files are then all still there.
bool RehomePlayerFiles(const std::string& oldNickname, const std::string& newNickname, const engine::Json* record,
                       const std::string& email);

}  // namespace game
