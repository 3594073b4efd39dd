/*
 * Compares the local game record with the online copy and turns every accepted difference into
 * text for an upload. Compare first walks a fixed table of single values, sorting "column =
 * 'value'" fragments into six lists, then goes through the territories and, for conquered and home
 * ones, their towers. Both sides are read by the same typed reader, so two spellings of one value
 * do not count as a change. rules.startUp picks the mode: the start-up fills gaps with defaults,
 * while the periodic upload stops with a reason. A local value that fails its check is logged and
 * skipped, and the rest goes on. Form lays a finished Upload out as form fields.
 */
#include "game/online/save_difference.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/services/date_time.h"
#include "engine/services/log.h"
#include "engine/services/text_format.h"
#include "game/combat/towers/tower_types.h"
#include "game/combat/units/troop_types.h"
#include "game/core/stores/map_section.h"
#include "game/net/game_server.h"
#include "game/net/server_reply.h"

namespace game::save_difference {

namespace {

using engine::Json;

// The six section lists, in the order of the form.
enum List { kResources, kWarriorManager, kAchievManager, kTroopFactory, kTimeManager, kPubManager, kLists };

// Decides how a stored value is checked, written and compared. ColonyTitanium is a real that the
// periodic upload rounds to a whole number on both sides: local 100.4 against online 100 is no
// difference there, but is one at the start-up, which does not round.
enum class Kind { Whole, Real, Date, Flag, Text, Troops, ColonyTitanium };

// When the local record lacks the key: the periodic upload stops, or (zero) takes 0. The start-up
// always takes a default: startUpDefault when there is one, else the online default.
struct Row {
  // Picks which of the six lists, and so which form field, the row's fragment goes into.
  List list;
  // The name written to the left of "=" in the fragment. It can differ from the key in the record,
  // as with "queTroops" and "queueTroops".
  const char* column;
  const char* section;
  const char* key;
  Kind kind;
  // Stands in for a value the online copy lacks, and passes through the same reader as a stored
  // one, so it must suit the row's kind or the row would always count as different.
  Json onlineDefault;
  bool zeroWhenMissing = false;
  // JSON null means there is no separate start-up default, so null itself cannot serve as one.
  Json startUpDefault = nullptr;
  const char* hero = nullptr;  // the "PubManager" hero record that holds the key
};

constexpr const char* kOldDate = "12/23/2010 11:55:01 AM";
constexpr const char* kNoAchievement = "0.0.0.0.0";
// Each troop is written as the single character '0' plus its number, so this bound must stay at 9
// or below.
constexpr int kHighestTroopDigit = int(TROOP_TYPES::HERO);

// Builds the comparison table. Rows that share a list keep their order here as the order of their
// fragments in the upload. A new row needs an onlineDefault that its own kind can read.
std::vector<Row> MakeRows() {
  std::vector<Row> rows{
      {kResources, "teleportCoins", "TeleportManager", "TeleportHoldCoins", Kind::Real, 0},
      {kResources, "coins", "Resources", "Coins", Kind::Whole, 0, false, 15000},
      {kResources, "diamonds", "Resources", "Diamonds", Kind::Whole, 0, false, 50},
      {kResources, "colonyCoins", "Resources", "ColonyCoins", Kind::Real, 0},
      {kResources, "colonyTitanium", "Resources", "ColonyTit", Kind::ColonyTitanium, 0, true},
      {kResources, "expPoints", "ExpManager", "ExpPoints", Kind::Whole, 0},
      {kResources, "titaniumHold", "TitaniumMineManager", "TitaniumHoldCoins", Kind::Real, 0, true},
      {kResources, "titanium", "Resources", "Titanium", Kind::Whole, 0, true, 10000},
      {kResources, "colonyLastExp", "Resources", "ColonyExpPoints", Kind::Whole, 0, true},
      {kResources, "parts", "Resources", "Parts", Kind::Whole, 0, false, 50},
      {kWarriorManager, "LevelOfTroop1", "warriorManager", "levelOfTroop1", Kind::Whole, 0},
      {kWarriorManager, "LevelOfTroop2", "warriorManager", "levelOfTroop2", Kind::Whole, 0},
      {kWarriorManager, "LevelOfTroop3", "warriorManager", "levelOfTroop3", Kind::Whole, 0},
      {kWarriorManager, "LevelOfTroop4", "warriorManager", "levelOfTroop4", Kind::Whole, 0},
      {kWarriorManager, "LevelOfDron", "warriorManager", "levelOfDron", Kind::Whole, 0, true},
      {kWarriorManager, "LevelOfArtillery", "ArtilleryBombLevel", "ArtilleryBombLevel", Kind::Whole, 0},
      {kWarriorManager, "LevelOfHealing", "HealingLevel", "HealingLevel", Kind::Whole, 0}};
  // Pairs of upload column and record key. They are the same except for "useAbilityValVal", which
  // is read from "useAbilityVal", so one name cannot be used for both.
  const std::pair<const char*, const char*> achievements[] = {{"robotVal", "robotVal"},
                                                              {"expVal", "expVal"},
                                                              {"ownedBasesVal", "ownedBasesVal"},
                                                              {"hbDefendVal", "hbDefendVal"},
                                                              {"tCoinsVal", "tCoinsVal"},
                                                              {"towerUpgVal", "towerUpgVal"},
                                                              {"troopUpgVal", "troopUpgVal"},
                                                              {"useAbilityValVal", "useAbilityVal"},
                                                              {"protectedBasesVal", "protectedBasesVal"},
                                                              {"conqPlayerBasesVal", "conqPlayerBasesVal"},
                                                              {"ownedColoniesVal", "ownedColoniesVal"},
                                                              {"cCoinsVal", "cCoinsVal"},
                                                              {"conqNoLossVal", "conqNoLossVal"}};
  for (const auto& [column, key] : achievements)
    rows.push_back({kAchievManager, column, "AchievementsManager", key, Kind::Text, kNoAchievement});
  // "currentDate" is stored, rebuilt and read back as a whole number of seconds, so it is sent as
  // one: a real's general text would turn large values into an exponent the rebuild refuses.
  const Row troopFactory[] = {
      {kTroopFactory, "queTroops", "TroopFactory", "queueTroops", Kind::Troops, Json::array()},
      {kTroopFactory, "readyTroops", "TroopFactory", "readyTroops", Kind::Troops, Json::array()},
      {kTroopFactory, "outTroops", "TroopFactory", "outTroops", Kind::Troops, Json::array()},
      {kTroopFactory, "inProgressLeftTime", "TroopFactory", "inProgressTroopLeftTime", Kind::Real, 0},
      {kTroopFactory, "currentDate", "TroopFactory", "currentDate", Kind::Whole, 1575008501},
      {kTroopFactory, "maxFactoryCapacity", "TroopFactory", "maxFactoryCapacity", Kind::Whole, 30},
      {kTroopFactory, "maxLoadCapacity", "TroopFactory", "maxLoadCapacity", Kind::Whole, 8},
      {kTroopFactory, "troopBeingUpg", "TroopFactory", "TroopBeingUpgraded", Kind::Whole, 0},
      {kTimeManager, "QuitTime", "TimeManager", "QuitTime", Kind::Date, kOldDate},
      {kTimeManager, "LeftTimerOfTerrScript", "TimeManager", "LeftTimerOfTerritoryScript", Kind::Real, 0},
      {kTimeManager, "LeftTimerofBaseAttacks", "TimeManager", "LeftTimerOfBaseAttacks", Kind::Real, 0},
      {kTimeManager, "TroopUpgTotalTime", "TimeManager", "TroopUpgTotalTime", Kind::Real, 0},
      {kTimeManager, "TroopUpgStartTime", "TimeManager", "TroopUpgStartTime", Kind::Date, "1/1/0001 12:00:00 AM"},
      {kPubManager, "selectedHero", "PubManager", "SelectedHero", Kind::Whole, 0},
      {kPubManager, "isUpgrading", "PubManager", "IsUpgrading", Kind::Flag, false},
      {kPubManager, "heroUpgradeStartTime", "PubManager", "HeroUpgradeStartTime", Kind::Date, kOldDate},
      {kPubManager, "heroUpgradeStuff", "PubManager", "HeroUpgradeStuff", Kind::Text, "h2"}};
  rows.insert(rows.end(), std::begin(troopFactory), std::end(troopFactory));
  const char* const heroes[] = {"Hero0", "Hero1", "Hero2"};
  const char* const columns[3][4] = {{"hero0Level", "hero0Ab1Lvl", "hero0Ab2Lvl", "hero0Ab3Lvl"},
                                     {"hero1Level", "hero1Ab1Lvl", "hero1Ab2Lvl", "hero1Ab3Lvl"},
                                     {"hero2Level", "hero2Ab1Lvl", "hero2Ab2Lvl", "hero2Ab3Lvl"}};
  const char* const keys[] = {"Level", "Ability1Level", "Ability2Level", "Ability3Level"};
  // Adds twelve rows, four levels for each of three heroes. The hero name makes Holder look one
  // record deeper, and zeroWhenMissing lets a periodic upload go on with 0 when a hero or one of
  // its levels is absent.
  for (int hero = 0; hero < 3; ++hero)
    for (int key = 0; key < 4; ++key)
      rows.push_back(
          {kPubManager, columns[hero][key], "PubManager", keys[key], Kind::Whole, 0, true, nullptr, heroes[hero]});
  return rows;
}

// Builds the table on the first call and hands out the same unchanging one afterwards.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = MakeRows();
  return rows;
}

// A value read by its kind: the text it is sent as, and what it is compared by.
struct Value {
  std::string text;
  double real = 0;    // Real, ColonyTitanium
  int64_t ticks = 0;  // Date
};

// Compares by the field that Read filled for this kind. Dates use ticks and reals use the number,
// so the way either was spelled in the record does not matter; the other kinds have one normal
// text and compare by that.
bool Equal(const Value& a, const Value& b, Kind kind) {
  switch (kind) {
    case Kind::Real:
    case Kind::ColonyTitanium: return a.real == b.real;
    case Kind::Date: return a.ticks == b.ticks;
    default: return a.text == b.text;
  }
}

// Takes an integer, a real without a fraction, or a text that is a number from its first to its
// last character. So 3.0 and "3" give 3, while 3.5, "3 " and "" give nothing.
std::optional<int64_t> WholeOf(const Json& value) {
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_float()) {
    const double real = value.get<double>();
    // Below 9e15 a double still holds each whole number exactly, and the cast to int64_t stays in
    // range.
    if (std::isfinite(real) && real == std::floor(real) && std::fabs(real) < 9e15) return int64_t(real);
    return std::nullopt;
  }
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  int64_t whole = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), whole);
  // The end check refuses trailing characters: from_chars alone would read "12abc" as 12 and
  // report no error.
  if (fault != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return whole;
}

// Reads a number or a text that is wholly a number. from_chars ignores the locale, so the decimal
// sign is a point on every machine.
std::optional<double> RealOf(const Json& value) {
  double real = 0;
  if (value.is_number()) {
    real = value.get<double>();
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), real);
    if (fault != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // from_chars also accepts "inf" and "nan", which are turned away here. This keeps NaN out of
  // Equal, where it would differ even from itself.
  if (!std::isfinite(real)) return std::nullopt;
  return real;
}

// Takes a JSON boolean or one of four spellings. Numbers such as 0 and 1 are not flags, and
// neither is "TRUE".
std::optional<bool> FlagOf(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  if (text == "True" || text == "true") return true;
  if (text == "False" || text == "false") return false;
  return std::nullopt;
}

// Turns a stored value into its upload text and the field Equal compares, or gives nothing when it
// does not fit the kind. Both records and the defaults pass through here, which is what makes
// their texts comparable. roundColonyTitanium matters for that one kind alone.
std::optional<Value> Read(const Json& json, Kind kind, bool roundColonyTitanium) {
  Value value;
  switch (kind) {
    case Kind::Whole: {
      const std::optional<int64_t> whole = WholeOf(json);
      if (!whole) return std::nullopt;
      value.text = GameServer::Whole(*whole);
      return value;
    }
    case Kind::ColonyTitanium:
    case Kind::Real: {
      std::optional<double> real = RealOf(json);
      if (!real) return std::nullopt;
      // nearbyint rounds halves to the even neighbour in the default rounding mode.
      if (kind == Kind::ColonyTitanium && roundColonyTitanium) {
        // For example, 2.5 becomes 2 and 3.5 becomes 4. The rounded number is also the one
        // compared, so a change that rounds away is not sent.
        const double whole = std::nearbyint(*real);
        if (std::fabs(whole) >= 9e15) return std::nullopt;
        value.real = whole;
        value.text = GameServer::Whole(int64_t(whole));
        return value;
      }
      value.real = *real;
      value.text = GameServer::Real(*real);
      return value;
    }
    case Kind::Date: {
      if (!json.is_string()) return std::nullopt;
      const std::optional<engine::DateTime> date = engine::DateTime::Parse(json.get_ref<const std::string&>());
      if (!date) return std::nullopt;
      value.ticks = date->Ticks();
      value.text = GameServer::Date(*date);
      return value;
    }
    case Kind::Flag: {
      const std::optional<bool> flag = FlagOf(json);
      if (!flag) return std::nullopt;
      value.text = GameServer::Flag(*flag);
      return value;
    }
    case Kind::Text:
      if (!json.is_string()) return std::nullopt;
      // The characters are not checked here. CompareRow checks the local text before sending it;
      // an online text with other characters simply differs and is replaced.
      value.text = json.get<std::string>();
      return value;
    case Kind::Troops: {
      if (!json.is_array()) return std::nullopt;
      for (const Json& troop : json) {
        // Only JSON numbers count as troops. WholeOf alone would also accept the text "3".
        const std::optional<int64_t> digit = troop.is_number() ? WholeOf(troop) : std::nullopt;
        if (!digit || *digit < 0 || *digit > kHighestTroopDigit) return std::nullopt;
        // The list [0, 3, 3] becomes "033", so the order of the troops is part of the comparison.
        value.text += char('0' + *digit);
      }
      // An empty list still needs a text to send, and two empty lists then compare equal.
      if (value.text.empty()) value.text = ServerReply::kNull;
      return value;
    }
  }
  return std::nullopt;
}

// The key's holder in the record: the section, or inside it the hero record; nullptr when absent.
const Json* Holder(const Json& record, const Row& row) {
  auto section = record.find(row.section);
  if (section == record.end() || !section->is_object()) return nullptr;
  if (!row.hero) return &*section;
  auto hero = section->find(row.hero);
  return hero != section->end() && hero->is_object() ? &*hero : nullptr;
}

// Finds the row's value, or nullptr when the section, the hero record or the key is absent. A key
// that holds JSON null counts as present, so no default replaces it and Read refuses it. The
// pointer leads into the record and lasts only as long as that does.
const Json* Entry(const Json& record, const Row& row) {
  const Json* holder = Holder(record, row);
  if (!holder) return nullptr;
  auto value = holder->find(row.key);
  return value == holder->end() ? nullptr : &*value;
}

// Only writes the warning; leaving the value out is up to the caller, which must skip it after
// this call.
void LeftOut(const std::string& what) {
  engine::LogWarning("Ud5nXc2RkP - " + what + " does not have the form of its kind; it is left out of this upload.");
}

// The online copy's value, its default when missing; nothing when present but not of its kind
// (it then differs from any local value).
std::optional<Value> OnlineValue(const Json& online, const Row& row, const Rules& rules) {
  const Json* entry = Entry(online, row);
  // Rounds exactly when CompareRow does for the local value. If the two calls differed, colony
  // titanium with a fraction would be sent again and again.
  return Read(entry ? *entry : row.onlineDefault, row.kind, !rules.startUp);
}

// Adds the row's fragment when the values differ. False when the periodic upload must stop.
bool CompareRow(const Json& local, const Json& online, const Row& row, const Rules& rules,
                std::array<std::vector<std::string>, kLists>& lists, std::string* why) {
  const Json* entry = Entry(local, row);
  // Declared outside the branch because entry may point to it until Read is done.
  Json fallback;
  if (!entry) {
    if (rules.startUp) {
      // With no local "Coins" and none online, 15000 is compared with 0, so a start-up sends
      // "coins = '15000'".
      fallback = row.startUpDefault.is_null() ? row.onlineDefault : row.startUpDefault;
      // Missing colony experience starts from the player's local "ExpPoints" instead of a fixed
      // number, and from 0 when that is missing too.
      if (std::string_view(row.key) == "ColonyExpPoints") {
        const Row experience{kResources, "expPoints", "ExpManager", "ExpPoints", Kind::Whole, 0};
        const Json* points = Entry(local, experience);
        fallback = points ? *points : Json(0);
      }
    } else if (row.zeroWhenMissing) {
      fallback = 0;
    } else {
      if (why) *why = std::string("the local record has no \"") + row.section + "\" / \"" + row.key + "\"";
      return false;
    }
    entry = &fallback;
  }
  const std::optional<Value> mine = Read(*entry, row.kind, !rules.startUp);
  // The text is placed between single quotes in the fragment, so a character outside the allowed
  // set, such as a quote, would end the value early. The other kinds are written by the GameServer
  // formatters or as troop digits.
  if (!mine || (row.kind == Kind::Text && !IsFragmentText(mine->text))) {
    LeftOut(std::string("The local value of ") + row.column);
    return true;
  }
  const std::optional<Value> theirs = OnlineValue(online, row, rules);
  // An online value that cannot be read gives nothing, never counts as equal, and is therefore
  // overwritten with the local one.
  if (theirs && Equal(*mine, *theirs, row.kind)) return true;
  lists[row.list].push_back(std::string(row.column) + " = '" + mine->text + "'");
  return true;
}

// ---- territories and towers ----

// One territory entry as the comparison reads it; towers stay where they are.
struct TerritoryView {
  // Empty when the status is missing or not a whole number; CompareTerritories settles both cases
  // before it uses the value.
  std::optional<int64_t> status;
  bool owned = false;
  std::string owner = "P";
  std::string version = "None";
  // Points into the record that was read, so the view must not outlive it. nullptr counts as an
  // empty list.
  const Json* towers = nullptr;
};

const Json* TerritoryList(const Json& record) {
  const Json* section = map_section::In(record);
  return section ? map_section::Territories(*section) : nullptr;
}

// Gives nothing when the list is absent, too short, or holds something other than an object at
// this index. Inside an object, a missing or unsuitable field just keeps the view's default, so
// one bad field does not lose the territory.
std::optional<TerritoryView> ViewAt(const Json* list, std::size_t index) {
  if (!list || index >= list->size()) return std::nullopt;
  const Json& entry = (*list)[index];
  if (!entry.is_object()) return std::nullopt;
  TerritoryView view;
  if (auto status = entry.find("status"); status != entry.end()) view.status = WholeOf(*status);
  if (auto owned = entry.find("owned"); owned != entry.end()) view.owned = owned->is_boolean() && owned->get<bool>();
  if (auto owner = entry.find("owner");
      owner != entry.end() && owner->is_string() && !owner->get<std::string>().empty())
    view.owner = owner->get<std::string>();
  if (auto version = entry.find(map_section::kTGVersion); version != entry.end() && !version->is_null())
    view.version = engine::JsonToText(*version);
  if (auto towers = entry.find("towers"); towers != entry.end() && towers->is_array()) view.towers = &*towers;
  return view;
}

// An empty territory: status 0, not owned, owner "P", no version, no towers.
TerritoryView EmptyTerritory() {
  TerritoryView view;
  view.status = int64_t(TerritoryStatus::ForSale);
  return view;
}

// A territory's version as an entry field: a text of letters, digits, ".", "_", "-" and blanks
// (enemy base names have blanks), no separators or quotes.
bool IsVersionText(std::string_view text) {
  // Blanks are fine inside a version but not at its ends: "Base 7" passes, while " Base" and "Base
  // " do not.
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return false;
  for (char c : text)
    if (c != ' ' && !IsFragmentText(std::string_view(&c, 1))) return false;
  return true;
}

// A tower's x and z as the tower text writes them, joined by ",": the server's key of a tower.
std::optional<std::string> PlaceOf(const Json& tower) {
  if (!tower.is_object()) return std::nullopt;
  auto position = tower.find("position");
  if (position == tower.end() || !position->is_object()) return std::nullopt;
  std::string place;
  for (const char* axis : {"x", "z"}) {
    auto coordinate = position->find(axis);
    if (coordinate == position->end() || !coordinate->is_number()) return std::nullopt;
    // Narrowed to float before it is written, so coordinates that differ only beyond float
    // precision give the same place.
    const float value = coordinate->get<float>();
    if (!std::isfinite(value)) return std::nullopt;
    if (!place.empty()) place += ',';
    place += GameServer::Real(value);
  }
  return place;
}

// Matches towers by place, not by their order in the lists. A place found only locally is a write,
// one found only online is a delete, and one on both sides is an update when the texts differ. A
// moved tower therefore becomes a delete at the old place and a write at the new one.
void CompareTowers(int index, const Json* localTowers, const Json* onlineTowers, const Rules& rules,
                   std::vector<std::string>& deletes, std::vector<std::string>& writes,
                   std::vector<std::string>& updates) {
  const Json empty = Json::array();
  const Json& mine = localTowers ? *localTowers : empty;
  const Json& theirs = onlineTowers ? *onlineTowers : empty;
  // The first online tower at each place.
  std::unordered_map<std::string, const Json*> online;
  online.reserve(theirs.size());
  for (const Json& tower : theirs)
    if (std::optional<std::string> place = PlaceOf(tower)) online.try_emplace(std::move(*place), &tower);
  std::unordered_set<std::string> localPlaces;
  localPlaces.reserve(mine.size());
  for (const Json& tower : mine) {
    std::optional<std::string> place = PlaceOf(tower);
    if (!place) {
      LeftOut("A tower of territory " + std::to_string(index));
      continue;
    }
    const std::optional<std::string> text = ConvertDicOfTowerToWriteString(tower, index, rules.startUp);
    // The lookup must come before the next line, which moves the text out of place.
    auto found = online.find(*place);
    // Noted before the text is checked, so that a local tower with a bad field is left out of the
    // upload but its online copy is not deleted.
    localPlaces.insert(std::move(*place));
    if (!text) {
      LeftOut("A tower of territory " + std::to_string(index));
      continue;
    }
    if (found == online.end()) {
      writes.push_back(*text);
      continue;
    }
    // Compares optionals: an online tower that cannot be written as text is empty, differs from
    // the local text, and gets updated.
    if (ConvertDicOfTowerToWriteString(*found->second, index, rules.startUp) != text) updates.push_back(*text);
  }
  for (const Json& tower : theirs) {
    const std::optional<std::string> place = PlaceOf(tower);
    if (place && !localPlaces.count(*place)) deletes.push_back(std::to_string(index) + "," + *place);
  }
}

// False when the periodic upload must stop.
bool CompareTerritories(const Json& local, const Json& online, const Rules& rules, Difference& difference,
                        std::string* why) {
  const Json* localList = TerritoryList(local);
  const Json* onlineList = TerritoryList(online);
  if (!rules.startUp) {
    // A longer list passes too; entries from rules.territories onwards are not looked at.
    const auto complete = [&](const Json* list) { return list && list->size() >= rules.territories; };
    if (!complete(localList) || !complete(onlineList)) {
      if (why) *why = "a territory list does not hold every territory";
      return false;
    }
  }
  std::vector<std::string> entries, deletes, writes, updates;
  for (std::size_t k = 0; k < rules.territories; ++k) {
    const int index = int(k);
    std::optional<TerritoryView> mine = ViewAt(localList, k);
    std::optional<TerritoryView> theirs = ViewAt(onlineList, k);
    // The start-up may treat a broken entry as an empty territory, but in a periodic upload that
    // would look like a real change, so the whole upload stops.
    if (!rules.startUp && (!mine || !theirs)) {
      if (why) *why = "territory " + std::to_string(index) + " is not a record";
      return false;
    }
    if (!mine) mine = EmptyTerritory();
    if (!theirs) theirs = EmptyTerritory();
    // From here on the online status is set, so it can be read without a check below. An
    // unreadable one counts as for sale, which makes a sent entry "NEW".
    if (!theirs->status) theirs->status = int64_t(TerritoryStatus::ForSale);
    // Only the start-up turns a missing or unreadable status into "for sale". A number outside the
    // range is left out in both modes, and skipping it here also skips the territory's towers.
    if (!mine->status || *mine->status < 0 || *mine->status > int64_t(TerritoryStatus::TakenByPlayer)) {
      if (rules.startUp && !mine->status) {
        mine->status = int64_t(TerritoryStatus::ForSale);
      } else {
        LeftOut("The status of territory " + std::to_string(index));
        continue;
      }
    }
    const int64_t status = *mine->status;
    // Neither an entry nor any tower change is sent for a territory with this local status.
    if (status == int64_t(TerritoryStatus::TakenByPlayer)) continue;
    if (rules.startUp) {
      // A territory held online under the player's own nickname counts as the player's, just like
      // "P".
      const std::string& owner = theirs->owner == rules.nickname ? std::string("P") : theirs->owner;
      if (owner != "P") {
        // Reported to the caller by index and owner instead of being compared, so the local state
        // does not overwrite a territory that someone else holds online.
        difference.heldByOthers.emplace(index, owner);
        continue;
      }
    }
    const bool same = mine->owned == theirs->owned && status == *theirs->status;
    // A territory that is for sale locally is never sent, even when the online copy says
    // otherwise. For the rest, a change of status, ownership or version is enough.
    const bool send = status != int64_t(TerritoryStatus::ForSale) && (!same || mine->version != theirs->version);
    if (send) {
      if (IsVersionText(mine->version)) {
        // Tells whether the online copy held this territory before. Territory 7 with status 2
        // gives an entry starting "7,2,", followed by the flag, "NEW" or "OLD", and the version.
        const bool isNew = *theirs->status == int64_t(TerritoryStatus::ForSale);
        entries.push_back(std::to_string(index) + "," + std::to_string(status) + "," +
                          GameServer::FlagUpper(mine->owned) + "," + (isNew ? "NEW" : "OLD") + "," + mine->version);
      } else {
        LeftOut("The version of territory " + std::to_string(index));
      }
    }
    // Runs even when the territory's own entry is unchanged or was left out, because towers can
    // change on their own.
    if (status == int64_t(TerritoryStatus::Conquered) || status == int64_t(TerritoryStatus::Home))
      CompareTowers(index, mine->towers, theirs->towers, rules, deletes, writes, updates);
  }
  difference.upload.territories = ListToInfoString(entries);
  difference.upload.towersDelete = ListToInfoString(deletes);
  difference.upload.towersWrite = ListToInfoString(writes);
  difference.upload.towersUpdate = ListToInfoString(updates);
  return true;
}

}  // namespace

// Gives nothing only in a periodic upload, with the reason in *why when why is not null; the
// start-up always gets a Difference. The first row that fails ends the work, so no partly filled
// upload gets out.
std::optional<Difference> Compare(const Json& local, const Json& online, const Rules& rules, std::string* why) {
  Difference difference;
  std::array<std::vector<std::string>, kLists> lists;
  for (const Row& row : Rows())
    if (!CompareRow(local, online, row, rules, lists, why)) return std::nullopt;
  if (!CompareTerritories(local, online, rules, difference, why)) return std::nullopt;
  Upload& upload = difference.upload;
  upload.resources = ListToQueryString(lists[kResources]);
  upload.warrMan = ListToQueryString(lists[kWarriorManager]);
  upload.achievMan = ListToQueryString(lists[kAchievManager]);
  upload.troopFac = ListToQueryString(lists[kTroopFactory]);
  upload.timeMan = ListToQueryString(lists[kTimeManager]);
  upload.pubMan = ListToQueryString(lists[kPubManager]);
  return difference;
}

// Sends all ten lists even when nothing in them changed, followed by the user id. The caller
// chooses the name of the last field.
engine::HttpFormFields Form(const Upload& upload, const std::string& userID, std::string_view nameField,
                            const std::string& name) {
  return {{"Resources", upload.resources},
          {"WarriorManager", upload.warrMan},
          {"AchievManager", upload.achievMan},
          {"TroopFactory", upload.troopFac},
          {"TimeManager", upload.timeMan},
          {"PubManager", upload.pubMan},
          {"Territories", upload.territories},
          {"TowersDelete", upload.towersDelete},
          {"TowersWrite", upload.towersWrite},
          {"TowersUpdate", upload.towersUpdate},
          {"userID", userID},
          {std::string(nameField), name}};
}

// Writes territory, x, z, level, upgrading flag, upgrade start, upgrade time, first-build flag and
// type, joined by commas. One unreadable part refuses the whole tower, since a shorter text would
// shift the parts after it. withDefaults fills only absent keys, not bad ones.
std::optional<std::string> ConvertDicOfTowerToWriteString(const Json& tower, int territory, bool withDefaults) {
  std::optional<std::string> text = ConvertDicOfTowerToDeleteString(tower, territory);
  if (!text) return std::nullopt;
  const std::pair<const char*, Kind> fields[] = {{"level", Kind::Whole},        {"Upgrading", Kind::Flag},
                                                 {"upgStartTime", Kind::Date},  {"UpgTotalTime", Kind::Real},
                                                 {"UpgfirstBuild", Kind::Flag}, {"towerType", Kind::Whole}};
  // Must stay in the order of fields, as both are read with the same index. The numbers are texts,
  // which the reader accepts like stored ones.
  const Json defaults[] = {"0", false, "12/23/2010 11:50:18 AM", "0", false, "1"};
  // Keeps the source of each part, stored or default, so that level and type can be checked as
  // numbers after the loop.
  std::array<const Json*, std::size(fields)> read{};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    auto entry = tower.find(fields[i].first);
    if (entry == tower.end() && !withDefaults) return std::nullopt;
    read[i] = entry == tower.end() ? &defaults[i] : &*entry;
    const std::optional<Value> value = Read(*read[i], fields[i].second, false);
    if (!value) return std::nullopt;
    *text += "," + value->text;
  }
  // A level below 0 or a kind that names no tower would be refused by the server's rebuild.
  const int64_t level = *WholeOf(*read[0]);
  // Index 5 is "towerType". WholeOf cannot come back empty here, because the loop has already read
  // this value as a whole number.
  const int64_t type = *WholeOf(*read[5]);
  if (level < 0 || !IsTowerType(type)) return std::nullopt;
  return text;
}

// The tower's key within the upload, territory then x and z. The longer write text starts with the
// same three parts, so both must keep using PlaceOf.
std::optional<std::string> ConvertDicOfTowerToDeleteString(const Json& tower, int territory) {
  std::optional<std::string> place = PlaceOf(tower);
  if (!place) return std::nullopt;
  return std::to_string(territory) + "," + *place;
}

// Two fragments give "coins = '5', parts = '7'"; no fragments give the null marker instead of an
// empty text.
std::string ListToQueryString(const std::vector<std::string>& fragments) {
  return fragments.empty() ? std::string(ServerReply::kNull) : engine::Text::Join(fragments, ", ");
}

std::string ListToInfoString(const std::vector<std::string>& items) { return GameServer::List(items); }

// Compares with plain ASCII ranges, so the locale has no say. "0.0.0.0.0" passes; an empty text, a
// blank, a comma or a quote does not.
bool IsFragmentText(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '.' && c != '_' && c != '-') return false;
  }
  return true;
}

}  // namespace game::save_difference
