/*
 * Turns the balance JSON into per-level tables for buildings, troops, heroes and territories. For
 * each entry ComputeBalance looks up a named curve with CurveOf, feeds it the entry's base value
 * and a count, and stores the table it returns. Experience and diamond prices are derived from the
 * finished price and time tables, so those have to be filled first. The result keeps pointers into
 * the input JSON, which must outlive it.
 */
#include "tools/content_gen/balance.h"

#include <cmath>
#include <stdexcept>

namespace content {

// Scales first and then rounds to a multiple of step, halves away from zero: base 100, growth 1.1,
// step 5 at level 2 gives 121, which is 24.2 steps, so 120. Any formula other than "linear" counts
// as geometric here. The step divides, so it must not be zero.
double Curve::At(double base, int level) const {
  double raw = formula == "linear" ? base + slope * level : base * std::pow(growth, level);
  double v = std::round(raw / step) * step;
  return std::round(v * 1000) / 1000;  // steps like 0.5 stay exact in print
}

// Holds levels 0 to count - 1, so a caller that wants maxLevel included passes maxLevel + 1.
std::vector<double> Curve::Table(double base, int count) const {
  std::vector<double> out;
  for (int l = 0; l < count; ++l) out.push_back(At(base, l));
  return out;
}

// Rounds a second time, after the step: a curve value of 2.5 from step 0.5 is stored as 3.
std::vector<long long> Curve::WholeTable(double base, int count) const {
  std::vector<long long> out;
  for (int l = 0; l < count; ++l) out.push_back((long long)std::llround(At(base, l)));
  return out;
}

// Reads just the parameter its formula uses. An unknown formula throws here, before Curve::At
// could take it for geometric.
Curve CurveOf(const engine::Json& balance, const std::string& name) {
  const engine::Json& c = At(At(balance, "curves"), name);
  Curve curve;
  curve.formula = At(c, "formula").get<std::string>();
  if (curve.formula == "geometric")
    curve.growth = Number(c, "growth");
  else if (curve.formula == "linear")
    curve.slope = Number(c, "slope");
  else
    throw std::runtime_error("curve \"" + name + "\" has an unknown formula");
  curve.step = Number(c, "step");
  return curve;
}

Curve LinearOf(const engine::Json& spec) {
  Curve c;
  c.formula = "linear";
  c.slope = Number(spec, "slope");
  c.step = Number(spec, "step");
  return c;
}

namespace {

// Each level yields at least 1 point: price 30 at 0.01 per price rounds to 0 and is lifted to 1.
std::vector<long long> Experience(const std::vector<long long>& price, double perPrice) {
  std::vector<long long> out;
  for (long long p : price) out.push_back(std::max<long long>(1, std::llround(double(p) * perPrice)));
  return out;
}

// A started block of time costs a whole diamond: 61 s at 60 s per diamond costs 2, while 0 s costs
// 0.
std::vector<long long> Instant(const std::vector<double>& time, double secondsPerDiamond) {
  std::vector<long long> out;
  for (double t : time) out.push_back((long long)std::ceil(t / secondsPerDiamond));
  return out;
}

// An entry without "kind" still gets its prices and times, but its names, health and damage stay
// empty.
TroopTables Troop(const engine::Json& b, const engine::Json& spec, int type, double spd) {
  TroopTables t;
  t.spec = &spec;
  t.troopType = type;
  t.maxLevel = int(Number(spec, "maxLevel"));
  int n = t.maxLevel + 1;
  if (spec.contains("kind")) {
    t.kind = At(spec, "kind").get<std::string>();
    t.name = At(spec, "name").get<std::string>();
    t.templateName = At(spec, "template").get<std::string>();
    t.objectName = At(spec, "object").get<std::string>();
    t.prefix = At(spec, "prefix").get<std::string>();
    t.health = CurveOf(b, "troopHealth").WholeTable(Number(spec, "health"), n);
    t.damage = CurveOf(b, "troopDamage").WholeTable(Number(spec, "damage"), n);
  }
  t.unitSize.assign(size_t(n), (long long)Number(spec, "unitSize"));
  t.price = CurveOf(b, "troopPrice").WholeTable(Number(spec, "price"), n);
  t.produceTime = CurveOf(b, "troopProduceTime").WholeTable(Number(spec, "produceTime"), n);
  // Stays a table of doubles, so Instant below rounds up from the curve's own value and not from
  // whole seconds.
  t.upgradeTime = CurveOf(b, "troopUpgradeTime").Table(Number(spec, "upgradeTime"), n);
  t.upgradePrice = CurveOf(b, "troopUpgradePrice").WholeTable(Number(spec, "upgradePrice"), n);
  t.upgradeExperience = Experience(t.upgradePrice, Number(At(b, "troops"), "upgradeExperiencePerPrice"));
  t.upgradeInstant = Instant(t.upgradeTime, spd);
  return t;
}

}  // namespace

// Eases from low to high: with low 100, high 1000, power 2, step 10 and count 11, n = 5 gives t =
// 0.5, then 100 + 900 * 0.25 = 325, rounded to 330.
std::vector<long long> TerritoryTable(const engine::Json& spec, int count) {
  double lo = Number(spec, "low"), hi = Number(spec, "high"), power = Number(spec, "power"),
         step = Number(spec, "step");
  std::vector<long long> out;
  for (int n = 0; n < count; ++n) {
    // A single territory would divide by zero here, so it takes t = 0.
    double t = count > 1 ? double(n) / double(count - 1) : 0;
    out.push_back((long long)std::llround(std::round((lo + (hi - lo) * std::pow(t, power)) / step) * step));
  }
  // The first territories may be set apart from the curve (the main tutorial's first conquest).
  if (spec.contains("first")) {
    const std::vector<double> first = Numbers(spec, "first");
    // These values skip the step rounding, and entries beyond the table's length are ignored.
    for (size_t n = 0; n < first.size() && n < out.size(); ++n) out[n] = (long long)std::llround(first[n]);
  }
  return out;
}

// The position is the type value (GoldStock is 9), so inserting or moving a name renumbers others.
const std::vector<std::string>& TowerTypeNames() {
  static const std::vector<std::string> names = {"TOWER1",        "TOWER2",       "TOWER3", "TOWER4", "TOWER5",
                                                 "TOWER6",        "TELEPORT",     "TOWER7", "TOWER8", "GoldStock",
                                                 "TitaniumStock", "TitaniumMine", "TOWER9", "TOWER10"};
  return names;
}

int TowerTypeOf(const std::string& name) {
  const auto& names = TowerTypeNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return int(i);
  throw std::runtime_error("unknown building kind \"" + name + "\"");
}

engine::Json Whole(const std::vector<long long>& v) {
  engine::Json j = engine::Json::array();
  for (long long x : v) j.push_back(x);
  return j;
}

engine::Json Reals(const std::vector<double>& v) {
  engine::Json j = engine::Json::array();
  for (double x : v) j.push_back(x);
  return j;
}

Balance ComputeBalance(const Inputs& inputs) {
  const engine::Json& b = inputs.balance;
  Balance out;
  out.in = &b;
  out.secondsPerDiamondPrice = Number(b, "secondsPerDiamondPrice");
  const double expPerPrice = Number(b, "experiencePerPrice");
  for (const auto& k : At(At(b, "buildings"), "kinds")) {
    BuildingTables t;
    t.kind = At(k, "kind").get<std::string>();
    t.prefix = At(k, "prefix").get<std::string>();
    t.maxLevelField = At(k, "maxLevelField").get<std::string>();
    t.towerType = TowerTypeOf(t.kind);
    // Keeps index and type equal in out.buildings, so it can be indexed by type. A swapped or
    // repeated kind, or a gap, throws.
    if (t.towerType != int(out.buildings.size())) throw std::runtime_error("buildings must be in TOWER_TYPES order");
    t.maxLevel = int(Number(k, "maxLevel"));
    int n = t.maxLevel + 1;
    t.shotInterval = Number(k, "shotInterval");
    t.health = CurveOf(b, "buildingHealth").WholeTable(Number(k, "health"), n);
    t.damage = CurveOf(b, "buildingDamage").WholeTable(Number(k, "damage"), n);
    t.price = CurveOf(b, "buildingPrice").WholeTable(Number(k, "price"), n);
    t.time = CurveOf(b, "buildingTime").Table(Number(k, "time"), n);
    t.instant = Instant(t.time, out.secondsPerDiamondPrice);
    t.experience = Experience(t.price, expPerPrice);
    // The levels the main tutorial builds give one point each: its restart rules count on the
    // whole tutorial staying within a few points.
    if (k.contains("firstLevelsExperience")) {
      const std::vector<double> first = Numbers(k, "firstLevelsExperience");
      if (first.size() > t.experience.size()) throw std::runtime_error(t.kind + " has more first levels than levels");
      // Replaces the derived values, including their minimum of 1.
      for (size_t l = 0; l < first.size(); ++l) t.experience[l] = (long long)std::llround(first[l]);
    }
    out.buildings.push_back(t);
  }
  const engine::Json& troops = At(b, "troops");
  int type = 0;
  // Types follow the JSON order from 0. Artillery and healing take the fixed 5 and 6, which leaves
  // room for five kinds.
  for (const auto& k : At(troops, "kinds")) out.troops.push_back(Troop(b, k, type++, out.secondsPerDiamondPrice));
  out.artillery = Troop(b, At(troops, "artillery"), 5, out.secondsPerDiamondPrice);
  out.healing = Troop(b, At(troops, "healing"), 6, out.secondsPerDiamondPrice);

  const engine::Json& h = At(b, "heroes");
  // Hero and ability levels start at 1: their tables have maxLevel entries with level 1 at index
  // 0, where buildings and troops have maxLevel + 1 entries from level 0.
  const int maxLevel = int(Number(h, "maxLevel")), abilityMax = int(Number(h, "abilityMaxLevel"));
  for (int i = 0; i < 3; ++i) {
    HeroTables t;
    t.name = At(h, "names")[size_t(i)].get<std::string>();
    auto base = [&](const char* key) { return Numbers(h, key).at(size_t(i)); };
    t.health = CurveOf(b, "heroStat").WholeTable(base("health"), maxLevel);
    t.damage = CurveOf(b, "heroDamage").WholeTable(base("damage"), maxLevel);
    t.energy = CurveOf(b, "heroEnergy").WholeTable(base("energy"), maxLevel);
    t.upgradePrice = CurveOf(b, "heroUpgradePrice").WholeTable(Number(h, "upgradePrice"), maxLevel);
    t.upgradeTime = CurveOf(b, "heroUpgradeTime").WholeTable(Number(h, "upgradeTime"), maxLevel);
    std::vector<double> times(t.upgradeTime.begin(), t.upgradeTime.end());
    t.upgradeInstant = Instant(times, out.secondsPerDiamondPrice);
    t.experience = Experience(t.upgradePrice, Number(h, "experiencePerPrice"));
    for (int a = 0; a < 3; ++a) {
      // The third ability is a linear percentage for each hero. The second hero's first ability is
      // a time in seconds, also linear: base 2, slope 0.4 and step 1 give 2, 2, 3, 3, 4. The rest
      // scale their own abilityBase value along one shared curve.
      if (a == 2) {
        t.abilityValue[a] =
            LinearOf(At(h, "passivePercent")).WholeTable(Number(At(h, "passivePercent"), "base"), abilityMax);
      } else if (i == 1 && a == 0) {
        t.abilityValue[a] =
            LinearOf(At(h, "freezeSeconds")).WholeTable(Number(At(h, "freezeSeconds"), "base"), abilityMax);
      } else {
        double v0 = At(h, "abilityBase")[size_t(i)][size_t(a)].get<double>();
        t.abilityValue[a] = CurveOf(b, "abilityValue").WholeTable(v0, abilityMax);
      }
      t.abilityPrice[a] = CurveOf(b, "abilityPrice").WholeTable(Number(h, "abilityPrice"), abilityMax);
      t.abilityTime[a] = CurveOf(b, "abilityTime").WholeTable(Number(h, "abilityTime"), abilityMax);
      std::vector<double> at(t.abilityTime[a].begin(), t.abilityTime[a].end());
      t.abilityInstant[a] = Instant(at, out.secondsPerDiamondPrice);
      // Ability level A asks for hero level 2A, so a hero's abilities keep pace with the hero.
      for (int l = 1; l <= abilityMax; ++l) t.abilityLimit[a].push_back(std::min(maxLevel, 2 * l));
    }
    // The passive third ability has no mana table. These tables run over manaCostUses entries, not
    // over levels.
    for (int a = 0; a < 2; ++a)
      t.manaCost[a] = CurveOf(b, "abilityManaCost")
                          .WholeTable(Numbers(h, "abilityManaCost").at(size_t(a)), int(Number(h, "manaCostUses")));
    out.heroes.push_back(t);
  }
  return out;
}

}  // namespace content
