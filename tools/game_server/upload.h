#pragma once
// The uploads of the save differences ("/updateProgressHeroV1", "/updateDatabaseHeroV1") applied to
// a player's copy. The fields, in the form's order:
//   "Resources", "WarriorManager", "AchievManager", "TroopFactory", "TimeManager", "PubManager":
//       "NULL", or fragments joined by ", ", each  column = 'value'  with a column of that field's
//       own list (PlayerStore::Columns) and a value of the column's kind (whole, real, en-US date,
//       "True"/"False", troop digits 0 to 7 or "NULL", or a text of letters, digits, ".", "_", "-");
//   "Territories": "NULL", or entries joined by "|": index 0 to 59, status 0 to 3, "TRUE"/"FALSE",
//       "NEW"/"OLD", TGVersion text; the territory is written with the owner "P";
//   "TowersDelete": "NULL", or "territory,x,z" texts joined by "|";
//   "TowersWrite", "TowersUpdate": "NULL", or tower texts (nine fields) joined by "|".
// Deletes go first, then writes and updates, so a delete and a write of one place end written.
// Entries and towers of a territory the copy holds as taken by another player (status 4) are left
// out: the upload was made before the player learnt of the loss.
// The upload is all or nothing: one fragment, entry or tower text that does not fit refuses it
// whole and the copy stays as it was.
#include <optional>
#include <string>

#include "tools/game_server/request.h"
#include "tools/game_server/store.h"

namespace game_server {

// The copy with the upload applied, or no value with the reason in `refusal`.
std::optional<PlayerStore> ApplyUpload(PlayerStore store, const Request& request, std::string& refusal);

}  // namespace game_server
