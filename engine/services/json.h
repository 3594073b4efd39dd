#pragma once
// The JSON reader and writer the save system uses. Objects keep their keys in insertion order,
// on write, on read (file order) and when a key's value is replaced.
//
// Numbers as the saved files hold them:
// - integers are 64-bit and exact;
// - a double is written in its shortest round-trip form, and a whole double has no decimal point
//   (3600.0 is written "3600", 0.1 "0.1"); fixed notation for decimal exponents -4 to 14, otherwise
//   exponent notation ("1e+15", "1e-06"); NaN and infinities are written as null;
// - a single-precision value stored with JsonFloat is written as the float's own shortest text.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Parses untrusted text. Returns nothing, with a readable message in *error, when the text is not
// one well-formed JSON value or nests arrays and objects deeper than maxDepth (no deeper tree is
// ever built, since deep trees are copied and destroyed recursively). The message says what is
// wrong and, where the parser knows it, " at line L, column C"; it never quotes the text, which may
// hold a pass phrase or a player's data.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr, int maxDepth = 64);

// Every JSON file the engine and the game read goes through ReadJsonFile, and every JSON text that
// comes from a file by another way (a save after deciphering) through ParseJsonText. Both apply the
// checks of ParseJson with its depth limit, and every format read this way has an object at its top,
// so anything else is refused too. On failure they return nothing and set *error to one message
// form that names the source: "<source>: <what is wrong>[ at line L, column C]", e.g.
//   "assets/scenes/MainScene.json: syntax error while parsing object key - unexpected '}'; expected
//   string literal at line 3, column 7".
// Nothing is logged here (but a failing disk, as Files logs it): each caller reports the message
// in its own way and with its own id.
std::optional<Json> ParseJsonText(std::string_view text, std::string_view sourceName, std::string* error);
// The same for a file's text (a leading byte-order mark is dropped); a missing file gives
// "<file>: no such file".
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string* error);

// Compact, byte-stable text: no spaces, keys in insertion order, numbers as described above.
// Texts keep UTF-8 as it is; control characters, quotes and backslashes are escaped, and a byte that
// is not valid UTF-8 is written as U+FFFD.
std::string DumpJson(const Json& value);
// The same, appended to out (saves a copy when the caller builds a larger text).
void DumpJsonTo(const Json& value, std::string& out);

// A single-precision value kept so that it is written as the float's shortest round-trip text
// (0.1f gives "0.1"); read back as a double, it converts to the same float.
Json JsonFloat(float value);

// Readers that tolerate the wrong kind and return the default instead of throwing.
// Integers as they are; reals rounded half to even; texts holding a whole number in invariant form.
int64_t JsonToInt64(const Json& value, int64_t defaultValue);
// Numbers, and texts holding a number in invariant form.
double JsonToDouble(const Json& value, double defaultValue);
// Texts as they are, booleans "True"/"False", numbers in invariant form (as DumpJson writes them),
// null as the empty text, arrays and objects as their JSON text.
std::string JsonToText(const Json& value);

}  // namespace engine
