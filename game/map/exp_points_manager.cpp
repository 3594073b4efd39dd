/*
 * Keeps the player's experience total and shows it on screen. CalculateExpPoints rebuilds the
 * number from what the player owns, adding five separate terms, while UpdateExpPoints adds a
 * single gain to the running total. Both store the result in expPoints, clamped to the int range,
 * and refresh the text. The terms read step tables held by the linked components, and a component
 * that is not linked contributes 0. Territory limits are compared with expPoints to announce a
 * newly reachable territory or to name one still ahead.
 */
#include "game/map/exp_points_manager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/type_registry.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/ui/text.h"
#include "game/base/army/troop_factory.h"
#include "game/base/army/troops_upgrades.h"
#include "game/base/jobs/upgrades.h"
#include "game/base/pub/pub_manager.h"
#include "game/combat/towers/tower_types.h"
#include "game/core/home/achievements_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/number_text.h"
#include "game/core/ui/warning_text.h"
#include "game/map/territory_script.h"

namespace game {

REDOUBT_COMPONENT(ExpPointsManager)

namespace {

// Entries 0 to last (inclusive) of a table, those that exist.
int64_t SumTo(const std::vector<int>* table, int64_t last) {
  // The last index is inclusive, so 2 adds entries 0, 1 and 2. A negative index or a missing table
  // gives 0, and an index past the end adds just the entries that exist.
  if (!table || last < 0) return 0;
  int64_t sum = 0;
  const size_t end = size_t(std::min<int64_t>(last + 1, int64_t(table->size())));
  for (size_t i = 0; i < end; ++i) sum += (*table)[i];
  return sum;
}

// The building experience table of each TOWER_TYPES value.
const std::vector<int>* BuildingTable(const Upgrades& u, int64_t kind) {
  // The position in this array is the TOWER_TYPES value, so the order must follow that enum: value
  // 6 picks the teleport table, value 9 the gold stock table. A kind outside the enum yields null,
  // which BuildingsTerm reports.
  const std::array<const std::vector<int>*, kTowerTypeCount> tables = {
      &u.tower1ExpPointsByLvl,    &u.tower2ExpPointsByLvl,        &u.tower3ExpPointsByLvl,
      &u.tower4ExpPointsByLvl,    &u.tower5ExpPointsByLvl,        &u.tower6ExpPointsByLvl,
      &u.teleportExpPointsByLvl,  &u.tower7ExpPointsByLvl,        &u.tower8ExpPointsByLvl,
      &u.goldStockExpPointsByLvl, &u.titaniumStockExpPointsByLvl, &u.titaniumMineExpPointsByLvl,
      &u.tower9ExpPointsByLvl,    &u.tower10ExpPointsByLvl};
  return IsTowerType(kind) ? tables[size_t(kind)] : nullptr;
}

// Entries 0 to k of `exp`, k the capacity's step in `steps`; nothing when it is not a step.
int64_t CapacityTerm(int capacity, const std::vector<int>& steps, const std::vector<int>& exp) {
  // The capacity is matched by exact value. With steps 10, 20, 30 a capacity of 20 is found at
  // index 1, so entries 0 and 1 of exp are added.
  auto it = std::find(steps.begin(), steps.end(), capacity);
  return it == steps.end() ? 0 : SumTo(&exp, it - steps.begin());
}

// The sums run in 64 bits and are narrowed only here, so a huge total stops at the int limit
// instead of wrapping to a negative number.
int ClampToInt(int64_t value) { return int(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

void ExpPointsManager::Fields(engine::FieldList<ExpPointsManager>& f) {
  REDOUBT_FIELD(f, expPoints);
  REDOUBT_FIELD(f, expPointsText);
  REDOUBT_FIELD(f, saveLoadManager);
  REDOUBT_FIELD(f, upgrades);
  REDOUBT_FIELD(f, troopsUpgrades);
  REDOUBT_FIELD(f, troopFactory);
  REDOUBT_FIELD(f, pubManager);
  REDOUBT_FIELD(f, territoryScript);
  REDOUBT_FIELD(f, warningText);
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, achievementManager);
}

void ExpPointsManager::Methods(engine::MethodList<ExpPointsManager>& m) {
  REDOUBT_METHOD(m, UpdateExpPointsText);
  REDOUBT_METHOD(m, TerritoryUnlockInfo);
  REDOUBT_METHOD(m, ShowPlayerStrengthInfo);
}

// The event base reads this same key from the saved section to scale its stages, so the name must
// stay in step with that reader.
engine::Json ExpPointsManager::Serialize() const { return {{"ExpPoints", expPoints}}; }

// ---- the recount ----

int64_t ExpPointsManager::BuildingsTerm() const {
  if (!upgrades || !territoryScript) return 0;
  // The home territory is the first record with that status, as the map finds it.
  const Values* home = nullptr;
  for (const auto& [name, values] : territoryScript->territoryInfo)
    if (values.Status == int(TerritoryStatus::Home)) {
      home = &values;
      break;
    }
  if (!home || !home->towers.is_array()) return 0;
  int64_t sum = 0;
  for (const engine::Json& tower : home->towers) {
    if (!tower.is_object()) continue;
    const int64_t kind = engine::JsonToInt64(tower.value("towerType", engine::Json()), -1);
    const std::vector<int>* table = BuildingTable(*upgrades, kind);
    if (!table) {
      // The unknown building is left out and the count goes on, so the total comes out lower
      // rather than being abandoned.
      engine::LogError("Unknown TowerType when calculating ExpPoints! ExpPoints will not have a correct value!");
      continue;
    }
    // Building levels index the table directly: level 0 already earns entry 0. Troops, heroes and
    // abilities subtract 1 first, so their level 0 earns nothing.
    sum += SumTo(table, engine::JsonToInt64(tower.value("level", engine::Json()), -1));
  }
  return sum;
}

// A kind without a level is skipped. A troop at level 3 adds entries 0 to 2 of its own table.
int64_t ExpPointsManager::TroopsTerm() const {
  if (!troopsUpgrades) return 0;
  int64_t sum = 0;
  for (int troop = 1; troop <= TroopsUpgrades::kKinds; ++troop)
    if (std::optional<int> level = troopsUpgrades->LevelOfKind(troop))
      sum += SumTo(troopsUpgrades->UpgExpTable(troop), int64_t(*level) - 1);
  return sum;
}

int64_t ExpPointsManager::FactoryTerm() const {
  if (!troopFactory) return 0;
  const TroopFactory& f = *troopFactory;
  return CapacityTerm(f.maxFactoryCapacity, f.troopFactoryCapacityByLvl, f.factoryExpPoints) +
         CapacityTerm(f.maxLoadCapacity, f.loadCapacityByLvl, f.loadExpPoints);
}

// Each territory in one of the three statuses is worth one point, whatever its size or limit; the
// home territory is not counted.
int64_t ExpPointsManager::TerritoriesTerm() const {
  if (!territoryScript) return 0;
  int64_t sum = 0;
  for (const auto& [name, values] : territoryScript->territoryInfo)
    if (values.Status == int(TerritoryStatus::EnemyHeld) || values.Status == int(TerritoryStatus::Conquered) ||
        values.Status == int(TerritoryStatus::TakenByPlayer))
      ++sum;
  return sum;
}

int64_t ExpPointsManager::HeroesTerm() const {
  if (!pubManager) return 0;
  const std::vector<int>* heroTables[] = {&pubManager->hero1ExpPoints, &pubManager->hero2ExpPoints,
                                          &pubManager->hero3ExpPoints};
  int64_t sum = 0;
  const auto heroes = pubManager->Heroes();
  // Heroes and heroTables are paired by position, so both must keep the same order. A hero at
  // level 2 with abilities at 1 and 3 adds entries 0 to 1 of its own table, then entry 0 and
  // entries 0 to 2 of the ability table that all heroes share.
  for (size_t hero = 0; hero < heroes.size(); ++hero) {
    sum += SumTo(heroTables[hero], int64_t(heroes[hero].level) - 1);
    for (int ability : heroes[hero].abilityLvls) sum += SumTo(&pubManager->abilityExpPoints, int64_t(ability) - 1);
  }
  return sum;
}

void ExpPointsManager::CalculateExpPoints() {
  // The old value is replaced, not added to, so repeated calls with unchanged holdings give the
  // same number.
  expPoints = ClampToInt(BuildingsTerm() + TroopsTerm() + FactoryTerm() + TerritoriesTerm() + HeroesTerm());
  UpdateExpPointsText();
  // After a won attack on another player's base the colony income takes the new number, once.
  if (territoryScript) territoryScript->WriteToLastExp();
}

// ---- while the game runs ----

bool ExpPointsManager::CheckForUnlockedTerr(int addExpPoints) const {
  if (!territoryScript) return false;
  const int64_t after = int64_t(expPoints) + addExpPoints;
  // True only when this gain crosses a limit. With a limit of 100, going from 90 by 10 counts,
  // while going from 100 by 10 does not, so the same limit is not announced again on the next
  // gain.
  for (int limit : territoryScript->unlockTerrExpLimit)
    if (expPoints < limit && limit <= after) return true;
  return false;
}

void ExpPointsManager::UpdateExpPoints(int addExpPoints) {
  // This check must come before expPoints is raised, because it needs the old total; afterwards
  // the crossed limit would already look reached.
  if (CheckForUnlockedTerr(addExpPoints)) Notice(LanguageManager::getString("newTerrAvail"));
  expPoints = ClampToInt(int64_t(expPoints) + addExpPoints);
  // Achievements receive the new total, not the amount gained.
  if (achievementManager) achievementManager->OnExpPointsChanged(expPoints);
  UpdateExpPointsText();
}

void ExpPointsManager::UpdateExpPointsText() {
  if (expPointsText) expPointsText->text = N0(expPoints);
}

void ExpPointsManager::TerritoryUnlockInfo() {
  if (territoryScript)
    for (int limit : territoryScript->unlockTerrExpLimit)
      if (expPoints < limit) {
        Notice(LanguageManager::getString("expUnlockTerr1") + N0(limit) + LanguageManager::getString("expUnlockTerr2"));
        return;
      }
  Notice(LanguageManager::getString("allTerrUnlocked"));
}

void ExpPointsManager::ShowPlayerStrengthInfo() { Notice(LanguageManager::getString("playerStrInfo")); }

void ExpPointsManager::Notice(const std::string& text) const {
  if (warningText) warningText->ShowWarning(text, WarningText::kGreen);
}

}  // namespace game
