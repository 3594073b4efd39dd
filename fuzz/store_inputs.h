#pragma once
// How the store targets hand an input to the game's two enciphered stores: as the file itself (the
// cipher text path) or as the JSON text that the file deciphers to (the path after deciphering,
// which random bytes would otherwise never reach). The file is then read the way the game reads it.
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_files.h"
#include "game/core/stores/save_load.h"

namespace fuzz_support {

enum class StoreInput { CipherText, PlainText };

inline constexpr std::string_view kNickname = "Fuzz";

// Resets the engine, then writes the input as the player's file with that suffix.
inline void PlaceStoreFile(std::string_view suffix, std::string_view input, StoreInput form) {
  ResetEngine();
  const std::string cipherText = form == StoreInput::PlainText ? game::SaveLoad::Encrypt(input) : std::string(input);
  if (form == StoreInput::PlainText && cipherText.empty()) Fail("the shipped pass phrase does not encipher");
  WriteFileOrDie(game::PlayerFiles::PathFor(kNickname, suffix), cipherText);
}

}  // namespace fuzz_support
