#pragma once
// The checks every entry of a settings file passes before it takes effect, so that a mistyped user
// file can never leave the game without an address, a time-out or the saved files' cipher key.
// - Kind: an entry keeps the kind of value the shipped file gives it (a text, a number, true or
//   false, a list, an object). Where both are objects their entries are checked one by one
//   ("gameServices.email"). Entries the shipped file does not have may hold anything.
// - Form: "cipherPassPhrase" is 16 characters, groups of 4, 4 and 6 lowercase letters and digits
//   joined by "-" ("q7dn-x4ra-8wm2ke"); its bytes are the cipher key. This holds in every file,
//   the shipped one included.
// An entry that fails is removed from the file's values, so the shipped value stays in force (or,
// in the shipped file itself, the setting stays unset), and logged with the setting's name, never
// its value (it may be a secret):
//   "OgkcmFdq33 - Setting \"<name>\" in <file> is <kind>, not <kind>; <consequence>."
//   "Vpspw9QDPL - Setting \"<name>\" in <file> is not <form>; <consequence>."
#include <string_view>

#include "engine/services/json.h"

namespace engine {

// Removes the entries of `values` (the object read from `file`) that fail the checks above;
// `shipped` holds the shipped defaults (an empty object when `values` is the shipped file).
void DropBadSettings(Json& values, const Json& shipped, std::string_view file);

}  // namespace engine
