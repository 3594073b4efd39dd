/*
 * Translates the section between its JSON form and a Record of optionals, which keeps a missing or
 * mistyped entry apart from a real zero or an empty list. Read and Write mirror each other through
 * small helpers. An absent value goes out as null, which fails the type checks of the next Read
 * and so comes back absent.
 */
#include "game/core/stores/troop_factory_section.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace game::troop_factory_section {

namespace {

std::optional<engine::Json> ListOf(const engine::Json& section, const char* key) {
  // find gives end() when the section is not an object, so a null section yields an empty Record
  // and no exception.
  auto it = section.find(key);
  if (it != section.end() && it->is_array()) return *it;
  return std::nullopt;
}

std::optional<double> NumberOf(const engine::Json& section, const char* key) {
  auto it = section.find(key);
  if (it != section.end() && it->is_number()) return it->get<double>();
  return std::nullopt;
}

engine::Json ListValue(const std::optional<engine::Json>& list) { return list ? *list : engine::Json(); }

engine::Json RealValue(const std::optional<double>& number) { return number ? engine::Json(*number) : engine::Json(); }

// llround takes halves away from zero, so 2.5 is written as 3; the int64_t makes it a JSON integer
// without a decimal point.
engine::Json WholeValue(const std::optional<double>& number) {
  return number ? engine::Json(int64_t(std::llround(*number))) : engine::Json();
}

}  // namespace

Record Read(const engine::Json& section) {
  Record record;
  record.queueTroops = ListOf(section, "queueTroops");
  record.readyTroops = ListOf(section, "readyTroops");
  record.outTroops = ListOf(section, "outTroops");
  record.inProgressTroopLeftTime = NumberOf(section, "inProgressTroopLeftTime");
  record.currentDate = NumberOf(section, "currentDate");
  record.maxFactoryCapacity = NumberOf(section, "maxFactoryCapacity");
  record.maxLoadCapacity = NumberOf(section, "maxLoadCapacity");
  record.troopBeingUpgraded = NumberOf(section, "TroopBeingUpgraded");
  return record;
}

engine::Json Write(const Record& record) {
  engine::Json section = engine::Json::object();
  section["queueTroops"] = ListValue(record.queueTroops);
  section["readyTroops"] = ListValue(record.readyTroops);
  section["outTroops"] = ListValue(record.outTroops);
  section["inProgressTroopLeftTime"] = RealValue(record.inProgressTroopLeftTime);
  section["currentDate"] = WholeValue(record.currentDate);
  section["maxFactoryCapacity"] = RealValue(record.maxFactoryCapacity);
  section["maxLoadCapacity"] = RealValue(record.maxLoadCapacity);
  section["TroopBeingUpgraded"] = WholeValue(record.troopBeingUpgraded);
  return section;
}

}  // namespace game::troop_factory_section
