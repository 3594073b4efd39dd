/*
 * Reads the two territory numbers from the key-value store and lets only 0 to 59 through. Shown
 * falls back on Home, and Home on 0, so both results always name a territory.
 */
#include "game/core/stores/territory_numbers.h"

#include <string>

#include "engine/services/log.h"
#include "game/core/stores/player_data.h"

namespace game::territory_numbers {

namespace {

bool IsTerritory(int number) { return number >= 0 && number < kCount; }

}  // namespace

int Home() {
  const int home = PlayerData::GetInt("homeTerr", 0);
  if (IsTerritory(home)) return home;
  engine::LogException(
      engine::GameError("9RG4Ib1ALV - homeTerr " + std::to_string(home) + " names no territory; territory 0 is home."));
  return 0;
}

int Shown() {
  // Read first because it is both the default for an absent key and the replacement for a bad
  // number.
  const int home = Home();
  const int shown = PlayerData::GetInt("TerritoryNum", home);
  if (IsTerritory(shown)) return shown;
  engine::LogException(engine::GameError("Zmo1I6wr3g - TerritoryNum " + std::to_string(shown) +
                                         " names no territory; the home territory is shown."));
  PlayerData::SetInt("TerritoryNum", home);
  return home;
}

}  // namespace game::territory_numbers
