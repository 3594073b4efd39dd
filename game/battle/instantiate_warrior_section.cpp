// The attack controller's save section, "warriorManager", and the loaded troops it takes from the
// troop factory's section.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/battle/instantiate_warrior.h"
#include "game/core/stores/troop_factory_section.h"
#include "game/core/stores/warrior_manager_section.h"

namespace game {

// The levels are passed by position, so their order must match the fields of
// warrior_manager_section::Levels: troop1 to troop4, then dron. Deserialize builds the same struct
// in the same order.
engine::Json InstantiateWarrior::Serialize() const {
  return warrior_manager_section::Write({LevelOfTroop1, LevelOfTroop2, LevelOfTroop3, LevelOfTroop4, LevelOfDron});
}

void InstantiateWarrior::Deserialize(const engine::Json& section) {
  // The struct starts from the current members, so a level that Read leaves untouched is written
  // back unchanged below.
  warrior_manager_section::Levels levels{LevelOfTroop1, LevelOfTroop2, LevelOfTroop3, LevelOfTroop4, LevelOfDron};
  warrior_manager_section::Read(section, levels);
  LevelOfTroop1 = levels.troop1;
  LevelOfTroop2 = levels.troop2;
  LevelOfTroop3 = levels.troop3;
  LevelOfTroop4 = levels.troop4;
  LevelOfDron = levels.dron;
}

void InstantiateWarrior::GetOutTroops(const engine::Json& troopFactorySection) {
  outTroops.clear();
  const std::optional<engine::Json> list = troop_factory_section::Read(troopFactorySection).outTroops;
  if (!list) return;
  for (const engine::Json& kind : *list) {
    // The range is tested on the 64-bit value before the cast, so an oversized number cannot wrap
    // into a valid kind.
    const int64_t value = engine::JsonToInt64(kind, -1);
    if (value < int64_t(TROOP_TYPES::TROOP1) || value > int64_t(TROOP_TYPES::HERO)) {
      engine::LogException(engine::GameError("pmNgSrZ7qA - A loaded troop of kind " + engine::JsonToText(kind) +
                                             " is no troop kind; it is left out."));
      continue;
    }
    outTroops.push_back(TROOP_TYPES(value));
  }
  // Counted only after the loop, because GetOutCount counts the entries of outTroops: a list
  // holding TROOP5 twice gives two bombs.
  artilleryBombOutCount = GetOutCount(TROOP_TYPES::TROOP5);
  healingOutCount = GetOutCount(TROOP_TYPES::TROOP6);
}

}  // namespace game

namespace game {

void InstantiateWarrior::GetSelectedHero(const engine::Json& pubManagerSection) {
  // Cleared first, so a missing or out-of-range index leaves no hero selected.
  selectedHero = -1;
  auto selected = pubManagerSection.find("SelectedHero");
  if (selected == pubManagerSection.end()) return;
  // Only the three heroes can be brought; any other index brings none.
  const int64_t index = engine::JsonToInt64(*selected, -1);
  if (index < 0 || index > 2) return;
  // Set before the hero's own object is looked up: a hero without a "Hero0" to "Hero2" entry is
  // still brought, with the levels the controller already holds.
  selectedHero = int(index);
  auto hero = pubManagerSection.find("Hero" + std::to_string(index));
  if (hero == pubManagerSection.end() || !hero->is_object()) return;
  // Overwrites a level only when its entry exists, and passes the current level as the fallback
  // for the conversion.
  const auto read = [&](const char* entry, int& level) {
    auto it = hero->find(entry);
    if (it != hero->end()) level = int(engine::JsonToInt64(*it, level));
  };
  read("Level", heroLevel);
  read("Ability1Level", heroAb1Level);
  read("Ability2Level", heroAb2Level);
  read("Ability3Level", heroAb3Level);
}

}  // namespace game
