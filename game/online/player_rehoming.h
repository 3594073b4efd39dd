#pragma once
// A newly registered player's local files move from the nickname he played under to the one he
// registered: the game-state record (written again, naming the new nickname and e-mail address),
// the key-value store, the battle history and the folder of enemy base copies.
//
// Nothing is lost on the way: every file under the new name is written whole before any file of
// the old name is deleted, and when one cannot be written no old file is deleted at all. A folder
// of enemy base copies that already stands under the new name takes the old folder's files one
// by one (the player's copies replace same-named ones; its other files stay). Only the old
// nickname's own files go, by their exact names, so a new name that begins with the old one
// ("Unknown" to "UnknownHero") keeps everything.
#include <string>

namespace game::player_rehoming {

// Both names must be valid nicknames (PlayerFiles::IsValidNickname); otherwise nothing is done
// (logged). False, with the old files kept, when a file under the new name could not be written.
bool Rehome(const std::string& oldNickname, const std::string& newNickname, const std::string& email);

}  // namespace game::player_rehoming
