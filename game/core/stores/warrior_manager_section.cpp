/*
 * Copies the troop and drone levels between the save section and a Levels struct. Read works in
 * place, so whatever the caller's struct holds beforehand is the fallback for an entry that cannot
 * be used.
 */
#include "game/core/stores/warrior_manager_section.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/log.h"

namespace game::warrior_manager_section {

namespace {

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

void Read(const engine::Json& section, Levels& levels) {
  ReadLevel(section, "levelOfTroop1", levels.troop1);
  ReadLevel(section, "levelOfTroop2", levels.troop2);
  ReadLevel(section, "levelOfTroop3", levels.troop3);
  ReadLevel(section, "levelOfTroop4", levels.troop4);
  // The check for presence spares older records a log entry; a drone level that is there but is
  // not a number is still logged.
  if (section.contains("levelOfDron")) ReadLevel(section, "levelOfDron", levels.dron);
}

engine::Json Write(const Levels& levels) {
  return {{"levelOfTroop1", levels.troop1},
          {"levelOfTroop2", levels.troop2},
          {"levelOfTroop3", levels.troop3},
          {"levelOfTroop4", levels.troop4},
          {"levelOfDron", levels.dron}};
}

}  // namespace game::warrior_manager_section
