#pragma once
// The game server's saved-data reply ("/getSavedDataHeroV1") rebuilt as a game-state record of the
// usual shape, for the start-up and the home scene alike.
//
// The reply is positional text split at "|": items 0 to 32 hold the resources, levels, troop
// factory, timers, pub and achievements; from item 33 on, "Tower" and "Terr" each announce the
// item after them (a tower text of nine fields, a territory text of five); "Colony" and any other
// item are skipped. The whole reply is read before anything is made of it, so a reply that cannot
// be read (under 33 items, a number, date or troop digit that does not parse, a real that is not
// finite, a territory index outside the map, a marker with nothing after it) gives no record at
// all. A tower of an unknown kind or a negative level is left out and logged; the rest stands.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/json.h"

namespace game::saved_data {

struct RebuildContext {
  // The map's enemy base names by territory (the territory count is their number).
  const std::vector<std::string>* enemyNames = nullptr;
  // The player's nickname and e-mail address ("PlayerNickName", "PlayerMultiEmail"). A territory
  // whose owner is this nickname counts as the player's own: "P", as registration sends the name.
  std::string nickname;
  std::string email;
  // The start-up keeps a territory's "None" version as it comes; the home scene keeps the default
  // (the enemy base name followed by ".1.1").
  bool storeNoneVersion = false;
};

struct Rebuilt {
  engine::Json record;
  // The territory of the last territory text with the status Home, if any.
  std::optional<int> homeTerritory;
};

// Nothing, with the reason in *error, when the reply cannot be read.
std::optional<Rebuilt> Rebuild(std::string_view reply, const RebuildContext& context, std::string* error);

}  // namespace game::saved_data
