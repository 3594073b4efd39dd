// The troop factory's "TroopFactory" save section and the catch-up of the production that fell
// due while the game was closed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/base/army/troop_factory.h"
#include "game/base/army/troops_upgrades.h"
#include "game/core/stores/time_convert_extension.h"
#include "game/core/stores/troop_factory_section.h"

namespace game {

namespace {

engine::Json KindNumbers(const std::vector<TROOP_TYPES>& list) {
  engine::Json out = engine::Json::array();
  for (TROOP_TYPES type : list) out.push_back(int(type));
  return out;
}

void LogMissing(const char* key) {
  engine::LogException(engine::GameError(std::string("Tq7mFa2cXe - The TroopFactory section has no usable \"") + key +
                                         "\"; it starts empty."));
}

// The number as read; nothing (logged) when it is missing or not a number.
std::optional<double> NumberOf(const std::optional<double>& number, const char* key) {
  if (!number) LogMissing(key);
  return number;
}

std::vector<TROOP_TYPES> ListOf(const std::optional<engine::Json>& list, const char* key) {
  if (list) return TroopFactory::ObjectToTroopList(*list);
  LogMissing(key);
  return {};
}

int FirstEntry(const std::vector<int>& table) { return table.empty() ? 0 : table[0]; }

// A stored capacity as a whole number of places; entry 0 of its table when unusable.
int CapacityOf(const std::optional<double>& stored, const char* key, const std::vector<int>& table) {
  const std::optional<double> value = NumberOf(stored, key);
  if (!value || !std::isfinite(*value) || *value < 0 || *value > std::numeric_limits<int>::max())
    return FirstEntry(table);
  return int(std::llround(*value));
}

}  // namespace

std::vector<TROOP_TYPES> TroopFactory::ObjectToTroopList(const engine::Json& value) {
  std::vector<TROOP_TYPES> out;
  if (!value.is_array()) return out;
  for (const engine::Json& element : value) {
    const int64_t kind = engine::JsonToInt64(element, std::numeric_limits<int64_t>::min());
    if (!element.is_number() || kind < std::numeric_limits<int16_t>::min() ||
        kind > std::numeric_limits<int16_t>::max()) {
      engine::LogException(engine::GameError("Wc5nLe9TbQ - A unit of kind " + engine::JsonToText(element) +
                                             " in the TroopFactory section is no kind number; it is left out."));
      continue;
    }
    out.push_back(TROOP_TYPES(int(kind)));
  }
  return out;
}

engine::Json TroopFactory::Serialize() const {
  const int upgrading = troopsUpgrades ? troopsUpgrades->troopThatIsUpgraded : troopBeingUpgradedKept_;
  troop_factory_section::Record record;
  record.queueTroops = KindNumbers(queueTroops);
  record.readyTroops = KindNumbers(readyTroops);
  record.outTroops = KindNumbers(outTroops);
  record.inProgressTroopLeftTime = double(inProgressTroopLeftTime);
  record.currentDate = double(TimeConvertExtension::CurrentUTCTimeToSecond());
  record.maxFactoryCapacity = double(maxFactoryCapacity);
  record.maxLoadCapacity = double(maxLoadCapacity);
  record.troopBeingUpgraded = upgrading;
  return troop_factory_section::Write(record);
}

void TroopFactory::Deserialize(const engine::Json& saved) {
  const troop_factory_section::Record section = troop_factory_section::Read(saved);
  sectionRead_ = true;
  // A second load in the same scene replaces the production that runs.
  StopCoroutine(production_);
  isProduceInProgress = false;
  inProgressMissedTime = 0;
  maxFactoryCapacity = CapacityOf(section.maxFactoryCapacity, "maxFactoryCapacity", troopFactoryCapacityByLvl);
  maxLoadCapacity = CapacityOf(section.maxLoadCapacity, "maxLoadCapacity", loadCapacityByLvl);
  const std::optional<double> upgrading = NumberOf(section.troopBeingUpgraded, "TroopBeingUpgraded");
  troopBeingUpgradedKept_ = upgrading && std::abs(*upgrading) < 1e9 ? int(std::llround(*upgrading)) : 0;
  if (troopsUpgrades) troopsUpgrades->troopThatIsUpgraded = troopBeingUpgradedKept_;
  const std::optional<double> storedLeft = NumberOf(section.inProgressTroopLeftTime, "inProgressTroopLeftTime");
  queueTroops = ListOf(section.queueTroops, "queueTroops");
  readyTroops = ListOf(section.readyTroops, "readyTroops");
  outTroops = ListOf(section.outTroops, "outTroops");

  DestroyedTroopsDuringAttack();

  // Without its time left the unit in production starts over rather than being given away.
  double left = storedLeft.value_or(queueTroops.empty() ? 0.0 : double(ProduceTimeByLvl(queueTroops.front())));
  if (!std::isfinite(left) || left < 0) left = 0;

  double elapsed = 0;
  if (section.currentDate) elapsed = double(TimeConvertExtension::CurrentUTCTimeToSecond()) - *section.currentDate;
  if (!std::isfinite(elapsed)) elapsed = 0;

  if (left > elapsed || queueTroops.empty()) {
    double rest = left - elapsed;
    if (elapsed < 0 && !queueTroops.empty()) {
      // A clock set back: the unit goes on with its time left, lengthened at most to its full time.
      rest = std::min(rest, std::max(left, double(ProduceTimeByLvl(queueTroops.front()))));
    }
    Produce(float(rest));
    return;
  }
  // The unit in production is done; the time beyond it goes to the units queued after it.
  readyTroops.push_back(queueTroops.front());
  Finished(queueTroops.front());
  queueTroops.erase(queueTroops.begin());
  elapsed -= left;
  for (size_t rounds = queueTroops.size(); rounds > 0 && elapsed > 0 && !queueTroops.empty(); --rounds) {
    const double t = ProduceTimeByLvl(queueTroops.front());
    if (elapsed < t) {
      Produce(float(t - elapsed));
      return;
    }
    readyTroops.push_back(queueTroops.front());
    Finished(queueTroops.front());
    queueTroops.erase(queueTroops.begin());
    elapsed -= t;
  }
  Produce(0);
}

}  // namespace game
