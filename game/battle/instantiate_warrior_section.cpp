// The attack controller's save section, "warriorManager", and the loaded troops it takes from the
// troop factory's section.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/battle/instantiate_warrior.h"

namespace game {

namespace {

// A level from the section; a missing or unreadable one is logged and leaves the level as it is.
void ReadLevel(const engine::Json& section, const char* entry, int& level) {
  auto it = section.find(entry);
  if (it == section.end() || !it->is_number()) {
    engine::LogException(engine::GameError("h9ryE80PBT - The warriorManager section has no usable \"" +
                                           std::string(entry) + "\"; that level stays " + std::to_string(level) + "."));
    return;
  }
  level = int(engine::JsonToInt64(*it, level));
}

}  // namespace

engine::Json InstantiateWarrior::Serialize() const {
  return {{"levelOfTroop1", LevelOfTroop1},
          {"levelOfTroop2", LevelOfTroop2},
          {"levelOfTroop3", LevelOfTroop3},
          {"levelOfTroop4", LevelOfTroop4},
          {"levelOfDron", LevelOfDron}};
}

void InstantiateWarrior::Deserialize(const engine::Json& section) {
  ReadLevel(section, "levelOfTroop1", LevelOfTroop1);
  ReadLevel(section, "levelOfTroop2", LevelOfTroop2);
  ReadLevel(section, "levelOfTroop3", LevelOfTroop3);
  ReadLevel(section, "levelOfTroop4", LevelOfTroop4);
  if (section.contains("levelOfDron")) ReadLevel(section, "levelOfDron", LevelOfDron);
}

void InstantiateWarrior::GetOutTroops(const engine::Json& troopFactorySection) {
  outTroops.clear();
  auto list = troopFactorySection.find("outTroops");
  if (list == troopFactorySection.end() || !list->is_array()) return;
  for (const engine::Json& kind : *list) {
    const int64_t value = engine::JsonToInt64(kind, -1);
    if (value < int64_t(TROOP_TYPES::TROOP1) || value > int64_t(TROOP_TYPES::HERO)) {
      engine::LogException(engine::GameError("pmNgSrZ7qA - A loaded troop of kind " + engine::JsonToText(kind) +
                                             " is no troop kind; it is left out."));
      continue;
    }
    outTroops.push_back(TROOP_TYPES(value));
  }
  artilleryBombOutCount = GetOutCount(TROOP_TYPES::TROOP5);
  healingOutCount = GetOutCount(TROOP_TYPES::TROOP6);
}

}  // namespace game

namespace game {

void InstantiateWarrior::GetSelectedHero(const engine::Json& pubManagerSection) {
  selectedHero = -1;
  auto selected = pubManagerSection.find("SelectedHero");
  if (selected == pubManagerSection.end()) return;
  // Only the three heroes can be brought; any other index brings none.
  const int64_t index = engine::JsonToInt64(*selected, -1);
  if (index < 0 || index > 2) return;
  selectedHero = int(index);
  auto hero = pubManagerSection.find("Hero" + std::to_string(index));
  if (hero == pubManagerSection.end() || !hero->is_object()) return;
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
