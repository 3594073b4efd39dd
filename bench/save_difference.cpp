// One periodic upload's comparison of the local record with the online copy, both a campaign of
// 60 territories with 40 towers each (2,400 towers, the record a few hundred KB), against what the
// same upload spends reading them: Base64, deciphering and parsing both files. Both are taken in
// turn within each iteration; "compare_over_load" is the ratio of their medians. The online copy
// differs as after a rebuild by the server: every tower at another height, some moved, a few
// values changed.
//
//   bench_save_difference --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/cipher.h"
#include "engine/services/json.h"
#include "game/online/save_difference.h"

namespace {

// Sealing and opening both take this key, so the timed loop gets back the very text that was
// enciphered before it.
constexpr std::string_view kKey = "b3nc-h4k3-y0ab12";
constexpr int kTerritories = 60;
constexpr int kTowersEach = 40;

// One tower as the record stores it. `kind` counts from 0 but the name from 1, so kind 0 is "Tower
// 1"; the fields without a parameter are equal in every tower.
engine::Json Tower(int kind, int level, double x, double y, double z) {
  return {{"position", {{"x", x}, {"y", y}, {"z", z}}},
          {"Id", -19456},
          {"level", level},
          {"name", "Tower " + std::to_string(kind + 1)},
          {"Upgrading", false},
          {"upgStartTime", "12/23/2010 11:50:18 AM"},
          {"UpgTotalTime", 0},
          {"UpgfirstBuild", false},
          {"towerType", kind}};
}

// The record; `online` puts the towers at the rebuild's height, moves every tenth and changes a
// few values.
engine::Json Record(bool online) {
  engine::Json territories = engine::Json::array();
  for (int t = 0; t < kTerritories; ++t) {
    engine::Json towers = engine::Json::array();
    for (int b = 0; b < kTowersEach; ++b) {
      // Eight columns 4 apart. Online, towers 0, 10, 20 and 30 of each territory shift by 2, half
      // a column, so none lands on a neighbour: tower 10 is in column 2, at 8 locally and at 10
      // online.
      const double x = (b % 8) * 4.0 + (online && b % 10 == 0 ? 2.0 : 0.0);
      // b / 8 is an integer division and gives the row: towers 8 to 15 share z = -4. Kind and
      // level come from b alone, so a tower differs between the two records only by its position.
      towers.push_back(Tower(b % 14, b % 20, x, online ? 0.01 : 0.0, (b / 8) * 4.0 - 8.0));
    }
    // Moving the array spares a copy of 40 towers. Territory 0 is the only one with status 3.
    territories.push_back({{"name", "Territory" + std::to_string(t)},
                           {"status", t == 0 ? 3 : 2},
                           {"enemy", "Enemy" + std::to_string(t)},
                           {"towers", std::move(towers)},
                           {"owned", true},
                           {"owner", "P"},
                           {"TGVersion", "Enemy" + std::to_string(t) + ".1.1"}});
  }
  engine::Json achievements = engine::Json::object();
  // The same text under each key in both records, so this section adds fields to compare but no
  // difference.
  for (const char* key :
       {"robotVal", "expVal", "ownedBasesVal", "hbDefendVal", "tCoinsVal", "towerUpgVal", "troopUpgVal",
        "useAbilityVal", "protectedBasesVal", "conqPlayerBasesVal", "ownedColoniesVal", "cCoinsVal", "conqNoLossVal"})
    achievements[key] = "1.2.3.4.5";
  // Used three times below, so it is copied there and not moved.
  engine::Json hero = {{"Level", 3}, {"Ability1Level", 2}, {"Ability2Level", 1}, {"Ability3Level", 1}};
  // Outside the towers, the two records differ in Coins (1700 locally, 1500 online), ExpPoints
  // (32700 and 32000) and queueTroops. The troop lists name engine::Json because a bare braced
  // list can't be an operand of ?:.
  return {
      {"TeleportManager", {{"TeleportHoldCoins", 12.5}}},
      {"TitaniumMineManager", {{"TitaniumHoldCoins", 3.25}}},
      {"Resources",
       {{"Coins", online ? 1500 : 1700},
        {"Diamonds", 30},
        {"Titanium", 400},
        {"Parts", 9},
        {"ColonyCoins", 5.5},
        {"ColonyTit", 6.7},
        {"ColonyExpPoints", 7}}},
      {"ExpManager", {{"ExpPoints", online ? 32000 : 32700}}},
      {"warriorManager",
       {{"levelOfTroop1", 12}, {"levelOfTroop2", 11}, {"levelOfTroop3", 10}, {"levelOfTroop4", 9}, {"levelOfDron", 4}}},
      {"Map", {{"territoryInfo", std::move(territories)}}},
      {"TroopFactory",
       {{"queueTroops", online ? engine::Json{0, 0, 1} : engine::Json{0, 1, 0}},
        {"readyTroops", {1, 2, 3}},
        {"outTroops", {0, 0, 1, 2}},
        {"inProgressTroopLeftTime", 12.5},
        {"currentDate", 1717266605},
        {"maxFactoryCapacity", 30},
        {"maxLoadCapacity", 20},
        {"TroopBeingUpgraded", 0}}},
      {"ArtilleryBombLevel", {{"ArtilleryBombLevel", 2}}},
      {"HealingLevel", {{"HealingLevel", 1}}},
      {"TimeManager",
       {{"QuitTime", "5/6/2024 7:08:09 AM"},
        {"LeftTimerOfTerritoryScript", 100.5},
        {"LeftTimerOfBaseAttacks", 30},
        {"TroopUpgTotalTime", 0},
        {"TroopUpgStartTime", "1/1/0001 12:00:00 AM"}}},
      {"PlayerNickName", "Ann"},
      {"PlayerMultiEmail", "Missing"},
      {"AchievementsManager", std::move(achievements)},
      {"PubManager",
       {{"SelectedHero", 1},
        {"IsUpgrading", false},
        {"HeroUpgradeStartTime", "1/1/0001 12:00:00 AM"},
        {"HeroUpgradeStuff", "--"},
        {"Hero0", hero},
        {"Hero1", hero},
        {"Hero2", hero}}}};
}

// Takes its samples by value, so sorting leaves the caller's order alone. An even count gives the
// upper of the two middle values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// Building and sealing the records happens before the loop and stays out of the timing. The time
// the library reports per iteration covers load and comparison together; only the counters tell
// them apart.
void BM_CompareOverLoad(benchmark::State& state) {
  const std::string localText = engine::DumpJson(Record(false));
  const std::string onlineText = engine::DumpJson(Record(true));
  const std::string localSealed = engine::EncryptToBase64(localText, kKey);
  const std::string onlineSealed = engine::EncryptToBase64(onlineText, kKey);
  game::save_difference::Rules rules;
  // The same nickname as PlayerNickName in both records.
  rules.nickname = "Ann";
  using Clock = std::chrono::steady_clock;
  // Takes a duration of any unit and keeps the fraction of a millisecond.
  auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::vector<double> load, compare;
  std::size_t writes = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    // Both files are opened between t0 and t1, so one load sample is the cost of two records.
    auto local = engine::ParseJsonText(*engine::DecryptFromBase64(localSealed, kKey), "local", nullptr);
    auto online = engine::ParseJsonText(*engine::DecryptFromBase64(onlineSealed, kKey), "online", nullptr);
    auto t1 = Clock::now();
    auto difference = game::save_difference::Compare(*local, *online, rules, nullptr);
    // Must come before t2: it makes the compiler finish the result within the timed span even
    // though little of it is read.
    benchmark::DoNotOptimize(difference);
    auto t2 = Clock::now();
    // SkipWithError doesn't leave the loop by itself, hence the break. The samples are stored
    // further down, so a stopped comparison adds none.
    if (!difference) {
      state.SkipWithError("the comparison stopped");
      break;
    }
    // Overwritten each turn; the counter shows the last comparison's size.
    writes = difference->upload.towersWrite.size();
    load.push_back(ms(t1 - t0));
    compare.push_back(ms(t2 - t1));
  }
  // The size of the plain JSON text, before enciphering and Base64 lengthen it.
  state.counters["record_bytes"] = double(localText.size());
  state.counters["tower_write_bytes"] = double(writes);
  state.counters["load_ms"] = Median(load);
  state.counters["compare_ms"] = Median(compare);
  // With no samples both medians are 0, and the test reports 0 instead of dividing by it. A load
  // of 12 ms and a comparison of 3 ms give 0.25.
  state.counters["compare_over_load"] = Median(load) > 0 ? Median(compare) / Median(load) : 0;
}
BENCHMARK(BM_CompareOverLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
