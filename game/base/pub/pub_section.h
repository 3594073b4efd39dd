#pragma once
// The "PubManager" save section as one typed record with its reader and writer. Keys, in this
// order: "SelectedHero" (-1 to 2), "IsUpgrading" (boolean), "HeroUpgradeStartTime" (the local
// date and time, as the record's other dates), "HeroUpgradeStuff" (the upgrade code), "Hero0",
// "Hero1", "Hero2" (each {"Level", "Ability1Level", "Ability2Level", "Ability3Level"}).
//
// The section also comes from the game server, so Read trusts none of it: a "SelectedHero" that
// is not a whole number from -1 to 2 reads -1; a running upgrade whose code names no hero or
// ability, or whose start is not a date, frees the slot (nothing is raised); levels below 0 and
// ability levels below 1 are raised to those; each of these is logged with an id. The upper
// bounds of the levels are the hero tables', which the pub applies (pub_manager.h).
#include <array>
#include <optional>
#include <string>

#include "engine/services/date_time.h"
#include "engine/services/json.h"

namespace game::pub_section {

struct HeroLevels {
  int level = 0;
  std::array<int, 3> abilityLvls{1, 1, 1};
};

struct Record {
  int selectedHero = -1;
  bool isUpgrading = false;
  engine::DateTime upgradeStartTime;  // the date's zero value while no upgrade ever ran
  std::string upgradingStuff = "--";
  std::array<HeroLevels, 3> heroes;
};

// What an upgrade code names: "h" + hero ("h1") or "a" + ability + hero ("a02": ability 0 of hero 2).
struct UpgradeCode {
  bool ability = false;
  int abilityIndex = -1;  // -1 for a hero upgrade
  int hero = 0;
};

// The fresh roster: nothing selected, no upgrade, every hero at level 0 with abilities at 1.
Record Fresh();
// nullopt for a section without "SelectedHero" (the caller takes the fresh roster).
std::optional<Record> Read(const engine::Json& section);
engine::Json Write(const Record& record);

std::optional<UpgradeCode> ParseCode(const std::string& code);
std::string HeroCode(int hero);
std::string AbilityCode(int ability, int hero);

}  // namespace game::pub_section
