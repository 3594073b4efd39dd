/*
 * Saves and restores the quit time and the timers that other components own. Serialize reads each
 * timer through its carried value, and Deserialize reads the entries one by one, so a bad entry
 * costs only its own value. The constructor sets the date defaults first, which is what a failed
 * read falls back on.
 */
#include "game/core/home/time_manager.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/type_registry.h"
#include "engine/services/clock.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/core/stores/player_data.h"

namespace game {

REDOUBT_COMPONENT(TimeManager)

namespace {

void LogMissing(const std::string& entry) {
  engine::LogException(engine::GameError("WbfrH6hajP - The TimeManager section has no usable \"" + entry +
                                         "\"; that value keeps its default."));
}

// A required real; false (logged) when it is absent or not a number.
bool ReadReal(const engine::Json& section, const std::string& entry, float& out) {
  // On failure out is left untouched, so callers can pass a live field and keep its default.
  auto it = section.find(entry);
  if (it == section.end() || !it->is_number()) {
    LogMissing(entry);
    return false;
  }
  out = float(it->get<double>());
  return true;
}

std::optional<engine::DateTime> ParseDate(const engine::Json& value) {
  return value.is_string() ? engine::DateTime::Parse(value.get<std::string>()) : std::nullopt;
}

// A required date-time; false (logged) when it is absent or no date-time text.
bool ReadDate(const engine::Json& section, const std::string& entry, engine::DateTime& out) {
  auto it = section.find(entry);
  std::optional<engine::DateTime> date = it == section.end() ? std::nullopt : ParseDate(*it);
  if (!date) {
    LogMissing(entry);
    return false;
  }
  out = *date;
  return true;
}

// An optional date-time: the current time when it is absent or unreadable.
engine::DateTime DateOrNow(const engine::Json& section, const std::string& entry) {
  // One clock reading serves as both the default text and the fallback for text that can't be
  // parsed.
  const engine::DateTime now = engine::Clock::Now();
  return ParseDate(PlayerData::GetDataFromDic(section, entry, now.ToString())).value_or(now);
}

}  // namespace

TimeManager::TimeManager() {
  // Read once so that all four dates start at the same moment.
  const engine::DateTime now = engine::Clock::Now();
  quitTime = now;
  troopUpgStartTime.kept = now;
  regularSupplyTime.kept = now;
  eventBasePurchaseDate.kept = now;
}

engine::Json TimeManager::Serialize() const {
  engine::Json section = engine::Json::object();
  // The time of this save is written, not quitTime, which still holds the moment of the loaded
  // record.
  section["QuitTime"] = engine::Clock::Now().ToString();
  section["LeftTimerOfTerritoryScript"] = engine::JsonFloat(territoryTimer.Value());
  section["LeftTimerOfBaseAttacks"] = engine::JsonFloat(baseAttacksTimer.Value());
  section["TroopUpgTotalTime"] = engine::JsonFloat(troopUpgTotalTime.Value());
  section["TroopUpgStartTime"] = troopUpgStartTime.Value().ToString();
  section["RegularSupplyTime"] = regularSupplyTime.Value().ToString();
  section["EventStageManager"] = eventBasePurchaseDate.Value().ToString();
  return section;
}

void TimeManager::Deserialize(const engine::Json& section) {
  ReadDate(section, "QuitTime", quitTime);
  // Only the kept value is set, without Give, because the attack-wave controller takes the loaded
  // time from leftTimerOfBaseAttacks when it starts.
  if (ReadReal(section, "LeftTimerOfBaseAttacks", leftTimerOfBaseAttacks))
    baseAttacksTimer.kept = leftTimerOfBaseAttacks;
  if (ReadReal(section, "LeftTimerOfTerritoryScript", leftTimerOfTerritoryScript))
    territoryTimer.kept = leftTimerOfTerritoryScript;
  float totalTime = 0;
  // Read into a local first, so a missing entry never hands the owner the placeholder 0.
  if (ReadReal(section, "TroopUpgTotalTime", totalTime)) troopUpgTotalTime.Give(totalTime);
  engine::DateTime startTime;
  if (ReadDate(section, "TroopUpgStartTime", startTime)) troopUpgStartTime.Give(startTime);
  // Unlike the troop upgrade values, these two are given on every load, with the current time if
  // the entry is missing.
  regularSupplyTime.Give(DateOrNow(section, "RegularSupplyTime"));
  eventBasePurchaseDate.Give(DateOrNow(section, "EventStageManager"));
}

}  // namespace game
