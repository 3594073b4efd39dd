/*
 * Turns one reply text into one JSON record in a single pass: split, count checks, fixed
 * positions, marker items, final verdict. Every conversion goes through one Reading whose ok flag
 * never turns true again, so the record is filled while the text is still being judged and is
 * dropped at the end if anything failed. Default territories are laid down first, and the
 * territory texts then overwrite parts of them. Towers gather in a side map and join their
 * territories after the loop, so the order of tower and territory texts does not matter.
 */
#include "game/online/saved_data_rebuild.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/services/date_time.h"
#include "engine/services/log.h"
#include "game/combat/towers/tower_types.h"
#include "game/combat/units/troop_types.h"
#include "game/core/stores/json_extension.h"
#include "game/core/stores/map_section.h"
#include "game/net/game_server.h"
#include "game/net/server_reply.h"

namespace game::saved_data {

namespace {

// Rebuild indexes up to item[32] with no further check, so this minimum has to stay above the
// highest position it uses.
constexpr std::size_t kPositionalItems = 33;
constexpr std::size_t kPubItem = 30;
constexpr std::size_t kAchievementsItem = 32;
// Troops reads one character per unit, so this limit works only while it is a single digit.
constexpr int kHighestTroopDigit = int(TROOP_TYPES::HERO);
// Every rebuilt tower stands a little above the ground and carries the same id.
constexpr float kTowerHeight = 0.01f;
constexpr const char* kTowerId = "-19456";

// The order of these names is the order of the fields in the reply: Pub pairs them by position, so
// moving a name moves its value to another key.
const char* const kPubKeys[] = {"SelectedHero", "IsUpgrading", "HeroUpgradeStartTime", "HeroUpgradeStuff"};
const char* const kHeroKeys[] = {"Level", "Ability1Level", "Ability2Level", "Ability3Level"};
constexpr std::size_t kHeroes = 3;
const char* const kAchievementKeys[] = {
    "robotVal",         "expVal",      "ownedBasesVal", "hbDefendVal",       "tCoinsVal",
    "towerUpgVal",      "troopUpgVal", "useAbilityVal", "protectedBasesVal", "conqPlayerBasesVal",
    "ownedColoniesVal", "cCoinsVal",   "conqNoLossVal"};
// 4 + 3 * 4 = 16, the number the fault message in Rebuild spells out; a change to either key list
// has to reach that text too.
constexpr std::size_t kPubFields = std::size(kPubKeys) + kHeroes * std::size(kHeroKeys);

// Reads the reply's texts in their en-US forms. The first fault is kept; after it every read gives
// a neutral value, and the caller throws the result away.
class Reading {
 public:
  explicit Reading(std::string* error) : error_(error) {}

  bool ok() const { return ok_; }
  // A null error pointer is allowed: the reading still turns bad, only the reason is lost.
  bool Fail(const std::string& why) {
    if (ok_ && error_) *error_ = why;
    ok_ = false;
    return false;
  }

  // The whole text has to be consumed: "12x" stops before the x and is a fault, as are an empty
  // text, a leading space or plus sign, and a number beyond 64 bits. Negative numbers pass, so
  // callers check the range where it matters.
  int64_t Whole(std::string_view text, const char* what) {
    int64_t value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() || text.empty())
      Fail(std::string(what) + " is not a whole number");
    return value;
  }
  double Real(std::string_view text, const char* what) {
    double value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", so a successful parse alone does not prove the
    // value usable.
    if (fault != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
      Fail(std::string(what) + " is not a finite real number");
      return 0;
    }
    return value;
  }
  // The date as the record stores dates.
  std::string Date(std::string_view text, const char* what) {
    // The text is parsed and written out again instead of copied, so the record holds one form of
    // date whatever form the parser accepted.
    const std::optional<engine::DateTime> date = engine::DateTime::Parse(text);
    if (!date) Fail(std::string(what) + " is not a date");
    return date ? date->ToString() : std::string();
  }
  // "NULL" or one digit 0 to 7 per unit.
  engine::Json Troops(std::string_view text, const char* what) {
    engine::Json list = engine::Json::array();
    if (text == ServerReply::kNull) return list;
    for (char digit : text) {
      if (digit < '0' || digit > '0' + kHighestTroopDigit) {
        Fail(std::string(what) + " holds a character that is no troop kind");
        return engine::Json::array();
      }
      list.push_back(digit - '0');
    }
    return list;
  }
  // With 60 territories the indices 0 to 59 pass. After a fault the answer is 0, which is also a
  // real territory, so the caller has to ask ok() before writing to it.
  int Territory(std::string_view text, std::size_t territories, const char* what) {
    const int64_t index = Whole(text, what);
    if (ok_ && (index < 0 || index >= int64_t(territories))) Fail(std::string(what) + " names no territory");
    return ok_ ? int(index) : 0;
  }

 private:
  std::string* error_;
  bool ok_ = true;
};

// A text that cannot be split comes back as no fields, which the callers' count checks then turn
// into a fault.
std::vector<std::string> Fields(std::string_view item) {
  return ServerReply::Split(item, ServerReply::kFieldSeparator).value_or(std::vector<std::string>{});
}

// Needs exactly kPubFields fields, since nothing here checks the bounds: 0 to 3 fill the plain
// keys, 4 to 7 "Hero0", 8 to 11 "Hero1" and 12 to 15 "Hero2". The values stay texts, levels
// included.
engine::Json Pub(const std::vector<std::string>& fields) {
  engine::Json pub = engine::Json::object();
  std::size_t field = 0;
  for (const char* key : kPubKeys) pub[key] = fields[field++];
  for (std::size_t hero = 0; hero < kHeroes; ++hero) {
    engine::Json levels = engine::Json::object();
    for (const char* key : kHeroKeys) levels[key] = fields[field++];
    pub["Hero" + std::to_string(hero)] = std::move(levels);
  }
  return pub;
}

// The caller has checked the count; as in Pub, the values are stored as texts.
engine::Json Achievements(const std::vector<std::string>& fields) {
  engine::Json achievements = engine::Json::object();
  for (std::size_t i = 0; i < std::size(kAchievementKeys); ++i) achievements[kAchievementKeys[i]] = fields[i];
  return achievements;
}

// Index 5 with the enemy "Velmara" gives the name "Territory5" and the version "Velmara.1.1". A
// territory the reply never mentions keeps all of this; a mentioned one keeps at least its name
// and enemy.
engine::Json DefaultTerritory(int index, const std::string& enemy) {
  map_section::Territory territory;
  territory.name = "Territory" + std::to_string(index);
  territory.status = int64_t(TerritoryStatus::ForSale);
  territory.enemy = enemy;
  territory.owner = "P";
  territory.tgVersion = enemy + ".1.1";
  return map_section::Write(territory);
}

// A tower text: nothing when the tower is to be left out (logged); a fault of the reading fails it.
std::optional<engine::Json> Tower(const std::vector<std::string>& f, Reading& read) {
  const float x = float(read.Real(f[1], "A tower's x"));
  const float z = float(read.Real(f[2], "A tower's z"));
  const int64_t level = read.Whole(f[3], "A tower's level");
  const std::string startTime = read.Date(f[5], "A tower's upgrade start");
  const double totalTime = read.Real(f[6], "A tower's upgrade time");
  const int64_t type = read.Whole(f[8], "A tower's kind");
  // Faulty numbers read as neutral values, so this has to come before the kind is judged;
  // otherwise a broken text could pass for a real tower or be logged as an unknown one.
  if (!read.ok()) return std::nullopt;
  if (!IsTowerType(type) || level < 0) {
    engine::LogException(engine::GameError("Rb7wNq2VxJ - The server's copy holds a tower of kind " +
                                           std::to_string(type) + " and level " + std::to_string(level) +
                                           "; it is left out."));
    return std::nullopt;
  }
  engine::Json tower = engine::Json::object();
  tower["position"] = JSONExtension::Vector3ToDictioanry({x, kTowerHeight, z});
  tower["Id"] = kTowerId;
  tower["level"] = level;
  tower["name"] = std::string(TwTypeToName(type));
  // The comparison is exact: tower texts spell their flags "True" and territory texts "TRUE", and
  // any other spelling counts as false.
  tower["Upgrading"] = f[4] == "True";
  tower["upgStartTime"] = startTime;
  tower["UpgTotalTime"] = GameServer::Real(totalTime);
  tower["UpgfirstBuild"] = f[7] == "True";
  // The kind is stored as a text, unlike the level, which stays a number.
  tower["towerType"] = std::to_string(type);
  return tower;
}

}  // namespace

// context.enemyNames must be set, as it is dereferenced before anything else is looked at.
std::optional<Rebuilt> Rebuild(std::string_view reply, const RebuildContext& context, std::string* error) {
  Reading read(error);
  const std::vector<std::string>& enemies = *context.enemyNames;
  const std::optional<std::vector<std::string>> split = ServerReply::Split(reply, ServerReply::kItemSeparator);
  // This fault returns at once, because the fixed positions below would reach past the end of a
  // shorter list.
  if (!split || split->size() < kPositionalItems) {
    read.Fail("The reply has fewer than 33 items");
    return std::nullopt;
  }
  const std::vector<std::string>& item = *split;
  const std::vector<std::string> pubFields = Fields(item[kPubItem]);
  const std::vector<std::string> achievementFields = Fields(item[kAchievementsItem]);
  // Wrong counts are only noted here; Pub and Achievements, which depend on them, run after the
  // last ok() check.
  if (pubFields.size() != kPubFields) read.Fail("The pub item does not have 16 fields");
  if (achievementFields.size() != std::size(kAchievementKeys))
    read.Fail("The achievements item does not have 13 fields");

  engine::Json record = engine::Json::object();
  // The doubled braces matter: a JSON initialiser list becomes an object only when each of its
  // elements is a pair beginning with a text.
  record["TeleportManager"] = {{"TeleportHoldCoins", read.Real(item[0], "Item 0")}};
  record["TitaniumMineManager"] = {{"TitaniumHoldCoins", read.Real(item[5], "Item 5")}};
  record["Resources"] = {
      {"Coins", read.Whole(item[2], "Item 2")},    {"Diamonds", read.Whole(item[3], "Item 3")},
      {"Titanium", read.Whole(item[6], "Item 6")}, {"ColonyCoins", read.Real(item[1], "Item 1")},
      {"ColonyTit", read.Real(item[7], "Item 7")}, {"ColonyExpPoints", read.Whole(item[8], "Item 8")},
      {"Parts", read.Whole(item[9], "Item 9")}};
  record["ExpManager"] = {{"ExpPoints", read.Whole(item[4], "Item 4")}};
  // The fifth level comes from item 16, not 14: items 14 and 15 are the bomb and healing levels
  // stored further down.
  record["warriorManager"] = {{"levelOfTroop1", read.Whole(item[10], "Item 10")},
                              {"levelOfTroop2", read.Whole(item[11], "Item 11")},
                              {"levelOfTroop3", read.Whole(item[12], "Item 12")},
                              {"levelOfTroop4", read.Whole(item[13], "Item 13")},
                              {"levelOfDron", read.Whole(item[16], "Item 16")}};

  // The map: 60 default territories, then the marker items in reply order.
  engine::Json territories = engine::Json::array();
  // A territory's place in this array is its index, which the marker items use to find it.
  for (std::size_t i = 0; i < enemies.size(); ++i) territories.push_back(DefaultTerritory(int(i), enemies[i]));
  std::map<int, engine::Json> towersOf;  // by territory
  std::optional<int> home;
  for (std::size_t i = kPositionalItems; i < item.size() && read.ok(); ++i) {
    const bool tower = item[i] == "Tower";
    if (!tower && item[i] != "Terr") continue;
    // Steps onto the text after the marker, so that text is never taken for a marker itself: with
    // "Terr" at 33 the text is item 34 and the loop goes on at 35.
    if (++i == item.size()) {
      read.Fail("A marker item ends the reply");
      break;
    }
    const std::vector<std::string> f = Fields(item[i]);
    // Guards the fixed field positions used below and in Tower, f[8] being the highest.
    if (f.size() != (tower ? 9u : 5u)) {
      read.Fail(tower ? "A tower text does not have nine fields" : "A territory text does not have five fields");
      break;
    }
    const int index = read.Territory(f[0], enemies.size(), tower ? "A tower's territory" : "A territory's index");
    if (tower) {
      std::optional<engine::Json> rebuilt = Tower(f, read);
      // Covers both outcomes of Tower: after a left-out tower the loop goes on, after a fault its
      // ok() condition ends it.
      if (!rebuilt) continue;
      // The list is made for a territory's first tower and found again for later ones, so towers
      // keep their reply order.
      auto [list, added] = towersOf.try_emplace(index, engine::Json::array());
      list->second.push_back(std::move(*rebuilt));
      continue;
    }
    const int64_t status = read.Whole(f[1], "A territory's status");
    // After a fault the index may be the neutral 0, and going on would overwrite territory 0.
    if (!read.ok()) break;
    engine::Json& territory = territories[std::size_t(index)];
    territory["status"] = status;
    territory["owned"] = f[2] == "TRUE";
    territory["owner"] = f[3] == context.nickname ? std::string("P") : f[3];
    if (context.storeNoneVersion || f[4] != "None") territory[map_section::kTGVersion] = f[4];
    if (status == int64_t(TerritoryStatus::Home)) home = index;
  }
  // Only territories with at least one rebuilt tower are touched; the others keep the default's
  // entry.
  for (auto& [index, list] : towersOf) territories[std::size_t(index)]["towers"] = std::move(list);
  record[map_section::kName] = map_section::WithTerritories(std::move(territories));

  record["TroopFactory"] = {
      {"queueTroops", read.Troops(item[17], "Item 17")},    {"readyTroops", read.Troops(item[18], "Item 18")},
      {"outTroops", read.Troops(item[19], "Item 19")},      {"inProgressTroopLeftTime", read.Real(item[20], "Item 20")},
      {"currentDate", read.Whole(item[21], "Item 21")},     {"maxFactoryCapacity", read.Whole(item[22], "Item 22")},
      {"maxLoadCapacity", read.Whole(item[23], "Item 23")}, {"TroopBeingUpgraded", read.Whole(item[24], "Item 24")}};
  record["ArtilleryBombLevel"] = {{"ArtilleryBombLevel", read.Whole(item[14], "Item 14")}};
  record["HealingLevel"] = {{"HealingLevel", read.Whole(item[15], "Item 15")}};
  record["TimeManager"] = {{"QuitTime", read.Date(item[25], "Item 25")},
                           {"LeftTimerOfTerritoryScript", read.Real(item[26], "Item 26")},
                           {"LeftTimerOfBaseAttacks", read.Real(item[27], "Item 27")},
                           {"TroopUpgTotalTime", read.Real(item[28], "Item 28")},
                           {"TroopUpgStartTime", read.Date(item[29], "Item 29")}};
  record["PlayerNickName"] = context.nickname;
  record["PlayerMultiEmail"] = context.email;
  // The verdict on all reads above. It has to stand before the next two calls, which index their
  // fields unchecked.
  if (!read.ok()) return std::nullopt;
  record["AchievementsManager"] = Achievements(achievementFields);
  record["PubManager"] = Pub(pubFields);
  return Rebuilt{std::move(record), home};
}

}  // namespace game::saved_data
