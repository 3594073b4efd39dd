#pragma once
// What the local game-state record holds that the online copy (the record as the game server last
// accepted it) does not: the one comparison both uploads send, the home scene's periodic one
// ("/updateProgressHeroV1") and the start-up's ("/updateDatabaseHeroV1").
//
// The comparison reads the two records only, never the live scene, and every value it sends is
// the local one:
// - Values: per form field a list of update fragments (column = 'value'), in the fixed order of the
//   compared columns; a troop list is one fragment. A value goes into a fragment only when it
//   passes its kind: a whole number, an en-US real ("1234.5") or date ("12/23/2010 11:55:01 AM"),
//   "True"/"False", troop digits 0 to 7 (or "NULL" for none), or a text of ASCII letters, digits,
//   ".", "_" and "-". One that fails (a quote, a separator, a wrong type) is left out of this
//   upload and logged; the rest goes out. Column names come only from the fixed table.
// - Territories: one entry "index,status,TRUE|FALSE,NEW|OLD,version" per territory that changed;
//   a ForSale or TakenByPlayer territory is never sent. NEW when the online copy has it ForSale.
// - Towers of Conquered and Home territories, matched by the server's key (territory, x and z as
//   their tower texts write them; the height is never compared, so an online copy rebuilt at
//   another height matches): a local tower without a match is written, one whose other fields
//   differ is updated, an online tower without a local one is deleted.
// - "colonyTitanium": in the periodic upload both values are rounded to whole numbers (halves to
//   even) before they are compared, so a stored 12.7 is sent once as '13' and not every time.
//
// A missing section or key of the online copy takes the online default. The periodic upload
// needs every local key except a few that count as 0 and both territory lists complete; the
// start-up gives every missing local key a default and counts a missing territory as empty.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/http.h"
#include "engine/services/json.h"

namespace game::save_difference {

struct Rules {
  // The start-up's rules: local defaults, "colonyTitanium" as a real, territories that the online
  // copy shows held by another player noted (and not sent), missing territory entries empty, and
  // tower fields that are missing read with their defaults.
  bool startUp = false;
  // Territories 0 to territories - 1 are compared.
  std::size_t territories = 60;
  // An online owner of this name is the player himself ("P").
  std::string nickname;
};

// The ten texts of an upload.
struct Upload {
  std::string resources, warrMan, achievMan, troopFac, timeMan, pubMan;  // ListToQueryString
  std::string territories, towersDelete, towersWrite, towersUpdate;      // ListToInfoString
};

struct Difference {
  Upload upload;
  // Start-up only: territory index to the other player the online copy shows holding it.
  std::map<int, std::string> heldByOthers;
};

// Nothing, with the reason in *why, when the periodic upload must not be sent (a required local
// key or a territory entry missing). The start-up comparison always gives a result.
std::optional<Difference> Compare(const engine::Json& local, const engine::Json& online, const Rules& rules,
                                  std::string* why);

// The form fields in the order the server reads them: "Resources", "WarriorManager",
// "AchievManager", "TroopFactory", "TimeManager", "PubManager", "Territories", "TowersDelete",
// "TowersWrite", "TowersUpdate", "userID", then the name under `nameField` ("multiName" for the
// periodic upload, "userName" for the start-up).
engine::HttpFormFields Form(const Upload& upload, const std::string& userID, std::string_view nameField,
                            const std::string& name);

// A tower record and its territory as the nine-field tower text: territory, x, z (single
// precision, general format), level, "Upgrading", "upgStartTime", "UpgTotalTime", "UpgfirstBuild",
// "towerType". Nothing when a field is missing (unless `withDefaults`, the start-up's rule) or
// fails its kind, or the kind is no tower kind.
std::optional<std::string> ConvertDicOfTowerToWriteString(const engine::Json& tower, int territory,
                                                          bool withDefaults = false);
// The first three fields alone; nothing without a readable position.
std::optional<std::string> ConvertDicOfTowerToDeleteString(const engine::Json& tower, int territory);
// "NULL" for none, otherwise the fragments joined by ", ".
std::string ListToQueryString(const std::vector<std::string>& fragments);
// "NULL" for none, otherwise the items joined by "|".
std::string ListToInfoString(const std::vector<std::string>& items);

// The text kind of a fragment: not empty, only ASCII letters, digits, ".", "_" and "-".
bool IsFragmentText(std::string_view text);

}  // namespace game::save_difference
