#pragma once
// The form "/configureUserHeroV1" uploads when a new player registers: the player's whole game
// state, read from the saved game-state record, one field per stored value in a fixed order.
//
// Every value is checked by its kind before it is sent (a whole number, a real number, a date, a
// flag, a troop list of digits 0 to 7, or a plain text without the reply separators "|" and ","), and
// one that fails counts as missing: a field with a fallback then sends the fallback, any other
// stops the form, so a value the server would store wrongly or split is never sent.
#include <optional>
#include <string>

#include "engine/services/http.h"
#include "engine/services/json.h"

namespace game::registration_form {

// The form for this record, nickname and user id; without a record the form holds "userID" alone.
// Nothing when a value without a fallback is missing or of the wrong kind; *missing then names
// the field.
std::optional<engine::HttpFormFields> Build(const engine::Json* record, const std::string& nickname,
                                            const std::string& userID, std::string* missing);

}  // namespace game::registration_form
