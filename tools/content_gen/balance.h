#pragma once
// The balance tables, derived from the growth curves of inputs/balance.json (the formulas are
// written out there and in docs/balance.md). Each table lands in one place: the building, troop
// and hero templates hold their own unit tables, the balance templates the tables of one owner
// component each.
#include <string>
#include <vector>

#include "engine/services/json.h"
#include "tools/content_gen/inputs.h"

namespace content {

// One curve of balance.json: geometric (base * growth^L) or linear (base + slope * L), rounded
// to its step.
struct Curve {
  std::string formula;
  double growth = 1, slope = 0, step = 1;
  double At(double base, int level) const;
  std::vector<double> Table(double base, int count) const;
  std::vector<long long> WholeTable(double base, int count) const;
};
Curve CurveOf(const engine::Json& balance, const std::string& name);
// A linear curve written in place: {"base", "slope", "step"} (the base is the caller's).
Curve LinearOf(const engine::Json& spec);
// The territory formula: low + (high - low) * (n / (count - 1))^power, rounded to its step.
std::vector<long long> TerritoryTable(const engine::Json& spec, int count);

struct BuildingTables {
  std::string kind, prefix, maxLevelField;
  int towerType = 0, maxLevel = 0;
  double shotInterval = 0;
  std::vector<long long> health, damage, price, instant, experience;
  std::vector<double> time;
};

struct TroopTables {
  std::string kind, name, templateName, objectName, prefix;
  int troopType = 0, maxLevel = 0;
  std::vector<long long> health, damage, unitSize, price, produceTime;
  std::vector<double> upgradeTime;
  std::vector<long long> upgradePrice, upgradeExperience, upgradeInstant;
  const engine::Json* spec = nullptr;
};

struct HeroTables {
  std::string name;
  std::vector<long long> health, damage, energy, upgradePrice, upgradeTime, upgradeInstant, experience;
  // Per ability 0..2: value, price (parts), instant price, time, the hero level it needs.
  std::vector<long long> abilityValue[3], abilityPrice[3], abilityInstant[3], abilityTime[3], abilityLimit[3];
  std::vector<long long> manaCost[2];
};

struct Balance {
  const engine::Json* in = nullptr;  // balance.json
  double secondsPerDiamondPrice = 0;
  std::vector<BuildingTables> buildings;  // by TOWER_TYPES value
  std::vector<TroopTables> troops;        // TROOP1..TROOP4, DRON
  TroopTables artillery, healing;
  std::vector<HeroTables> heroes;  // Vodo Zod, Zad Ara, Zuzo Dadiva
};

Balance ComputeBalance(const Inputs& inputs);

// TOWER_TYPES names by value, and the value of a name.
const std::vector<std::string>& TowerTypeNames();
int TowerTypeOf(const std::string& name);

engine::Json Whole(const std::vector<long long>& v);
engine::Json Reals(const std::vector<double>& v);

}  // namespace content
