// The balance tables as the game reads them from the templates: what owning a territory unlocks
// is always a combination the map dialogue can show, the fixed enemy names stand where the game
// looks for them, and every per-level and per-territory table covers what its readers index.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "tests/game/content/content_checks.h"
#include "tests/support/test_paths.h"

using content_checks::ReadJson;
using engine::Json;

namespace {

constexpr int kTerritories = 60;

Json Fields(const std::string& templateName, size_t component = 0) {
  return ReadJson(testing_support::AssetsDir() / "templates" / (templateName + ".json"))["components"][component];
}

// Building kinds of the 25 unlock slots, by slot.
int SlotKind(int slot) {
  static const int kinds[] = {0, 0, 0, 0, 1, 1, 2, 3, 4, 5, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 9, 10, 11, 12, 13};
  return kinds[slot];
}

TEST(BalanceTables, EachTerritoryUnlocksOnlyACombinationTheMapCanShow) {
  Json slots = Fields("balance/SaveLoadManager")["terrIdsToUnlockTowers"];
  int drone = Fields("balance/TroopFactoryScript")["idxToUnlockDron"];
  Json heroes = Fields("balance/PubManager")["heroTerrToUnlock"];
  ASSERT_EQ(slots.size(), 25u);
  ASSERT_EQ(heroes.size(), 3u);
  for (int n = 0; n < kTerritories; ++n) {
    SCOPED_TRACE("territory " + std::to_string(n));
    int buildings = 0;
    for (const Json& s : slots) buildings += s == n;
    bool d = drone == n, vodo = heroes[0] == n, zad = heroes[1] == n, zuzo = heroes[2] == n;
    // One or two buildings; one building with Vodo Zod or with Zad Ara; the drone alone; Zuzo
    // Dadiva alone; or nothing. Anything else overwrites or mixes the dialogue's two slots.
    bool shown = (!d && !vodo && !zad && !zuzo && buildings <= 2) || (buildings == 1 && !d && !zuzo && vodo != zad) ||
                 (d && !buildings && !vodo && !zad && !zuzo) || (zuzo && !buildings && !d && !vodo && !zad);
    EXPECT_TRUE(shown) << buildings << " buildings, drone " << d << ", heroes " << vodo << zad << zuzo;
    // The event base is set back to not owned at every load: it cannot hold an unlock.
    if (n == 4) {
      EXPECT_TRUE(!buildings && !d && !vodo && !zad && !zuzo);
    }
  }
  // The k-th building of a kind opens only after the ones before it.
  for (int s = 1; s < 25; ++s)
    if (SlotKind(s) == SlotKind(s - 1)) {
      EXPECT_LT(slots[size_t(s - 1)], slots[size_t(s)]) << "slot " << s;
    }
  // The main tutorial builds the Titanium Mine at home right after the Teleport, and its Sniper
  // only once territory 1 is conquered.
  EXPECT_EQ(slots[22], 0);
  EXPECT_EQ(slots[0], 1);
}

TEST(BalanceTables, EnemyNamesAreTheMapsAndTheFixedOnesStandInPlace) {
  Json map = Fields("balance/TerritoryScript");
  Json names = map["terrNames"];
  ASSERT_EQ(names.size(), size_t(kTerritories));
  EXPECT_EQ(names[1], "Dedirirov");
  EXPECT_EQ(names[4], "Razezu Dozu");
  std::set<std::string> unique;
  for (const Json& n : names) {
    std::string s = n.get<std::string>();
    EXPECT_TRUE(unique.insert(s).second) << s << " twice: one enemy base file per name";
    EXPECT_FALSE(s.empty() || s.front() == ' ' || s.back() == ' ');
    for (char c : s) {
      EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c)) || c == ' ') << s;
    }
  }
  EXPECT_EQ(Fields("balance/FindMultiplayerEnemy")["enemies"], names);
  for (const char* table : {"territoryPrice", "unlockTerrExpLimit", "baseMinStrength", "coinWinPriceByTerr",
                            "titaniumWinPriceByTerr", "partsWinPriceByTerr", "diamondWinPriceByTerr"})
    EXPECT_EQ(map[table].size(), size_t(kTerritories)) << table;
  for (size_t n = 1; n < size_t(kTerritories); ++n)
    EXPECT_LE(map["unlockTerrExpLimit"][n - 1], map["unlockTerrExpLimit"][n])
        << "the unlock notice reports the next limit";
  // The battle's finish zone pays what the map's dialogue promised.
  Json zone = Fields("battle/FinishFlag");
  for (const char* table :
       {"coinWinPriceByTerr", "titaniumWinPriceByTerr", "partsWinPriceByTerr", "diamondWinPriceByTerr"})
    EXPECT_EQ(zone[table], map[table]) << table;
}

TEST(BalanceTables, LevelTablesCoverEveryLevelTheirReadersIndex) {
  Json upgrades = Fields("balance/Upgrades");
  Json pool = Fields("balance/TowerModelManager")["towerTemplates"];
  const char* prefixes[] = {"tower1", "tower2", "tower3",    "tower4",        "tower5",       "tower6", "teleport",
                            "tower7", "tower8", "goldStock", "titaniumStock", "titaniumMine", "tower9", "tower10"};
  const char* maxFields[] = {"tw1MaxLvl",      "tw2MaxLvl",      "tw3MaxLvl", "tw4MaxLvl", "tw5MaxLvl",
                             "tw6MaxLvl",      "teleportMaxLvl", "tw7MaxLvl", "tw8MaxLvl", "goldStockMaxLvl",
                             "titStockMaxLvl", "titMineMaxLvl",  "tw9MaxLvl", "tw10MaxLvl"};
  for (int type = 0; type < 14; ++type) {
    SCOPED_TRACE(prefixes[type]);
    size_t levels = upgrades[maxFields[type]].get<size_t>() + 1;
    for (const char* table : {"UpgTimeByLvl", "PriceByLvl", "InstFinPriceByLvl", "ExpPointsByLvl"})
      EXPECT_EQ(upgrades[std::string(prefixes[type]) + table].size(), levels) << table;
    int index = type == 6 ? 0 : (type <= 5 ? type + 1 : type);
    Json tower = Fields(pool[size_t(index)]["template"].get<std::string>());
    EXPECT_EQ(tower["healthByLevel"].size(), levels);
    EXPECT_EQ(tower["damageByLevel"].size(), levels);
  }
  Json models = Fields("balance/TowerModelManager");
  for (const char* t : {"teleportSwitchModelValues", "sniperSwitchModelValues", "cannonSwitchModelValues",
                        "machineGunSwitchModelValues", "howitzerSwitchModelValues", "thunderSwitchModelValues",
                        "laserSwitchModelValues"}) {
    ASSERT_GE(models[t].size(), 3u) << t;
    for (size_t i = 1; i < models[t].size(); ++i) {
      EXPECT_LT(models[t][i - 1], models[t][i]) << t;
    }
  }
  EXPECT_EQ(Fields("balance/TeleportManager")["interestRateByLvl"].size(), 20u);
  // A stored factory capacity of 20 is corrected to 30 and looked up in the table.
  Json factory = Fields("balance/TroopFactory")["troopFactoryCapacityByLvl"];
  EXPECT_NE(factory[0], 20);
  EXPECT_NE(std::find(factory.begin(), factory.end(), Json(30)), factory.end());
  Json healing = Fields("balance/HealingLevel");
  for (const Json& power : healing["healingPowerByLvl"]) {
    EXPECT_GT(power, 0);
  }
  Json hero = Fields("heroes/Hero");
  for (int h = 1; h <= 3; ++h) {
    std::string p = "hero" + std::to_string(h);
    size_t levels = hero["heroMaxLevel"][size_t(h - 1)].get<size_t>();
    for (const char* t :
         {"HealthByLvl", "DamageByLvl", "EnergyByLvl", "UpgPrice", "InstantUpgPrice", "UpgradeTimeByLvl"})
      EXPECT_EQ(hero[p + t].size(), levels) << p << t;
    for (int a = 1; a <= 3; ++a)
      for (const char* t : {"PropValue", "UpgPrice", "InstantUpgPrice", "UpgradeTimeByLvl", "UpgradeLimitation"})
        EXPECT_EQ(hero[p + "Abill" + std::to_string(a) + t].size(),
                  hero[p + "AbillMaxLvls"][size_t(a - 1)].get<size_t>());
  }
  Json colonies = Fields("balance/ColonyCoinsManager");
  double shares = 0;
  for (int g = 1; g <= 4; ++g) shares += colonies["ColGroup" + std::to_string(g) + "Per"].get<double>();
  EXPECT_NEAR(shares, 1.0, 1e-9) << "the colony income is continuous where the last group ends";
}

// The main tutorial, as a new player plays it: the Teleport, the Titanium Mine, an army of four
// Robots, an Artillery Bomb and a Healing Spell, territory 1 bought and conquered, a Sniper built
// and upgraded once. Its restart re-enters the tutorial only up to 5 experience points, so every
// step it takes must keep within them; and territory 1 must be in reach and paid for with what the
// start-up coins leave after the army.
TEST(BalanceTables, TheMainTutorialKeepsWithinItsRestartPointsAndItsCoins) {
  Json upgrades = Fields("balance/Upgrades");
  Json map = Fields("balance/TerritoryScript");
  Json home = Fields("balance/SaveLoadManager");
  const int buildings =
      upgrades["teleportExpPointsByLvl"][0].get<int>() + upgrades["titaniumMineExpPointsByLvl"][0].get<int>();
  EXPECT_LE(map["unlockTerrExpLimit"][1].get<int>(), buildings) << "territory 1 in reach after the two buildings";
  const int territoryBought = 1;
  const int sniper = upgrades["tower1ExpPointsByLvl"][0].get<int>() + upgrades["tower1ExpPointsByLvl"][1].get<int>();
  EXPECT_EQ(buildings + territoryBought + sniper, 5);
  // A fresh roster (every ability at level 1) counts nothing on the load's recount.
  EXPECT_EQ(Fields("balance/PubManager")["abilityExpPoints"][0], 0);

  const int army = 4 * Fields("troops/Robot")["priceByLevel"][0].get<int>() +
                   Fields("balance/Artillery")["priceByLevel"][0].get<int>() +
                   Fields("balance/HealingLevel")["priceByLevel"][0].get<int>();
  EXPECT_GE(home["startUpCoins"].get<int>() - army, map["territoryPrice"][1].get<int>());
}

}  // namespace
