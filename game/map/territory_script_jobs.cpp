// The one-building-job rule over the home territory's tower records, and the four job fields
// that the records carry for every territory holding a copy of the building.
#include <string>

#include "engine/object/game_object.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "game/base/jobs/upgrades.h"
#include "game/combat/towers/tower.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/save_load.h"
#include "game/map/territory_script.h"

namespace game {

namespace {

// A missing key or a value that isn't a boolean counts as false, so a stored 1 doesn't mark a job.
bool BoolAt(const engine::Json& record, const char* key) {
  auto it = record.find(key);
  return it != record.end() && it->is_boolean() && it->get<bool>();
}

bool IsMarked(const engine::Json& record) { return BoolAt(record, "Upgrading"); }

// Records carry no id here: name and level together identify a building, so two copies at the same
// level can't be told apart. An unreadable level becomes -1.
bool Matches(const engine::Json& record, const std::string& name, int level) {
  if (!record.is_object()) return false;
  auto n = record.find("name");
  auto l = record.find("level");
  return n != record.end() && n->is_string() && n->get<std::string>() == name && l != record.end() &&
         engine::JsonToInt64(*l, -1) == level;
}

// The first record of the list marked upgrading; nullptr when none is.
engine::Json* FirstMarked(engine::Json& towers) {
  // The result points into the list itself, so it goes stale once a record is added or removed.
  if (!towers.is_array()) return nullptr;
  for (engine::Json& record : towers)
    if (record.is_object() && IsMarked(record)) return &record;
  return nullptr;
}

}  // namespace

// With no marked record in the home territory, anything may start. Otherwise only the marked
// building passes: if "Tower 1" at level 2 is marked, a "Tower 1" at level 3 is refused.
bool TerritoryScript::CanUpgrade(engine::GameObject* building) {
  Values* home = Record(homeTerritory);
  const engine::Json* marked = home ? FirstMarked(home->towers) : nullptr;
  if (!marked) return true;
  if (!building) return false;
  Tower* tower = building->GetComponent<Tower>();
  if (!tower || !Matches(*marked, building->name(), tower->Level())) return false;
  // Name and level may fit a twin of the building that holds the job, so the towers in the scene
  // are asked too: if another one is upgrading, the job is not this building's.
  for (Tower* other : engine::GameObject::FindObjectsOfType<Tower>(false))
    if (other->gameObject() != building && other->upgrading) return false;
  return true;
}

// Expects the tower's job fields to be set already, since it copies them into the records and then
// saves.
void TerritoryScript::StartedUpg(engine::GameObject* building) {
  Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
  if (!tower) return;
  for (auto& [key, values] : territoryInfo) {
    if (!values.towers.is_array()) continue;
    for (engine::Json& record : values.towers) {
      if (!Matches(record, building->name(), tower->Level())) continue;
      record["Upgrading"] = tower->upgrading;
      record["upgStartTime"] = tower->upgStartTime.ToString();
      record["UpgTotalTime"] = engine::JsonFloat(tower->upgTotalTime);
      record["UpgfirstBuild"] = tower->firstBuild;
      // One record per territory is enough; going on would mark every twin of the same level as
      // upgrading.
      break;
    }
  }
  if (SaveLoadManager* manager = Manager()) manager->SaveScene();
  // The map as the record holds it now; a save that wrote nothing gives the one saved before.
  if (std::optional<engine::Json> saved = SaveLoad::Load()) {
    auto map = saved->find("Map");
    if (map != saved->end() && map->is_object()) Deserialize(*map);
  }
}

// The finished record is found by its mark, not by name and level, so the records are settled even
// when the building object is null.
void TerritoryScript::EndedUpg(engine::GameObject* building, int upgradedLevel, bool destroy) {
  if (Tower* tower = building ? building->GetComponent<Tower>() : nullptr) {
    tower->upgrading = false;
    tower->upgTotalTime = 0;
    tower->firstBuild = false;
  }
  for (auto& [key, values] : territoryInfo) {
    engine::Json* marked = FirstMarked(values.towers);
    if (!marked) continue;
    if (destroy) {
      // Erasing needs a position, so the record is found again by address. The pointer is stale
      // after the erase, so the loop stops and the field writes below are skipped.
      for (size_t i = 0; i < values.towers.size(); ++i)
        if (&values.towers[i] == marked) {
          values.towers.erase(i);
          break;
        }
      continue;
    }
    (*marked)["Upgrading"] = false;
    (*marked)["UpgTotalTime"] = 0;
    (*marked)["UpgfirstBuild"] = false;
    (*marked)["level"] = upgradedLevel;
  }
  territoryInfoActualizationNextFrame = true;
}

// Gives a building its saved job back, the reverse of StartedUpg. CanUpgrade also agrees when
// nothing is marked; the loop then finds no record and leaves the tower alone.
void TerritoryScript::CheckIfShouldBeUpgraded(engine::GameObject* building) {
  if (!CanUpgrade(building)) return;
  Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
  Values* home = Record(homeTerritory);
  if (!tower || !home || !home->towers.is_array()) return;
  for (const engine::Json& record : home->towers) {
    if (!IsMarked(record) || !Matches(record, building->name(), tower->Level())) continue;
    tower->upgrading = true;
    // A start time that can't be parsed leaves the tower's own value as it was.
    if (std::optional<engine::DateTime> start =
            engine::DateTime::Parse(engine::JsonToText(record.value("upgStartTime", engine::Json()))))
      tower->upgStartTime = *start;
    tower->upgTotalTime = float(engine::JsonToInt64(record.value("UpgTotalTime", engine::Json()), 0));
    tower->firstBuild = BoolAt(record, "UpgfirstBuild");
    if (auto* upgrades = engine::GameObject::FindObjectOfType<Upgrades>(true)) upgrades->RefreshUpgrade({}, building);
  }
}

void TerritoryScript::ResumeUpgradeWhenAsked() {
  if (!jobsSaveLoadManager) jobsSaveLoadManager = engine::Ref<SaveLoadManager>(Manager());
  SaveLoadManager* manager = jobsSaveLoadManager.get();
  // Without a manager nothing is cleared, so the request waits for a later call.
  if (!manager || !manager->refreshUpgrade) return;
  // Cleared before the refresh runs, so one request gives one refresh and a request made during it
  // isn't lost.
  manager->refreshUpgrade = false;
  if (auto* upgrades = engine::GameObject::FindObjectOfType<Upgrades>(true))
    upgrades->RefreshUpgrade(manager->helperTowers, nullptr);
}

// Counts home records named "Tower 1" at every level, those still upgrading included.
int TerritoryScript::NumberOfSnipers() {
  Values* home = Record(homeTerritory);
  if (!home || !home->towers.is_array()) return 0;
  int count = 0;
  for (const engine::Json& record : home->towers)
    if (record.is_object() && record.value("name", engine::Json()) == "Tower 1") ++count;
  return count;
}

}  // namespace game
