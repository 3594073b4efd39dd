/*
 * Turns the saved game record into the form fields of a server request. Build goes through two
 * field tables with the map entries between them; for each table row ValueOf finds the JSON value,
 * and TextOf checks its type and makes its text. EntriesOf packs territories and towers into two
 * long texts, with commas between values and a bar after each entry, and counts both. A value that
 * is missing or unfit and has no fallback ends the build, so the caller gets a complete form or
 * none.
 */
#include "game/online/registration_form.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/services/date_time.h"
#include "game/core/stores/map_section.h"
#include "game/net/game_server.h"
#include "game/net/server_reply.h"

namespace game::registration_form {

namespace {

using engine::Json;

constexpr int kTerritories = 60;
// Below ten, so that each troop fits in one digit of a troop text, which has no separators.
constexpr int kTroopKinds = 8;  // troop digits 0 to 7

enum class Kind { Whole, Real, Date, Flag, Troops, Text };

// The tables fill this by position. A null `fallback` makes the field required, and a row that
// needs `hero` but no fallback must pass nullptr in its place. The pointers are not owned; the
// tables point them at string literals.
struct Field {
  const char* name;
  const char* section;
  const char* key;
  Kind kind;
  const char* fallback = nullptr;
  const char* hero = nullptr;  // the "PubManager" hero object the key is read from
};

// Whole numbers stored as reals count when they have no fraction.
std::optional<std::string> WholeText(const Json& value) {
  if (value.is_number_integer()) return GameServer::Whole(value.get<int64_t>());
  if (value.is_number_float()) {
    const double real = value.get<double>();
    // 12.0 gives the text of 12, while 12.5 gives nothing. The bound of 9e15 lies below 2^53, up
    // to which doubles hold every whole number exactly, so the cast neither overflows nor changes
    // the value.
    if (std::isfinite(real) && real == std::floor(real) && std::fabs(real) < 9e15)
      return GameServer::Whole(int64_t(real));
  }
  return std::nullopt;
}

std::optional<std::string> RealText(const Json& value) {
  if (value.is_number_integer()) return GameServer::Whole(value.get<int64_t>());
  if (value.is_number_float() && std::isfinite(value.get<double>())) return GameServer::Real(value.get<double>());
  return std::nullopt;
}

// A separator inside a value would split a packed text in the wrong place. Bytes from 0x80 up
// pass, so UTF-8 letters are kept; this needs the unsigned char, since as signed values they would
// be negative and fall below 0x20.
bool IsPlainText(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F || c == ServerReply::kItemSeparator || c == ServerReply::kFieldSeparator) return false;
  return true;
}

std::optional<std::string> TextOf(const Json& value, Kind kind) {
  switch (kind) {
    case Kind::Whole: return WholeText(value);
    case Kind::Real: return RealText(value);
    case Kind::Date:
      // Parsing only proves that the text is a date; the stored spelling is sent on unchanged.
      if (value.is_string() && engine::DateTime::Parse(value.get_ref<const std::string&>()))
        return value.get<std::string>();
      return std::nullopt;
    case Kind::Flag:
      if (value.is_boolean()) return GameServer::Flag(value.get<bool>());
      return std::nullopt;
    case Kind::Troops: {
      if (!value.is_array()) return std::nullopt;
      // An empty list yields the null word instead of an empty text.
      if (value.empty()) return std::string(ServerReply::kNull);
      std::string digits;
      // The list [0, 3, 7] becomes "037", with order and repeats kept. One entry out of range
      // refuses the whole list.
      for (const Json& troop : value) {
        if (!troop.is_number_integer() || troop.get<int64_t>() < 0 || troop.get<int64_t>() >= kTroopKinds)
          return std::nullopt;
        digits += char('0' + troop.get<int>());
      }
      return digits;
    }
    case Kind::Text:
      if (value.is_string() && IsPlainText(value.get_ref<const std::string&>())) return value.get<std::string>();
      return std::nullopt;
  }
  return std::nullopt;
}

// The result is the same for a missing section, a missing key and a value of the wrong type, so a
// fallback in the table covers all three.
std::optional<std::string> ValueOf(const Json& record, const Field& field) {
  auto section = record.find(field.section);
  if (section == record.end() || !section->is_object()) return std::nullopt;
  const Json* holder = &*section;
  if (field.hero) {
    auto hero = section->find(field.hero);
    if (hero == section->end() || !hero->is_object()) return std::nullopt;
    holder = &*hero;
  }
  auto value = holder->find(field.key);
  if (value == holder->end()) return std::nullopt;
  return TextOf(*value, field.kind);
}

// Rows with "0" may be absent from the record; the others must be there. An achievement has the
// same name in the form and in the record and is read as text, so a number stored there is
// refused.
std::vector<Field> FieldsBeforeTerritories() {
  std::vector<Field> fields{{"titaniumHold", "TitaniumMineManager", "TitaniumHoldCoins", Kind::Real, "0"}};
  for (const char* achievement :
       {"robotVal", "expVal", "ownedBasesVal", "hbDefendVal", "tCoinsVal", "towerUpgVal", "troopUpgVal",
        "useAbilityVal", "protectedBasesVal", "conqPlayerBasesVal", "ownedColoniesVal", "cCoinsVal", "conqNoLossVal"})
    fields.push_back({achievement, "AchievementsManager", achievement, Kind::Text});
  fields.insert(fields.end(), {{"teleportCoins", "TeleportManager", "TeleportHoldCoins", Kind::Real},
                               {"colonyCoins", "Resources", "ColonyCoins", Kind::Whole},
                               {"coins", "Resources", "Coins", Kind::Whole},
                               {"diamonds", "Resources", "Diamonds", Kind::Whole},
                               {"titanium", "Resources", "Titanium", Kind::Whole, "0"},
                               {"colonyTitanium", "Resources", "ColonyTit", Kind::Whole, "0"},
                               {"parts", "Resources", "Parts", Kind::Whole, "0"},
                               {"expPoints", "ExpManager", "ExpPoints", Kind::Whole},
                               {"warr1Level", "warriorManager", "levelOfTroop1", Kind::Whole},
                               {"warr2Level", "warriorManager", "levelOfTroop2", Kind::Whole},
                               {"warr3Level", "warriorManager", "levelOfTroop3", Kind::Whole},
                               {"warr4Level", "warriorManager", "levelOfTroop4", Kind::Whole},
                               {"dronLevel", "warriorManager", "levelOfDron", Kind::Whole, "0"},
                               {"LevelOfArtillery", "ArtilleryBombLevel", "ArtilleryBombLevel", Kind::Whole},
                               {"LevelOfHealing", "HealingLevel", "HealingLevel", Kind::Whole}});
  return fields;
}

// None of these rows has a fallback, so a record lacking one of them yields no form.
std::vector<Field> FieldsAfterTowers() {
  std::vector<Field> fields{{"queTroops", "TroopFactory", "queueTroops", Kind::Troops},
                            {"readyTroops", "TroopFactory", "readyTroops", Kind::Troops},
                            {"outTroops", "TroopFactory", "outTroops", Kind::Troops},
                            {"inProgressLeftTime", "TroopFactory", "inProgressTroopLeftTime", Kind::Real},
                            {"currentDate", "TroopFactory", "currentDate", Kind::Whole},
                            {"maxFactoryCapacity", "TroopFactory", "maxFactoryCapacity", Kind::Whole},
                            {"maxLoadCapacity", "TroopFactory", "maxLoadCapacity", Kind::Whole},
                            {"troopBeingUpgraded", "TroopFactory", "TroopBeingUpgraded", Kind::Whole},
                            {"QuitTime", "TimeManager", "QuitTime", Kind::Date},
                            {"LeftTimerOfTerrScript", "TimeManager", "LeftTimerOfTerritoryScript", Kind::Real},
                            {"LeftTimerofBaseAttacks", "TimeManager", "LeftTimerOfBaseAttacks", Kind::Real},
                            {"TroopUpgTotalTime", "TimeManager", "TroopUpgTotalTime", Kind::Real},
                            {"TroopUpgStartTime", "TimeManager", "TroopUpgStartTime", Kind::Date},
                            {"selectedHero", "PubManager", "SelectedHero", Kind::Whole},
                            {"heroIsUpgrading", "PubManager", "IsUpgrading", Kind::Flag},
                            {"HeroUpgradeStartTime", "PubManager", "HeroUpgradeStartTime", Kind::Date},
                            {"HeroUpgradeStuff", "PubManager", "HeroUpgradeStuff", Kind::Text}};
  static const char* const kHeroes[3] = {"Hero0", "Hero1", "Hero2"};
  static const char* const kNames[3][4] = {{"H0Lvl", "H0Ab1Lvl", "H0Ab2Lvl", "H0Ab3Lvl"},
                                           {"H1Lvl", "H1Ab1Lvl", "H1Ab2Lvl", "H1Ab3Lvl"},
                                           {"H2Lvl", "H2Ab1Lvl", "H2Ab2Lvl", "H2Ab3Lvl"}};
  static const char* const kKeys[4] = {"Level", "Ability1Level", "Ability2Level", "Ability3Level"};
  // Hero 1 with key 2 gives the field H1Ab2Lvl, read from Ability2Level in PubManager's Hero1. The
  // nullptr holds the fallback's place, so these levels are required.
  for (int hero = 0; hero < 3; ++hero)
    for (int key = 0; key < 4; ++key)
      fields.push_back({kNames[hero][key], "PubManager", kKeys[key], Kind::Whole, nullptr, kHeroes[hero]});
  return fields;
}

// One tower record as the tower text: territory, x, z, level, upgrading, start, total time, first
// build, kind.
std::optional<std::string> TowerText(int territory, const Json& tower) {
  if (!tower.is_object()) return std::nullopt;
  auto get = [&](const char* key, Kind kind) -> std::optional<std::string> {
    auto value = tower.find(key);
    return value == tower.end() ? std::nullopt : TextOf(*value, kind);
  };
  auto position = tower.find("position");
  if (position == tower.end() || !position->is_object()) return std::nullopt;
  std::string text = GameServer::Whole(territory);
  for (const char* axis : {"x", "z"}) {
    auto coordinate = position->find(axis);
    if (coordinate == position->end() || !coordinate->is_number() || !std::isfinite(coordinate->get<double>()))
      return std::nullopt;
    // Read as a float, so the coordinate is rounded to single precision before it is formatted.
    text += "," + GameServer::Real(coordinate->get<float>());
  }
  // The rows stand in the order of the tower text, after territory, x and z; moving one changes
  // the position of the values in every entry.
  const std::pair<const char*, Kind> kFields[] = {{"level", Kind::Whole},        {"Upgrading", Kind::Flag},
                                                  {"upgStartTime", Kind::Date},  {"UpgTotalTime", Kind::Real},
                                                  {"UpgfirstBuild", Kind::Flag}, {"towerType", Kind::Whole}};
  for (const auto& [key, kind] : kFields) {
    std::optional<std::string> value = get(key, kind);
    if (!value) return std::nullopt;
    text += "," + *value;
  }
  return text;
}

struct MapEntries {
  int territories = 0, towers = 0;
  std::string territoryText, towerText;
};

// Territories still for sale are not sent; the towers of enemy-held ones neither.
std::optional<MapEntries> EntriesOf(const Json& record, const std::string& nickname) {
  const Json* section = map_section::In(record);
  const Json* list = section ? map_section::Territories(*section) : nullptr;
  if (!list) return std::nullopt;
  MapEntries entries;
  for (int index = 0; index < kTerritories && size_t(index) < list->size(); ++index) {
    const Json& entry = (*list)[size_t(index)];
    if (!entry.is_object()) return std::nullopt;
    const map_section::Territory territory = map_section::Read(entry);
    // A territory without a status refuses the whole map instead of being left out, so a damaged
    // record is not sent as a smaller one.
    if (!territory.status) return std::nullopt;
    const int64_t status = *territory.status;
    // Both status tests rely on the numeric order of TerritoryStatus: below EnemyHeld nothing is
    // sent, from EnemyHeld up to Conquered the territory alone, and from Conquered on its towers
    // too.
    if (status < int64_t(TerritoryStatus::EnemyHeld)) continue;
    // Without a stored version one is made from the enemy's name: "X" gives "X.1.1".
    const std::string version =
        territory.tgVersion && !territory.tgVersion->empty() ? *territory.tgVersion : territory.enemy + ".1.1";
    if (!IsPlainText(version)) return std::nullopt;
    entries.territoryText += GameServer::Whole(index) + "," + GameServer::Whole(status) + "," +
                             GameServer::FlagUpper(territory.owned) + "," + nickname + "," + version + "|";
    ++entries.territories;
    if (status < int64_t(TerritoryStatus::Conquered)) continue;
    for (const Json& tower : territory.towers) {
      std::optional<std::string> text = TowerText(index, tower);
      if (!text) return std::nullopt;
      entries.towerText += *text + "|";
      ++entries.towers;
    }
  }
  return entries;
}

// Stops at the first field without a value and names it in `missing`, which may be null. Fields
// added before that stay in `form`, so after false the form must be dropped, as Build does.
bool AddFields(engine::HttpFormFields& form, const Json& record, const std::vector<Field>& fields,
               std::string* missing) {
  for (const Field& field : fields) {
    std::optional<std::string> value = ValueOf(record, field);
    if (!value && field.fallback) value = field.fallback;
    if (!value) {
      if (missing) *missing = field.name;
      return false;
    }
    form.emplace_back(field.name, std::move(*value));
  }
  return true;
}

}  // namespace

// Without a record the form holds `userID` alone, which is a valid result and not a failure.
// `missing` is written only when nothing is returned, and it names a form field, not a record key.
std::optional<engine::HttpFormFields> Build(const Json* record, const std::string& nickname, const std::string& userID,
                                            std::string* missing) {
  engine::HttpFormFields form;
  if (!record) {
    form.emplace_back("userID", userID);
    return form;
  }
  if (!AddFields(form, *record, FieldsBeforeTerritories(), missing)) return std::nullopt;
  const std::optional<MapEntries> entries = EntriesOf(*record, nickname);
  if (!entries) {
    // Unfit towers are reported under this name too, as EntriesOf gives no reason for its refusal.
    if (missing) *missing = "TerrInfo";
    return std::nullopt;
  }
  form.emplace_back("TerrCounter", GameServer::Whole(entries->territories));
  form.emplace_back("TerrInfo", entries->territoryText);
  form.emplace_back("TowerCounter", GameServer::Whole(entries->towers));
  form.emplace_back("TowerInfo", entries->towerText);
  if (!AddFields(form, *record, FieldsAfterTowers(), missing)) return std::nullopt;
  form.emplace_back("userID", userID);
  return form;
}

}  // namespace game::registration_form
