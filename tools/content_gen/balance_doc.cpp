// docs/balance.md and its charts: the formulas of the balance with their constants, a chart of
// each family of curves, and the values they give at the first and the last level.
#include "tools/content_gen/balance_doc.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "tools/content_gen/charts.h"

namespace content {
namespace {

// Whole numbers go through %lld because %g would print 1500000 as 1.5e+06. Others get the six
// significant digits of %g, so 1.15 stays 1.15. The 1e-9 tolerance absorbs floating-point noise
// such as 3.0000000001.
std::string Fmt(double v) {
  char buf[32];
  if (std::abs(v - std::round(v)) < 1e-9)
    std::snprintf(buf, sizeof buf, "%lld", (long long)std::llround(v));
  else
    std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The curve for base 1, without its step rounding, so that curves with very different bases fit
// one chart. Growth 1.5 gives 1, 1.5, 2.25; slope 0.5 gives 1, 1.5, 2.
std::vector<double> Multiples(const Curve& c, int count) {
  std::vector<double> out;
  for (int l = 0; l < count; ++l) out.push_back(c.formula == "linear" ? 1 + c.slope * l : std::pow(c.growth, l));
  return out;
}

ChartSeries CurveSeries(const engine::Json& b, const std::string& name, int count) {
  return {name, Multiples(CurveOf(b, name), count)};
}

std::string CurveRows(const engine::Json& b, const std::vector<std::string>& names) {
  std::string out = "| curve | formula | growth per level | rounded to |\n|---|---|---|---|\n";
  for (const std::string& n : names) {
    Curve c = CurveOf(b, n);
    out += "| `" + n + "` | " + c.formula + " | " + (c.formula == "linear" ? "+" + Fmt(c.slope) : "x" + Fmt(c.growth)) +
           " | " + Fmt(c.step) + " |\n";
  }
  return out;
}

// An empty table gives an empty cell; a table of one level prints its value twice.
template <class T>
std::string FirstLast(const std::vector<T>& v) {
  return v.empty() ? "" : Fmt(double(v.front())) + " .. " + Fmt(double(v.back()));
}

// The stage event's reward of one kind (index i) for a stage and an experience, by the event's
// own formula (see docs/balance.md): kept here only to chart it.
double EventReward(const engine::Json& e, size_t i, double exp, int stage) {
  // Beyond maxExp t stays at 1, so the reward stops growing with experience.
  double M = Number(e, "maxExp"), t = std::min(exp / M, 1.0);
  double b = At(e, "stage1AtZero")[i].get<double>(), c = At(e, "stage1AtMax")[i].get<double>();
  double g0 = At(e, "bonusAtZero")[i].get<double>(), g1 = At(e, "bonusAtMax")[i].get<double>();
  std::vector<double> p = Numbers(e, "weights");
  // Stage 1 gives h = 0 and so no stage bonus; stage 3 with maxStage 6 gives h = 1/3, and 1/9 of
  // the bonus is added.
  double h = (stage - 1) / Number(e, "maxStage");
  // Each of the three weighted terms runs from 0 at t = 0 to 1 at t = 1, along different shapes:
  // at t = 0.5 they are 0.866, 0.5 and 0.871. Without the bonus the reward therefore starts at b,
  // and it reaches c when the weights add up to 1.
  return b + (c - b) * (p[1] * std::sqrt(1 - (1 - t) * (1 - t)) + p[0] * t + p[2] * std::pow(t, 0.2)) +
         (g0 + (g1 - g0) * t) * h * h;
}

}  // namespace

// Writes the page from top to bottom into md while the charts collect in files, then puts the page
// in front of them. bal must come from ComputeBalance, since bal.in is followed without a check,
// and the inputs behind it must still be alive.
std::vector<GeneratedFile> BalanceDocs(const Balance& bal, const Inputs& in) {
  const engine::Json& b = *bal.in;
  std::vector<GeneratedFile> files;
  // Each call also adds a file, besides returning the markdown that shows it. The link is relative
  // to docs/: troops.png is stored as docs/balance/troops.png and linked as balance/troops.png.
  auto chart = [&](const std::string& file, const LineChart& c) {
    files.push_back({"docs/balance/" + file, ChartPng(c)});
    return "![" + c.title + "](balance/" + file + ")\n";
  };
  std::ostringstream md;
  md << "# Balance\n\n"
        "Written by `tools/content_gen` from `tools/content_gen/inputs/balance.json` (the curves) and\n"
        "`tools/content_gen/inputs/territories.json` (names, seeds, unlocks). Change a curve there and run\n"
        "`content_gen`: every table below, the templates under `assets/templates/balance/` and the units'\n"
        "templates follow. Never edit the generated tables by hand.\n\n"
        "## The formulas\n\n";
  // The formula texts are printed as they stand in the JSON, not evaluated, so a change to the
  // calculation in Curve::At needs the text changed as well.
  for (const auto& [name, text] : At(b, "formulas").items())
    md << "- **" << name << "**: `" << text.get<std::string>() << "`\n";
  md << "\nwith `secondsPerDiamondPrice` = " << Fmt(bal.secondsPerDiamondPrice)
     << " and a building's `experiencePerPrice` = " << Fmt(Number(b, "experiencePerPrice")) << ".\n\n";

  md << "## Buildings\n\n"
     << CurveRows(b, {"buildingHealth", "buildingDamage", "buildingPrice", "buildingTime"}) << "\n";
  // 25 points are levels 0 to 24. The count is fixed here and doesn't follow the maxLevel of the
  // kinds.
  md << chart("buildings.png", {"Buildings: multiple of level 0",
                                "level",
                                "",
                                {CurveSeries(b, "buildingHealth", 25), CurveSeries(b, "buildingDamage", 25),
                                 CurveSeries(b, "buildingPrice", 25), CurveSeries(b, "buildingTime", 25)},
                                true});
  md << "\n| kind | levels | health | damage | titanium price | build time (s) | experience "
        "|\n|---|---|---|---|---|---|---|\n";
  for (const BuildingTables& t : bal.buildings)
    md << "| " << t.kind << " | 0.." << t.maxLevel << " | " << FirstLast(t.health) << " | " << FirstLast(t.damage)
       << " | " << FirstLast(t.price) << " | " << FirstLast(t.time) << " | " << FirstLast(t.experience) << " |\n";

  md << "\n## Troops\n\n"
     << CurveRows(b, {"troopHealth", "troopDamage", "troopPrice", "troopProduceTime", "troopUpgradePrice",
                      "troopUpgradeTime"})
     << "\n";
  md << chart("troops.png", {"Troops: multiple of level 0",
                             "level",
                             "",
                             {CurveSeries(b, "troopHealth", 15), CurveSeries(b, "troopDamage", 15),
                              CurveSeries(b, "troopPrice", 15), CurveSeries(b, "troopProduceTime", 15),
                              CurveSeries(b, "troopUpgradePrice", 15), CurveSeries(b, "troopUpgradeTime", 15)},
                             true});
  md << "\n| troop | levels | health | damage | unit size | coins | production (s) | upgrade coins |\n"
        "|---|---|---|---|---|---|---|---|\n";
  // Artillery and healing are not in this list. The unit size is the same at each level, so the
  // first entry stands for the whole table.
  for (const TroopTables& t : bal.troops)
    md << "| " << t.name << " | 0.." << t.maxLevel << " | " << FirstLast(t.health) << " | " << FirstLast(t.damage)
       << " | " << t.unitSize.front() << " | " << FirstLast(t.price) << " | " << FirstLast(t.produceTime) << " | "
       << FirstLast(t.upgradePrice) << " |\n";
  // The 30 and 20 in this text are typed in, not read from the curves, so they have to be kept in
  // step by hand.
  md << "\nUpgrade experience is `upgradeExperiencePerPrice` = "
     << Fmt(Number(At(b, "troops"), "upgradeExperiencePerPrice"))
     << " of the upgrade's coins. The factory's and the transport's capacities follow `factoryCapacity`, "
        "their prices `factoryPrice`; step 0 is the starting capacity (30 places in the factory, so a stored 20 "
        "is corrected onto the table).\n";

  md << "\n## Heroes\n\n"
     << CurveRows(b, {"heroStat", "heroDamage", "heroEnergy", "heroUpgradePrice", "heroUpgradeTime", "abilityValue",
                      "abilityPrice", "abilityTime", "abilityManaCost"})
     << "\n";
  // The first point is level 1 here, as in the hero tables, so 20 points are levels 1 to 20.
  md << chart("heroes.png", {"Heroes and abilities: multiple of level 1",
                             "level",
                             "",
                             {CurveSeries(b, "heroStat", 20), CurveSeries(b, "heroDamage", 20),
                              CurveSeries(b, "heroUpgradePrice", 20), CurveSeries(b, "heroUpgradeTime", 20),
                              CurveSeries(b, "abilityValue", 20), CurveSeries(b, "abilityTime", 20)},
                             true,
                             1});
  md << "\n| hero | health | damage | energy | upgrade coins | upgrade time (s) |\n|---|---|---|---|---|---|\n";
  for (const HeroTables& h : bal.heroes)
    md << "| " << h.name << " | " << FirstLast(h.health) << " | " << FirstLast(h.damage) << " | " << FirstLast(h.energy)
       << " | " << FirstLast(h.upgradePrice) << " | " << FirstLast(h.upgradeTime) << " |\n";
  // These percentages and seconds are literals too; the tables take theirs from passivePercent and
  // freezeSeconds.
  md << "\nAbility level A asks for hero level 2A. The passive abilities add a linear percentage (5 % and 1 % "
        "more per level); Zad Ara's freeze lasts 2 s and 0.4 s more per level, rounded to whole seconds.\n";

  md << "\n## Economy\n\n"
     << CurveRows(b, {"capacity", "production", "stockCapacity", "factoryCapacity", "factoryPrice"}) << "\n";
  md << chart("economy.png",
              {"Economy: multiple of level 0",
               "level",
               "",
               {CurveSeries(b, "capacity", 20), CurveSeries(b, "production", 20), CurveSeries(b, "stockCapacity", 10),
                CurveSeries(b, "factoryCapacity", 10), CurveSeries(b, "factoryPrice", 10)},
               true});
  const engine::Json& e = At(b, "economy");
  md << "\nThe Teleport's interest is linear: " << Fmt(Number(At(e, "teleportInterestPercent"), "base")) << " % plus "
     << Fmt(Number(At(e, "teleportInterestPercent"), "slope")) << " % per level; each owned territory adds "
     << Fmt(Number(e, "coinsPerOneTerritory")) << " coins an hour.\n";

  const engine::Json& terr = At(b, "territories");
  const int n = int(in.territories.size());
  md << "\n## Territories\n\n| table | first territory | last territory | power |\n|---|---|---|---|\n";
  LineChart territories{"Territories: share of the last territory's value", "territory", "", {}, false};
  // Each key needs an entry with low, high, power and step under territories. The order here is
  // the order of the rows and of the series.
  for (const char* key :
       {"price", "expLimit", "minStrength", "coinReward", "titaniumReward", "partsReward", "powerCellReward"}) {
    const engine::Json& spec = At(terr, key);
    md << "| `" << key << "` | " << Fmt(Number(spec, "low")) << " | " << Fmt(Number(spec, "high")) << " | "
       << Fmt(Number(spec, "power")) << " |\n";
    // Computed for the actual number of territories and with any "first" values applied, so a
    // series can start away from the low shown in its row.
    std::vector<long long> table = TerritoryTable(spec, n);
    ChartSeries s{key, {}};
    // Dividing by the last value puts tables of different size on one scale: 50 in a table ending
    // at 200 becomes 0.25. The lower bound of 1 avoids dividing by zero when the table ends at 0.
    for (long long v : table) s.values.push_back(double(v) / double(std::max<long long>(1, table.back())));
    territories.series.push_back(s);
  }
  md << "\n" << chart("territories.png", territories);
  md << "\nThe price of a territory, the experience it needs before it shows on the map, the strength shown "
        "for its base and its four rewards (the finish zone pays the coins and titanium in proportion to the "
        "destroyed buildings' strength).\n";

  const engine::Json& ev = At(b, "event");
  LineChart event{"Stage event: coins for a won stage", "experience (thousands)", "", {}, false};
  for (int stage : {1, 3, 6}) {
    ChartSeries s{"stage " + std::to_string(stage), {}};
    // One point per 1000 experience, both ends included: maxExp 50000 gives 51 points. The integer
    // division cuts off a remainder below 1000. Reward index 0 is the coins.
    for (int x = 0; x <= int(Number(ev, "maxExp")) / 1000; ++x)
      s.values.push_back(EventReward(ev, 0, x * 1000.0, stage));
    event.series.push_back(s);
  }
  // This text repeats the calculation in EventReward, so the two have to change together. The
  // weights are dumped in JSON order, which is p0, p1, p2.
  md << "\n## Stage event\n\nA stage's reward of each kind: `b + (c - b) * (p1 * sqrt(1 - (1 - t)^2) + p0 * t + p2 * "
        "t^0.2) + (g0 + (g1 - g0) * t) * h^2` with `t` the experience over `maxExp` = "
     << Fmt(Number(ev, "maxExp")) << " and `h` = (stage - 1) / " << Fmt(Number(ev, "maxStage"))
     << "; weights p0, p1, p2 = " << At(ev, "weights").dump() << ".\n\n";
  md << chart("event.png", event);

  const engine::Json& col = At(b, "colonies");
  // Each pair holds the yield at 0 experience first and the yield at maxExp second.
  md << "\n## Colonies\n\nThe whole colony set yields " << Fmt(At(col, "coins")[0].get<double>()) << " to "
     << Fmt(At(col, "coins")[1].get<double>()) << " coins and " << Fmt(At(col, "titanium")[0].get<double>()) << " to "
     << Fmt(At(col, "titanium")[1].get<double>()) << " titanium an hour between 0 and " << Fmt(Number(col, "maxExp"))
     << " experience; the groups of colonies (count, share) are " << At(col, "groups").dump() << ".\n";

  const engine::Json& waves = At(b, "homeWaves");
  md << "\n## Attack waves on the home base\n\nEvery " << Fmt(Number(waves, "checkInterval"))
     << " s of play on the home territory a check brings a wave with the chance `1 - (1 - p0) * k^n` after `n` "
        "checks without one (p0 = "
     << Fmt(Number(waves, "chance")) << ", k = " << Fmt(Number(waves, "chanceFactor"))
     << "). The group comes by the player's experience (at most the limit; the last above every limit); "
        "a held defence pays each reward rolled in [v, 2v), a wave at the castle takes 20 of every full 100 "
        "coins and titanium.\n\n"
        "| group | up to experience | units (TROOP1..4, DRON) | levels | coins | titanium | parts | power cells |\n"
        "|---|---|---|---|---|---|---|---|\n";
  const engine::Json& groups = At(waves, "groups");
  // Group g takes its limit and rewards from the same index of the parallel lists, so each of
  // those needs an entry per group. The page counts groups from 1.
  for (size_t g = 0; g < groups.size(); ++g) {
    // A group is one flat list: numbers 0 to 4 are the units per type, 5 to 9 their levels.
    // [4,2,0,0,0,1,1,0,0,0] prints as "4, 2, 0, 0, 0" and "1, 1, 0, 0, 0".
    auto range = [&](size_t from) {
      std::string text;
      for (size_t i = from; i < from + 5; ++i) text += (i > from ? ", " : "") + groups[g][i].dump();
      return text;
    };
    md << "| " << g + 1 << " | " << At(waves, "expLimits")[g].dump() << " | " << range(0) << " | " << range(5) << " | "
       << At(waves, "coinRewards")[g].dump() << " | " << At(waves, "titaniumRewards")[g].dump() << " | "
       << At(waves, "partsRewards")[g].dump() << " | " << At(waves, "powerCellRewards")[g].dump() << " |\n";
  }

  md << "\n## What owning a territory unlocks\n\n| territory | unlocks |\n|---|---|\n";
  // Matched by position with unlocks.towerSlots, so a repeated name is a separate slot, and
  // towerSlots may hold at most these 25.
  const char* slotNames[] = {
      "Sniper",        "Sniper",      "Sniper",      "Sniper",         "Cannon",        "Cannon",
      "Machine Gun",   "Howitzer",    "Thunder Gun", "Laser Gun",      "Taunt Tower",   "Taunt Tower",
      "Taunt Tower",   "Taunt Tower", "Taunt Tower", "Taunt Tower",    "Mine",          "Mine",
      "Mine",          "Mine",        "Gold Stock",  "Titanium Stock", "Titanium Mine", "Shield Generator",
      "Energy Booster"};
  const char* heroNames[] = {"Vodo Zod", "Zad Ara", "Zuzo Dadiva"};
  for (int t = 0; t < n; ++t) {
    std::string what;
    // A slot is listed at the territory whose index it holds; a territory that opens two Sniper
    // slots reads "Sniper, Sniper".
    for (size_t s = 0; s < in.unlocks.towerSlots.size(); ++s)
      if (in.unlocks.towerSlots[s] == t) what += std::string(what.empty() ? "" : ", ") + slotNames[s];
    if (in.unlocks.droneTerritory == t) what += std::string(what.empty() ? "" : ", ") + "the drone";
    for (size_t h = 0; h < 3; ++h)
      if (in.unlocks.heroTerritories[h] == t) what += std::string(what.empty() ? "" : ", ") + heroNames[h];
    // Territories that unlock nothing get no row. The number shown is the index, counted from 0.
    if (!what.empty()) md << "| " << t << " " << in.territories[size_t(t)].enemy << " | " << what << " |\n";
  }
  files.insert(files.begin(), {"docs/balance.md", md.str()});
  return files;
}

}  // namespace content
