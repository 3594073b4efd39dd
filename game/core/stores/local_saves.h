#pragma once
// The players' save files on this device, as the start-up and the home scene's backup look for
// them: the data folder's files named exactly a valid nickname followed by "SavedGame.dat",
// "SavedGameOnline.dat" or "SavedGameData.dat". Every other name is left alone, files set aside
// as ".corrupt" included.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/json.h"
#include "game/core/stores/player_files.h"

namespace game::local_saves {

inline constexpr std::array<std::string_view, 3> kSuffixes = {PlayerFiles::kSavedGame, PlayerFiles::kSavedGameOnline,
                                                              PlayerFiles::kSavedGameData};

// The names, in listing order.
std::vector<std::string> List();
// The nickname in front of a fixed suffix when the name is exactly a valid nickname and the
// suffix; empty otherwise.
std::string NicknameBefore(const std::string& name, std::string_view suffix);
// The nickname a save file's name starts with; empty for any other name.
std::string NicknameOfFile(const std::string& fileName);
// A save file deciphered; nothing when it is gone, when there is no usable cipher key (the file
// stays) or when it is damaged (then set aside and logged).
std::optional<engine::Json> Read(const std::string& fileName);
// The checked "PlayerNickName" of a save; "Unknown" when it has none or a refused one.
std::string NicknameOfSave(const engine::Json& save);
// The save belongs to no game-services account: its "PlayerMultiEmail" is "Missing". A key-value
// store has no such key and never counts.
bool IsUnbound(const engine::Json& save);
// The first unbound save in listing order, or nothing.
std::optional<std::string> FirstUnbound();

}  // namespace game::local_saves
