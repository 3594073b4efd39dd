#pragma once
// The online copy: the current player's game-state record as the game server last accepted it,
// "<nickname>SavedGameOnline.dat", enciphered like the record itself. The uploads send what the
// local record has that it lacks; the start-up lets it replace the local record when it is ahead.
// Every write replaces the file whole (one atomic write), so a reader never meets half a copy.
#include <optional>
#include <string>

#include "engine/services/json.h"

namespace game::online_copy {

// The online copy deciphered; nothing (logged with the reason) when it is missing, when there is
// no usable cipher key, or when it does not decipher to one JSON object. A damaged copy stays as
// it is: the next download replaces it.
std::optional<engine::Json> Read();
// Enciphers the record and writes it as the online copy; false (logged) when nothing was written.
bool Write(const engine::Json& record);

// A local record's text, as it was read from the record file for an upload, becomes the online
// copy unchanged (the server now holds what was compared, not what was saved since). False when
// nothing was written.
bool WriteText(const std::string& recordText);

// The local record's text, unchanged, becomes the online copy (after an upload the server holds
// what the device holds). False, and nothing written, when there is no local record.
bool RewriteFromLocal();
// The online copy's text, unchanged, becomes the local record (the server's copy has won). False,
// and nothing written, when there is no online copy.
bool RewriteLocalFromOnline();

}  // namespace game::online_copy
