#pragma once
// The cipher of the game's saved files: two-key Triple DES (16-byte key K1 K2, the third DES key is
// K1) in ECB mode with PKCS7 padding and no initialisation vector, carried as standard Base64 ("="
// padding, no line breaks). Deterministic: the same text and key always give the same result, and
// every call starts from the key alone.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// True when the key is one the cipher works with: exactly 16 bytes. Nothing is logged.
bool IsUsableKey(std::string_view key16);

// Enciphers the bytes of plain (UTF-8 text) and returns them as Base64. A key that is not 16 bytes
// long is logged as an error and gives the empty text (a real cipher text is never empty).
std::string EncryptToBase64(std::string_view plain, std::string_view key16);

// The reverse. Nothing when the text is not Base64, the cipher text is not a whole number of blocks
// or its padding is wrong (a wrong key or a damaged file); the caller knows which file it was and
// reports it. A key that is not 16 bytes long is logged as an error and gives nothing too.
std::optional<std::string> DecryptFromBase64(std::string_view base64, std::string_view key16);

std::string Base64Encode(std::string_view bytes);
// Standard alphabet with "=" padding. Blanks (space, tab, CR, LF) are skipped, as a text editor may
// add a final line break; anything else outside the alphabet, a wrong length or misplaced padding
// gives nothing.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine
