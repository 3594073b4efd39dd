// The balance holders: one template per owner component, holding only that component's tables
// (the scene object that owns the component instantiates the template and adds its references).
// The finish zone of the battle scenes is a template of its own, with the per-territory rewards.
#include <cmath>
#include <stdexcept>

#include "tools/content_gen/builder.h"
#include "tools/content_gen/templates.h"

namespace content {
namespace {

// Wraps one component in a template object of the given name. FinishFlag and EventStageManager are
// built with Obj directly instead, because they carry more than one component.
Json Holder(const std::string& name, Json component) { return Obj(name).Add(std::move(component)); }

// Gathers the upgrade tables of all buildings in one component, with field names joined from each
// building's prefix: a prefix "abc" gives "abcPriceByLvl", "abcInfoSprites" and so on. Prefixes
// must differ, since a repeated one would overwrite the tables of the earlier building.
Json UpgradesHolder(const Balance& b) {
  Json c = Comp("Upgrades", {{"secondsPerDiamondPrice", b.secondsPerDiamondPrice}});
  for (const BuildingTables& t : b.buildings) {
    c[t.prefix + "UpgTimeByLvl"] = Reals(t.time);
    c[t.prefix + "PriceByLvl"] = Whole(t.price);
    c[t.prefix + "InstFinPriceByLvl"] = Whole(t.instant);
    c[t.prefix + "ExpPointsByLvl"] = Whole(t.experience);
    // The field for the highest level takes its whole name from the balance tables, as it is not
    // built from the prefix like its neighbours.
    c[t.maxLevelField] = t.maxLevel;
    Json sprites = Json::array();
    // Kinds 0 to 6 have four models and list the sprites "_model0" to "_model3"; the others list
    // "_model0" alone. The same seven kinds get switch levels from thresholds in BalanceTemplates,
    // so giving another kind more models means changing both places.
    int models = (t.towerType <= 6) ? 4 : 1;
    for (int m = 0; m < models; ++m) sprites.push_back(t.prefix + "_model" + std::to_string(m));
    c[t.prefix + "InfoSprites"] = sprites;
  }
  return Holder("Upgrades", c);
}

Json TroopsUpgradesHolder(const Balance& b) {
  Json c = Comp("TroopsUpgrades", {{"secondsPerDiamondPrice", b.secondsPerDiamondPrice}});
  // Pointers let artillery and healing join the troops in one loop without copying their tables.
  // They stay valid because b outlives the call and is not changed here.
  std::vector<const TroopTables*> kinds;
  for (const TroopTables& t : b.troops) kinds.push_back(&t);
  kinds.push_back(&b.artillery);
  kinds.push_back(&b.healing);
  // Paired with kinds by position: 0 to 4 are b.troops in order, 5 is artillery and 6 is healing.
  // This needs exactly five troops with the drone last. With only four, artillery's tables would
  // land in the "dron" fields.
  const char* prefixes[] = {"troop1", "troop2", "troop3", "troop4", "dron", "artillery", "healing"};
  for (size_t i = 0; i < kinds.size(); ++i) {
    const TroopTables& t = *kinds[i];
    std::string p = prefixes[i];
    c[p + "UpgTimeByLevel"] = Reals(t.upgradeTime);
    c[p + "UpgPriceByLevel"] = Whole(t.upgradePrice);
    c[p + "UpgExpPoints"] = Whole(t.upgradeExperience);
    c[p + "InstantUpgByLevel"] = Whole(t.upgradeInstant);
    c[p + "MaxLvl"] = t.maxLevel;
    c[p + "InfoSprite"] = p + "_info";
  }
  // The unit templates of the kinds 1 to 5, whose tables the troop panels show.
  Json troopTemplates = Json::array();
  // Goes over b.troops rather than kinds, so artillery and healing add no entry and the array
  // index stays the troop's place in the balance.
  for (const TroopTables& t : b.troops) troopTemplates.push_back(TemplateRef(t.templateName));
  c["troopTemplates"] = troopTemplates;
  c["missHitSprite"] = "hero_vodo_zod";
  c["iceAceSprite"] = "hero_zad_ara";
  c["sandCastleSprite"] = "hero_zuzo_dadiva";
  return Holder("TroopsUpgrades", c);
}

// Works out two upgrade lines, the factory's and the load's. Both use the same capacity curve and
// the same price curve and differ only in the base number, so a change to a curve moves both
// lines. The tables share the length steps, so one step number can index capacity, price and
// experience alike.
Json TroopFactoryHolder(const Balance& b) {
  const Json& f = At(At(*b.in, "troops"), "factory");
  int steps = int(Number(f, "steps"));
  const Curve capacity = CurveOf(*b.in, "factoryCapacity"), price = CurveOf(*b.in, "factoryPrice");
  // Step 0 is the starting capacity: it costs nothing and gives no experience; step k costs the
  // price curve's entry k - 1.
  auto prices = [&](double base) {
    // The table is made at full length, then moved one place along. If the curve gives 100, 150
    // and 225 for three steps, the result is 0, 100 and 150: still three entries, with the last
    // price dropped.
    std::vector<long long> p = price.WholeTable(base, steps);
    p.insert(p.begin(), 0);
    p.pop_back();
    return p;
  };
  const double perThousand = Number(f, "experiencePerThousandCoins");
  // A step that costs something gives at least 1 point, however cheap it is. At a rate of 20 per
  // thousand coins, a price of 1500 gives 30 points, a price of 10 gives 0.2, which rounds to 0
  // and is raised to 1, and a price of 0 stays at 0.
  auto experience = [&](const std::vector<long long>& p) {
    std::vector<long long> e;
    for (long long v : p)
      e.push_back(v == 0 ? 0 : std::max<long long>(1, std::llround(double(v) * perThousand / 1000)));
    return e;
  };
  // Prices are kept in variables because experience is worked out from the finished tables,
  // including their leading 0, and not from the curve.
  std::vector<long long> factoryPrice = prices(Number(f, "price")), loadPrice = prices(Number(f, "loadPrice"));
  Json warriors = Json::array();
  for (const TroopTables& t : b.troops) warriors.push_back(TemplateRef(t.templateName));
  return Holder(
      "TroopFactory",
      Comp("TroopFactory", {{"troopFactoryCapacityByLvl", Whole(capacity.WholeTable(Number(f, "capacity"), steps))},
                            {"troopFactoryPriceByLvl", Whole(factoryPrice)},
                            {"factoryExpPoints", Whole(experience(factoryPrice))},
                            {"loadCapacityByLvl", Whole(capacity.WholeTable(Number(f, "load"), steps))},
                            {"loadPriceByLvl", Whole(loadPrice)},
                            {"loadExpPoints", Whole(experience(loadPrice))},
                            {"warrior", warriors}}));
}

// Adds the strength numbers to a component that the caller has already begun, and returns it.
// BalanceTemplates uses this for both EnemyController components and for FindMultiplayerEnemy, so
// the three hold the same values.
Json Strengths(const Balance& b, Json c) {
  const Json& s = At(At(*b.in, "buildings"), "strength");
  std::vector<double> byKind = Numbers(s, "byKind");
  // Type 6, the teleport, has no strength field, so from there on the position in byKind is one
  // less than the type: entry 6 goes to TwType7 and entry 9 to TwType10. A new field has to keep
  // this order and raise the loop's count of 10.
  const char* fields[] = {"TwType0StrongEquivalent", "TwType1StrongEquivalent", "TwType2StrongEquivalent",
                          "TwType3StrongEquivalent", "TwType4StrongEquivalent", "TwType5StrongEquivalent",
                          "TwType7StrongEquivalent", "TwType8StrongEquivalent", "TwType9StrongEquivalent",
                          "TwType10StrongEquivalent"};
  // The cast drops any fraction, so 2.9 would be stored as 2. Fewer than ten entries in byKind
  // make at() throw, while extra entries are ignored.
  for (size_t i = 0; i < 10; ++i) c[fields[i]] = (long long)byKind.at(i);
  c["levelStrongEquivalent"] = (long long)Number(s, "levelStrength");
  return c;
}

// Hands on the balance's byKind array as it stands, without the cut to whole numbers that
// Strengths makes. It follows the same order, with no entry for the teleport.
Json RewardShares(const Balance& b) {
  // A destroyed building's share of a base's reward weighs like its strength.
  return At(At(At(*b.in, "buildings"), "strength"), "byKind");
}

// Columns of one table: the same index in each array means the same territory. An added column has
// to be filled in Territories with the same length.
struct TerritoryTables {
  Json names, price, expLimit, minStrength, coins, titanium, parts, powerCells;
};

// The number of territories comes from the inputs and not from the balance, which gives only the
// settings each table is spread from. Passing the same n to each TerritoryTable call keeps the
// columns as long as the list of names.
TerritoryTables Territories(const Balance& b, const Inputs& in) {
  const Json& t = At(*b.in, "territories");
  const int n = int(in.territories.size());
  TerritoryTables out;
  out.names = Json::array();
  for (const TerritoryInput& e : in.territories) out.names.push_back(e.enemy);
  out.price = Whole(TerritoryTable(At(t, "price"), n));
  out.expLimit = Whole(TerritoryTable(At(t, "expLimit"), n));
  out.minStrength = Whole(TerritoryTable(At(t, "minStrength"), n));
  out.coins = Whole(TerritoryTable(At(t, "coinReward"), n));
  out.titanium = Whole(TerritoryTable(At(t, "titaniumReward"), n));
  out.parts = Whole(TerritoryTable(At(t, "partsReward"), n));
  out.powerCells = Whole(TerritoryTable(At(t, "powerCellReward"), n));
  return out;
}

// The unlock table of one territory must be one of the combinations the map dialogue shows
// whole: one or two buildings, a building with Vodo Zod or Zad Ara, the drone alone, Zuzo Dadiva
// alone (or nothing).
void CheckUnlocks(const Inputs& in) {
  const UnlockInput& u = in.unlocks;
  // Checked before the loop because heroTerritories is read there at 0, 1 and 2 without a range
  // check.
  if (u.towerSlots.size() != 25 || u.heroTerritories.size() != 3)
    throw std::runtime_error("unlocks need 25 building slots and 3 hero territories");
  for (int n = 0; n < int(in.territories.size()); ++n) {
    int buildings = 0;
    // Each comparison adds 0 or 1, so this counts the slots that name territory n. A slot whose
    // value matches no territory is never counted.
    for (int s : u.towerSlots) buildings += s == n;
    bool drone = u.droneTerritory == n, vodo = u.heroTerritories[0] == n, zad = u.heroTerritories[1] == n,
         zuzo = u.heroTerritories[2] == n;
    // The four cases exclude each other. "vodo != zad" means exactly one of these two heroes, and
    // each hero needs its building. So one building with Vodo Zod passes, while Vodo Zod alone,
    // two buildings with a hero, or three buildings fail. A territory that unlocks nothing passes
    // through the first case with a count of 0.
    bool ok =
        (!drone && !vodo && !zad && !zuzo && buildings <= 2) || (buildings == 1 && !drone && !zuzo && (vodo != zad)) ||
        (drone && buildings == 0 && !vodo && !zad && !zuzo) || (zuzo && buildings == 0 && !drone && !vodo && !zad);
    if (!ok) throw std::runtime_error("territory " + std::to_string(n) + " unlocks a combination the map cannot show");
    // Stricter than the test above: for this territory even a combination that the map can show is
    // refused, and only an empty one passes.
    if (n == in.eventTerritory && (buildings || drone || vodo || zad || zuzo))
      throw std::runtime_error("the event territory is never kept, so it cannot unlock anything");
  }
}

// The attack waves' holder. A wave must be able to end: every group holds 17 whole numbers, at
// least one unit, and sends every kind it holds (its order names the kind).
Json BaseAttacksHolder(const Balance& b) {
  const Json& w = At(*b.in, "homeWaves");
  // Entries 0 to 4 are the unit counts of the five kinds, and entries 10 to 14 give the sending
  // order as kind numbers. The remaining entries count towards the length of 17 but are not
  // examined. The name is used only in the error text, so a failure tells which group to correct
  // in the balance.
  auto checkGroup = [](const Json& group, const std::string& name) {
    if (!group.is_array() || group.size() != 17) throw std::runtime_error(name + " needs 17 whole numbers");
    int units = 0;
    for (size_t kind = 0; kind < 5; ++kind) {
      const int count = group[kind].get<int>();
      if (count < 0) throw std::runtime_error(name + " has a negative count");
      units += count;
      bool sent = false;
      // Looks for the kind anywhere in the order. Counts of 3, 0, 2, 0, 0 pass with the order 0,
      // 2, 0, 0, 0, but fail with 0, 1, 1, 1, 1, because kind 2 has units that are never sent. A
      // kind without units may still appear in the order.
      for (size_t k = 10; k < 15; ++k) sent |= group[k].get<int>() == int(kind);
      if (count > 0 && !sent) throw std::runtime_error(name + " never sends its kind " + std::to_string(kind));
    }
    // Reached only when no count was negative, so a sum of 0 means that all five are 0.
    if (units == 0) throw std::runtime_error(name + " holds no unit");
  };
  const Json& groups = At(w, "groups");
  // Ten is fixed in several places: this test, the loop below and the length of the five limit and
  // reward tables. A different number of groups needs all of them changed.
  if (!groups.is_array() || groups.size() != 10) throw std::runtime_error("homeWaves needs ten groups");
  Json ten = Json::object();
  // Groups are stored under the names "Group1" to "Group10", counted from 1, while the balance
  // array counts from 0. The error text uses the count from 1 as well.
  for (size_t g = 0; g < 10; ++g) {
    checkGroup(groups[g], "homeWaves group " + std::to_string(g + 1));
    ten["Group" + std::to_string(g + 1)] = groups[g];
  }
  // The tutorial's group obeys the same rules but stays out of the ten, so it has no entry in the
  // limit and reward tables.
  checkGroup(At(w, "tutorialGroup"), "homeWaves tutorialGroup");
  for (const char* table : {"expLimits", "coinRewards", "titaniumRewards", "partsRewards", "powerCellRewards"})
    if (!At(w, table).is_array() || At(w, table).size() != 10)
      throw std::runtime_error(std::string("homeWaves ") + table + " needs one entry per group");
  if (Number(w, "checkInterval") <= 0) throw std::runtime_error("homeWaves checkInterval must be above 0");
  // Position decides the field: the first four troops become troop1Template to troop4Template and
  // the fifth becomes dronTemplate. at() throws when the balance has fewer than five, so no holder
  // with a missing template is returned.
  std::vector<std::string> templates;
  for (const TroopTables& t : b.troops) templates.push_back(t.templateName);
  return Holder("BaseAttacks", Comp("BaseAttacks", {{"baseAttackPercentage", Number(w, "chance")},
                                                    {"increamentPrcntAttackPercentage", Number(w, "chanceFactor")},
                                                    {"enemyAttackInterval", Number(w, "checkInterval")},
                                                    {"intervalBetweenEachTroop", Number(w, "troopInterval")},
                                                    {"switchUnitsExpLimit", At(w, "expLimits")},
                                                    {"coinAwardByExpLimit", At(w, "coinRewards")},
                                                    {"titAwardByExpLimit", At(w, "titaniumRewards")},
                                                    {"partsAwardByExpLimit", At(w, "partsRewards")},
                                                    {"diamondAwardByExpLimit", At(w, "powerCellRewards")},
                                                    {"troop1Template", TemplateRef(templates.at(0))},
                                                    {"troop2Template", TemplateRef(templates.at(1))},
                                                    {"troop3Template", TemplateRef(templates.at(2))},
                                                    {"troop4Template", TemplateRef(templates.at(3))},
                                                    {"dronTemplate", TemplateRef(templates.at(4))},
                                                    {"attackersGroup", ten},
                                                    {"tutorialGroup", At(w, "tutorialGroup")}}));
}

}  // namespace

// Returns the holders as names with JSON objects and writes no files itself. The unlock check runs
// first, so inputs that break its rules throw before any table is built.
std::vector<TemplateFile> BalanceTemplates(const Balance& b, const Inputs& in) {
  CheckUnlocks(in);
  const Json& bal = *b.in;
  const Json& economy = At(bal, "economy");
  // Worked out once and used by TerritoryScript, FinishFlag and FindMultiplayerEnemy, so the
  // rewards and names they hold cannot drift apart.
  const TerritoryTables terr = Territories(b, in);
  // Levels count from 0, so a table needs one entry more than the highest level: a maxLevel of 19
  // gives 20 entries. The subscripts rely on b.buildings being ordered by type value, with the
  // teleport at 6 and the titanium mine at 11.
  const int teleportLevels = b.buildings[6].maxLevel + 1, mineLevels = b.buildings[11].maxLevel + 1;
  const Curve interest = LinearOf(At(economy, "teleportInterestPercent"));

  Json maxCount = At(At(bal, "buildings"), "maxCount");
  // Names stay in type order, unlike the pool templates below, so an index into one list does not
  // fit the other.
  Json towerNames = Json::array();
  for (const std::string& name : BuildingObjectNames()) towerNames.push_back(name);
  // Template index of the tower pool: TELEPORT first, TOWER1..TOWER6 next, the rest by value.
  Json poolTemplates = Json::array();
  for (int index = 0; index < 14; ++index) {
    // Moves type 6 to the front and shifts types 0 to 5 up by one: index 0 gives type 6, index 1
    // gives type 0 and index 6 gives type 5. From 7 on, index and type are equal.
    int type = index == 0 ? 6 : (index <= 6 ? index - 1 : index);
    poolTemplates.push_back(TemplateRef(BuildingTemplateNames()[size_t(type)]));
  }
  auto thresholds = [&](int type) {
    // Four models over the levels: the model changes at a quarter, half and three quarters.
    int levels = b.buildings[size_t(type)].maxLevel + 1;
    // Whole-number division, so the results are rounded down before 1 is added. Twenty levels give
    // 6, 11 and 16; ten levels give 3, 6 and 8. Multiplying by 3 before dividing matters: with ten
    // levels, 3 * (10 / 4) + 1 would give 7 instead of 8.
    return Json::array({levels / 4 + 1, levels / 2 + 1, 3 * levels / 4 + 1});
  };
  const Json& startUp = At(economy, "startUp");
  const Json& heroes = At(bal, "heroes");
  const Json& event = At(bal, "event");
  const Json& colonies = At(bal, "colonies");
  const Json& territories = At(bal, "territories");
  const Json& strength = At(At(bal, "buildings"), "strength");
  // In the coins and titanium pairs, entry 0 is the amount at no experience and entry 1 the amount
  // at maxExp. The shape pair is split the other way: entry 0 belongs to coins and entry 1 to
  // titanium.
  Json colonyComp = Comp("ColonyCoinsManager", {{"coins0Exp", At(colonies, "coins")[0]},
                                                {"coinsMaxExp", At(colonies, "coins")[1]},
                                                {"titan0Exp", At(colonies, "titanium")[0]},
                                                {"titanMaxExp", At(colonies, "titanium")[1]},
                                                {"MaxExp", At(colonies, "maxExp")},
                                                {"coinShapeCurve", At(colonies, "shape")[0]},
                                                {"titanShapeCurve", At(colonies, "shape")[1]}});
  // Spreads four pairs over numbered fields: the first pair fills ColGroup1Num and ColGroup1Per.
  // The balance must hold at least four groups with two entries each.
  for (size_t g = 0; g < 4; ++g) {
    colonyComp["ColGroup" + std::to_string(g + 1) + "Num"] = At(colonies, "groups")[g][0];
    colonyComp["ColGroup" + std::to_string(g + 1) + "Per"] = At(colonies, "groups")[g][1];
  }
  // One set of weights serves coins, titanium, parts and power cells alike in the event holder, so
  // a change in the balance shifts all four.
  Json weights = At(event, "weights");
  // Despite their names, these two refer to the whole reward entries, and both the "low" and the
  // "high" end are read from them below.
  const Json& rewardsLow = At(territories, "coinReward");
  const Json& titanLow = At(territories, "titaniumReward");

  // Unit sizes, prices and times come ready from b, while the other level tables are worked out
  // here from a named curve and a base number. Artillery's damage and the healing amount both
  // follow the troopDamage curve, so tuning that curve changes them together; healing power
  // follows troopHealth instead. The building limits in maxCount go to both SaveLoadManager and
  // TowerModelManager and have to stay equal there. EventStageManager carries an EnemyController
  // component of its own, with the same values as the separate EnemyController holder.
  std::vector<TemplateFile> out = {
      {"balance/Upgrades", UpgradesHolder(b)},
      {"balance/TroopsUpgrades", TroopsUpgradesHolder(b)},
      {"balance/TroopFactory", TroopFactoryHolder(b)},
      {"balance/TroopFactoryScript",
       Holder("TroopFactoryScript", Comp("TroopFactoryScript", {{"idxToUnlockDron", in.unlocks.droneTerritory}}))},
      {"balance/SynchronizeTroops",
       Holder("SynchronizeTroops",
              Comp("SynchronizeTroops", {{"gapBtwnTroops", Number(At(bal, "troops"), "gapBetweenTroops")}}))},
      {"balance/Artillery",
       Holder("Artillery",
              Comp("Artillery",
                   {{"damageByLevel", Whole(CurveOf(bal, "troopDamage")
                                                .WholeTable(Number(At(At(bal, "troops"), "artillery"), "damage"),
                                                            b.artillery.maxLevel + 1))},
                    {"unitSizeByLevel", Whole(b.artillery.unitSize)},
                    {"priceByLevel", Whole(b.artillery.price)},
                    {"produceTimeByLevel", Whole(b.artillery.produceTime)},
                    {"artilleryBomb", TemplateRef("projectiles/ArtilleryBomb")},
                    {"artilleryMarker", TemplateRef("effects/ArtilleryMarker")},
                    {"shootAngle", 45}}))},
      {"balance/HealingLevel",
       Holder("HealingLevel",
              Comp("HealingLevel",
                   {{"healingPowerByLvl",
                     Whole(CurveOf(bal, "troopHealth")
                               .WholeTable(Number(At(At(bal, "troops"), "healing"), "power"), b.healing.maxLevel + 1))},
                    {"healingAmountByLvl", Whole(CurveOf(bal, "troopDamage")
                                                     .WholeTable(Number(At(At(bal, "troops"), "healing"), "amount"),
                                                                 b.healing.maxLevel + 1))},
                    {"unitSizeByLevel", Whole(b.healing.unitSize)},
                    {"priceByLevel", Whole(b.healing.price)},
                    {"produceTimeByLevel", Whole(b.healing.produceTime)}}))},
      {"balance/TeleportManager",
       Holder("TeleportManager",
              Comp("TeleportManager",
                   {{"interestRateByLvl",
                     Reals(interest.Table(Number(At(economy, "teleportInterestPercent"), "base"), 20))},
                    {"teleportStorageCapacity",
                     Whole(CurveOf(bal, "capacity").WholeTable(Number(economy, "teleportStorage"), teleportLevels))},
                    {"coinsPerOneTerritory", Number(economy, "coinsPerOneTerritory")}}))},
      {"balance/TitaniumMineScript",
       Holder("TitaniumMineScript",
              Comp("TitaniumMineScript",
                   {{"numberOfTitaniumPerHour",
                     Whole(CurveOf(bal, "production").WholeTable(Number(economy, "titaniumPerHour"), mineLevels))},
                    {"titaniumMineMaxCapacityByLvl",
                     Whole(CurveOf(bal, "capacity").WholeTable(Number(economy, "titaniumMineHold"), mineLevels))},
                    {"titMineStorageCapacity",
                     Whole(CurveOf(bal, "capacity").WholeTable(Number(economy, "titaniumMineStorage"), mineLevels))},
                    {"pileThreshold", At(economy, "titaniumMinePileThreshold")}}))},
      {"balance/SaveLoadManager",
       Holder("SaveLoadManager", Comp("SaveLoadManager", {{"towersMaxCount", maxCount},
                                                          {"terrIdsToUnlockTowers", Json(in.unlocks.towerSlots)},
                                                          {"towerNames", towerNames},
                                                          {"startUpCoins", At(startUp, "coins")},
                                                          {"startUpPc", At(startUp, "powerCells")},
                                                          {"startUpTit", At(startUp, "titanium")},
                                                          {"startUpParts", At(startUp, "parts")}}))},
      {"balance/TowerModelManager",
       Holder("TowerModelManager", Comp("TowerModelManager", {{"towerTemplates", poolTemplates},
                                                              {"teleportSwitchModelValues", thresholds(6)},
                                                              {"sniperSwitchModelValues", thresholds(0)},
                                                              {"cannonSwitchModelValues", thresholds(1)},
                                                              {"machineGunSwitchModelValues", thresholds(2)},
                                                              {"howitzerSwitchModelValues", thresholds(3)},
                                                              {"thunderSwitchModelValues", thresholds(4)},
                                                              {"laserSwitchModelValues", thresholds(5)},
                                                              {"allowedNumberOfTowers", maxCount}}))},
      {"balance/PubManager",
       Holder("PubManager", Comp("PubManager", {{"heroTerrToUnlock", Json(in.unlocks.heroTerritories)},
                                                {"secondsPerDiamondPrice", b.secondsPerDiamondPrice},
                                                {"hero1ExpPoints", Whole(b.heroes[0].experience)},
                                                {"hero2ExpPoints", Whole(b.heroes[1].experience)},
                                                {"hero3ExpPoints", Whole(b.heroes[2].experience)},
                                                {"abilityExpPoints", At(heroes, "abilityExperience")},
                                                {"heroTemplate", TemplateRef("heroes/Hero")}}))},
      {"balance/EnemyController",
       Holder("EnemyController",
              Strengths(
                  b, Comp("EnemyController",
                          {{"factorToDivideExpDifference", Number(strength, "expPerStrengthPoint")},
                           {"HighestSmallestLevelDifference", Number(strength, "highestSmallestLevelDifference")}})))},
      {"balance/TerritoryScript",
       Holder("TerritoryScript",
              Comp("TerritoryScript", {{"terrNames", terr.names},
                                       {"territoryPrice", terr.price},
                                       {"unlockTerrExpLimit", terr.expLimit},
                                       {"baseMinStrength", terr.minStrength},
                                       {"coinWinPriceByTerr", terr.coins},
                                       {"titaniumWinPriceByTerr", terr.titanium},
                                       {"partsWinPriceByTerr", terr.parts},
                                       {"diamondWinPriceByTerr", terr.powerCells},
                                       {"increamentTerrPercent", At(territories, "keepChanceFactor")},
                                       {"maxTerrToLose", At(territories, "maxTerritoriesToLose")},
                                       {"colorChangeInSeconds", At(territories, "colorChangeSeconds")}}))},
      {"battle/FinishFlag", Obj("FinishFlag")
                                .Add(Comp("EnemyFinishZone", {{"coinWinPriceByTerr", terr.coins},
                                                              {"titaniumWinPriceByTerr", terr.titanium},
                                                              {"partsWinPriceByTerr", terr.parts},
                                                              {"diamondWinPriceByTerr", terr.powerCells}}))
                                .Add(Comp("SphereCollider", {{"isTrigger", true}, {"radius", 3}}))
                                .Add(Comp("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}))},
      {"balance/SetUpEnemyScene",
       Holder("SetUpEnemyScene", Comp("SetUpEnemyScene", {{"towerPercentageReward", RewardShares(b)}}))},
      {"balance/FindMultiplayerEnemy",
       Holder("FindMultiplayerEnemy",
              Strengths(b, Comp("FindMultiplayerEnemy", {{"towerPercentageReward", RewardShares(b)},
                                                         {"coinsForMinStrength", At(rewardsLow, "low")},
                                                         {"coinsForMaxStrength", At(rewardsLow, "high")},
                                                         {"titanForMinStrength", At(titanLow, "low")},
                                                         {"titanForMaxStrength", At(titanLow, "high")},
                                                         {"maxStrength", At(At(territories, "minStrength"), "high")},
                                                         {"enemies", terr.names}})))},
      {"balance/EventStageManager",
       Obj("EventStageManager")
           .Add(Comp("EventStageManager", {{"twsMaxLevel", At(event, "towerMaxLevel")},
                                           {"amountExp0St0", At(event, "stage1AtZero")},
                                           {"amountExpMaxSt0", At(event, "stage1AtMax")},
                                           {"amountAddExp0StMax", At(event, "bonusAtZero")},
                                           {"amountAddExpMaxStMax", At(event, "bonusAtMax")},
                                           {"coinParametres", weights},
                                           {"titaniumParametres", weights},
                                           {"partsParametres", weights},
                                           {"pcParametres", weights},
                                           {"maxExp", At(event, "maxExp")},
                                           {"maxSt", At(event, "maxStage")}}))
           .Add(Strengths(
               b, Comp("EnemyController",
                       {{"factorToDivideExpDifference", Number(strength, "expPerStrengthPoint")},
                        {"HighestSmallestLevelDifference", Number(strength, "highestSmallestLevelDifference")}})))},
      {"balance/ColonyCoinsManager", Holder("ColonyCoinsManager", colonyComp)},
      {"balance/BaseAttacks", BaseAttacksHolder(b)},
  };
  // Reached only when each check and lookup above has passed; an exception leaves the caller with
  // no list at all, not a partial one.
  return out;
}

}  // namespace content
