#include "game/base/pub/pub_manager.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/type_registry.h"
#include "engine/services/date_time.h"
#include "engine/services/json.h"

namespace game {

REDOUBT_COMPONENT(PubManager)

void PubManager::Fields(engine::FieldList<PubManager>& f) {
  REDOUBT_FIELD(f, hero1ExpPoints);
  REDOUBT_FIELD(f, hero2ExpPoints);
  REDOUBT_FIELD(f, hero3ExpPoints);
  REDOUBT_FIELD(f, abilityExpPoints);
  REDOUBT_FIELD(f, heroTerrToUnlock);
  REDOUBT_FIELD(f, secondsPerDiamondPrice);
}

std::array<PubManager::HeroLevels, 3> PubManager::Heroes() const {
  std::array<HeroLevels, 3> heroes;
  const engine::Json section = section_.Value();
  if (!section.is_object()) return heroes;
  for (size_t hero = 0; hero < heroes.size(); ++hero) {
    auto entry = section.find("Hero" + std::to_string(hero));
    if (entry == section.end() || !entry->is_object()) continue;
    auto read = [&](const char* key) {
      const int64_t value = engine::JsonToInt64(entry->value(key, engine::Json(0)), 0);
      return int(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    };
    heroes[hero].level = read("Level");
    heroes[hero].abilityLvls = {read("Ability1Level"), read("Ability2Level"), read("Ability3Level")};
  }
  return heroes;
}

// A player with no record yet has the fresh roster, so the first save is not refused for want of
// this section.
engine::Json PubManager::Serialize() const { return section_.has() ? section_.Value() : FreshRoster(); }

void PubManager::Deserialize(const engine::Json& section) {
  if (!section.contains("SelectedHero")) {
    FirstSaveOfInfoToFile();
    return;
  }
  section_.Keep(section);
}

void PubManager::FirstSaveOfInfoToFile() { section_.Keep(FreshRoster()); }

engine::Json PubManager::FreshRoster() {
  engine::Json fresh = engine::Json::object();
  fresh["SelectedHero"] = -1;
  fresh["IsUpgrading"] = false;
  // No upgrade has ever started: the date-time's zero value, as the other dates are written.
  fresh["HeroUpgradeStartTime"] = engine::DateTime().ToString();
  fresh["HeroUpgradeStuff"] = "--";
  for (int hero = 0; hero < 3; ++hero)
    fresh["Hero" + std::to_string(hero)] = {
        {"Level", 0}, {"Ability1Level", 1}, {"Ability2Level", 1}, {"Ability3Level", 1}};
  return fresh;
}

}  // namespace game
