// The replay file of a recording, its reader, and the battle history line of a finished battle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/services/text_format.h"
#include "game/core/stores/json_extension.h"
#include "game/multiplayer/replay_log.h"
#include "game/online/battle_history.h"

namespace game {

namespace {

// Replays come from other players too (relayed defences); anything bigger is not one of ours.
constexpr size_t kMaxReplayBytes = 2 * 1024 * 1024;
// Kinds are valid from 0 up to, but not including, this number: SoundTower takes 13 and turns down
// 14.
constexpr int kTowerKinds = 14;
constexpr int kHeroes = 3;

// Times go into the file as text, and TimeOf accepts nothing but text on the way back, so the two
// must change together.
engine::Json TimeText(float time) { return ReplayNumberText(time); }

// A vector payload becomes an object with its axes, and a text payload is stored as it is. Nothing
// in the entry marks which of the two it is; ReadLogInfo works that out from the action number.
engine::Json PayloadOf(const LogInfo& info) {
  if (const auto* v = std::get_if<engine::Vector3>(&info.stuffOfInterest))
    return JSONExtension::Vector3ToDictioanry(*v);
  return std::get<std::string>(info.stuffOfInterest);
}

// Writes time, action and state, then a fourth item if the event has a payload. With
// std::monostate the entry stays at three items, and ReadHeroInfo checks that exact count. A
// waypoint index is written as text, so 7 becomes "7", and the reader expects it in that form.
engine::Json HeroEntry(const HeroInfo& info) {
  engine::Json entry = engine::Json::array({TimeText(info.time), info.action, info.state});
  if (const auto* v = std::get_if<engine::Vector3>(&info.stuffOfInterest1))
    entry.push_back(JSONExtension::Vector3ToDictioanry(*v));
  else if (const auto* name = std::get_if<std::string>(&info.stuffOfInterest1))
    entry.push_back(*name);
  else if (const auto* index = std::get_if<int>(&info.stuffOfInterest1))
    entry.push_back(std::to_string(*index));
  return entry;
}

// ---- reading: every check throws this, caught once by ReadReplay ----

struct BadReplay {
  // The bare reason; ReadReplay puts "replay: " in front of it before handing it to the caller.
  std::string what;
};

// The result refers into the given object, so it is valid only as long as the parsed file is. For
// a value that is no object, find gives end(), so a file whose top level is a list fails here with
// a missing key.
const engine::Json& At(const engine::Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) throw BadReplay{std::string("no \"") + key + "\""};
  return *it;
}

const engine::Json& List(const engine::Json& object, const char* key) {
  const engine::Json& value = At(object, key);
  if (!value.is_array()) throw BadReplay{std::string("\"") + key + "\" is not a list"};
  return value;
}

// Takes JSON integers alone: 3.0 and "3" are both refused. The value is read as 64 bits and
// compared before it is narrowed, so 3000000000 throws and does not wrap to a negative int.
int Int(const engine::Json& value, const char* what) {
  if (!value.is_number_integer()) throw BadReplay{std::string(what) + " is not a whole number"};
  const int64_t v = value.get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) throw BadReplay{std::string(what) + " is out of range"};
  return int(v);
}

float TimeOf(const engine::Json& value) {
  // Anything but text becomes NAN, which the isfinite test below then rejects. The limit of 3.0e38
  // lies under the largest float, about 3.4e38, so the cast at the end stays finite.
  const double time = value.is_string() ? engine::JsonToDouble(value, NAN) : NAN;
  if (!std::isfinite(time) || time < 0 || time > 3.0e38) throw BadReplay{"an event time is not a time"};
  return float(time);
}

// The three axes are checked as doubles first and narrowed afterwards, so no infinity can reach
// the vector.
engine::Vector3 VectorOf(const engine::Json& value) {
  if (!value.is_object()) throw BadReplay{"a point is not a point"};
  for (const char* axis : {"x", "y", "z"}) {
    auto it = value.find(axis);
    if (it == value.end() || !it->is_number() || !std::isfinite(it->get<double>()) ||
        std::fabs(it->get<double>()) > 3.0e38)
      throw BadReplay{"a point is not a point"};
  }
  // Indexing a const object by key requires the key to exist, which the loop above has just
  // established for all three.
  return engine::Vector3(float(value["x"].get<double>()), float(value["y"].get<double>()),
                         float(value["z"].get<double>()));
}

std::string TextOf(const engine::Json& value) {
  if (!value.is_string()) throw BadReplay{"a name is not a text"};
  return value.get<std::string>();
}

// The order is time, name, action, payload, the same as in ReplayText. One bad event throws and so
// refuses the whole replay.
LogInfo ReadLogInfo(const engine::Json& entry) {
  if (!entry.is_array() || entry.size() != 4) throw BadReplay{"an event is not four items"};
  LogInfo info;
  info.time = TimeOf(entry[0]);
  info.go = TextOf(entry[1]);
  info.action = Int(entry[2], "an event's action");
  if (info.action < 0 || info.action > 16) throw BadReplay{"an event's action is unknown"};
  // The action decides which payload is expected, so an action that carries a vector fails if text
  // stands in its place, and the other way round.
  if (LogInfo::CarriesVector(info.action))
    info.stuffOfInterest = VectorOf(entry[3]);
  else
    info.stuffOfInterest = TextOf(entry[3]);
  return info;
}

HeroInfo ReadHeroInfo(const engine::Json& entry) {
  // Makes items 0 to 2 readable; the exact length can be checked only once the action is known.
  if (!entry.is_array() || entry.size() < 3) throw BadReplay{"a hero event is short"};
  HeroInfo info;
  info.time = TimeOf(entry[0]);
  info.action = Int(entry[1], "a hero event's action");
  info.state = Int(entry[2], "a hero event's state");
  if (info.action < 0 || info.action > 12) throw BadReplay{"a hero event's action is unknown"};
  if (info.state < 0 || info.state > HeroInfo::kNoState) throw BadReplay{"a hero event's state is unknown"};
  const bool payload =
      HeroInfo::CarriesVector(info.action) || HeroInfo::CarriesName(info.action) || HeroInfo::CarriesIndex(info.action);
  // The count must fit the action exactly: a shot without payload has three items, a waypoint
  // marker four. This also makes the reads of entry[3] below valid.
  if (entry.size() != (payload ? 4u : 3u)) throw BadReplay{"a hero event has the wrong number of items"};
  if (HeroInfo::CarriesVector(info.action)) info.stuffOfInterest1 = VectorOf(entry[3]);
  if (HeroInfo::CarriesName(info.action)) info.stuffOfInterest1 = TextOf(entry[3]);
  if (HeroInfo::CarriesIndex(info.action)) {
    // HeroEntry wrote the index as text. The fallback of -1 falls under the range check below, so
    // an unreadable index is refused together with a negative one.
    const int64_t index = engine::JsonToInt64(entry[3].is_string() ? entry[3] : engine::Json(), -1);
    if (index < 0 || index > INT32_MAX) throw BadReplay{"a waypoint index is not an index"};
    info.stuffOfInterest1 = int(index);
  }
  return info;
}

// The order is hero, hero level, then the three ability levels, as ReplayText writes them.
HeroStats ReadHeroStats(const engine::Json& list) {
  if (list.size() != 5) throw BadReplay{"\"HeroStats\" is not five numbers"};
  HeroStats stats{Int(list[0], "the hero"), Int(list[1], "the hero's level"), Int(list[2], "an ability level"),
                  Int(list[3], "an ability level"), Int(list[4], "an ability level")};
  // This must come before the level checks: a battle without a hero may be stored as [-1, 0, 0, 0,
  // 0], which would otherwise be refused for its zeros.
  if (stats.selectedInd == -1) return HeroStats{};  // no hero: whatever levels stand beside it
  if (stats.selectedInd < 0 || stats.selectedInd >= kHeroes) throw BadReplay{"the hero is unknown"};
  // The recorder copies the hero's saved level, and a saved game holds 0 for a hero the pub shows
  // at level 1 (the battle's hero plays it as 1).
  if (stats.level == 0) stats.level = 1;
  // Just the hero's own level was lifted from 0 above. [1, 0, 1, 1, 1] is therefore read as level
  // 1, while [1, 1, 0, 1, 1] throws for its first ability.
  for (int level : {stats.level, stats.ab1Level, stats.ab2Level, stats.ab3Level})
    if (level < 1) throw BadReplay{"a hero level is below 1"};
  return stats;
}

// A tower record the player can rebuild: a known kind, a level from 0, a position.
bool SoundTower(const engine::Json& record) {
  // Returning false costs the replay this one building, because Read logs it and goes on.
  if (!record.is_object()) return false;
  auto type = record.find("towerType");
  auto level = record.find("level");
  auto position = record.find("position");
  if (type == record.end() || !type->is_number_integer() || level == record.end() || !level->is_number_integer() ||
      position == record.end() || record.find("name") == record.end() || !record["name"].is_string())
    return false;
  const int64_t kind = type->get<int64_t>(), lvl = level->get<int64_t>();
  if (kind < 0 || kind >= kTowerKinds || lvl < 0 || lvl > 1000) return false;
  // Called for its check alone. A malformed position throws, so unlike an unknown kind it refuses
  // the whole replay.
  VectorOf(*position);
  return true;
}

// Fills the data from the top-level keys in turn. A missing key or a malformed event throws and
// ends the reading, whereas a tower or unit with an unknown kind is logged and left out.
// "TwNameRotationDic" is the one key that may be absent.
ReplayData Read(const engine::Json& file) {
  ReplayData data;
  data.terrain = Int(At(file, "Terrain"), "\"Terrain\"");
  data.coinReward = Int(At(file, "CoinReward"), "\"CoinReward\"");
  data.diamondReward = Int(At(file, "DiamondReward"), "\"DiamondReward\"");
  data.partsReward = Int(At(file, "PartsReward"), "\"PartsReward\"");
  data.titaniumReward = Int(At(file, "TitaniumReward"), "\"TitaniumReward\"");
  for (const engine::Json& record : List(file, "TowersInfos")) {
    if (SoundTower(record))
      data.towersInfos.push_back(record);
    else
      engine::LogException(
          engine::GameError("moQDL1RSw0 - A replay's tower record has an unknown kind or level; "
                            "the building is left out."));
  }
  if (auto angles = file.find("TwNameRotationDic"); angles != file.end()) {
    if (!angles->is_object()) throw BadReplay{"\"TwNameRotationDic\" is not an object"};
    for (const auto& [name, value] : angles->items()) data.towerNameRotation.emplace_back(name, VectorOf(value));
  }
  for (const engine::Json& entry : List(file, "LogInfos")) data.logInfos.push_back(ReadLogInfo(entry));
  for (const engine::Json& entry : List(file, "HeroInfos")) data.heroInfos.push_back(ReadHeroInfo(entry));
  data.heroStats = ReadHeroStats(List(file, "HeroStats"));
  for (const engine::Json& entry : List(file, "TroopInfos")) {
    if (!entry.is_array() || entry.size() != 3) throw BadReplay{"a unit is not three items"};
    TroopInfo info{Int(entry[1], "a unit's type"), Int(entry[2], "a unit's level"), TextOf(entry[0])};
    // Types 0 to 4 and 7 are accepted; a unit of type 5 or 6 is left out.
    const bool known = (info.troopType >= 0 && info.troopType <= int(4)) || info.troopType == 7;
    // Events refer to units by name, so a name may stand for one unit only. If "Troop0" comes
    // twice, the first is kept.
    const bool unique = std::none_of(data.troopInfos.begin(), data.troopInfos.end(),
                                     [&](const TroopInfo& t) { return t.go == info.go; });
    if (known && info.level >= 0 && unique)
      data.troopInfos.push_back(std::move(info));
    else
      engine::LogException(
          engine::GameError("ejNCTmT6nt - A replay's unit has an unknown type, a bad level or a "
                            "name taken before; it is left out."));
  }
  // An empty list means that no artillery was fired, and artilleryInfo then keeps its default.
  // Otherwise the list holds exactly the point and the damage.
  const engine::Json& artillery = List(file, "ArtilleryInfo");
  if (!artillery.empty()) {
    if (artillery.size() != 2) throw BadReplay{"\"ArtilleryInfo\" is not a point and a damage"};
    data.artilleryInfo = ArtilleryInfo{VectorOf(artillery[0]), Int(artillery[1], "the artillery damage")};
  }
  return data;
}

}  // namespace

// Also used by the recorder for heal and damage amounts, so a change of format here affects those
// payloads as well as the event times.
std::string ReplayNumberText(float value) { return engine::Text::FormatGeneral(value); }

// The power cells are kept as the diamond reward. StartOfBattle does not reset these four values,
// so they last until the next call and have to be set before WriteToLog builds the text.
void ReplayLog::SetRewards(int coins, int titanium, int parts, int powerCells) {
  coinReward = coins;
  titaniumReward = titanium;
  partsReward = parts;
  diamondReward = powerCells;
}

// Turns the recorded state into the JSON text that Read takes apart again. "Date" and "Win" are
// written too, although Read does not use them.
std::string ReplayLog::ReplayText(bool win, int terrNumber) const {
  engine::Json file = engine::Json::object();
  file["Date"] = dateOfStartBattle.ToString();
  file["Terrain"] = terrNumber;
  file["Win"] = win;
  // This reference, like the similar ones below, points into file and is finished with before the
  // next key is added.
  engine::Json& events = file["LogInfos"] = engine::Json::array();
  for (const LogInfo& info : logInfos)
    events.push_back(engine::Json::array({TimeText(info.time), info.go, info.action, PayloadOf(info)}));
  engine::Json& heroEvents = file["HeroInfos"] = engine::Json::array();
  for (const HeroInfo& info : heroInfo) heroEvents.push_back(HeroEntry(info));
  file["HeroStats"] = engine::Json::array(
      {heroStats.selectedInd, heroStats.level, heroStats.ab1Level, heroStats.ab2Level, heroStats.ab3Level});
  engine::Json& troops = file["TroopInfos"] = engine::Json::array();
  // The name comes first here, ahead of type and level, which differs from the field order of
  // TroopInfo; Read picks the items up in this same order.
  for (const auto& entry : troopToTroopInfo)
    troops.push_back(engine::Json::array({entry.second.go, entry.second.troopType, entry.second.level}));
  engine::Json& artilleryList = file["ArtilleryInfo"] = engine::Json::array();
  if (!artilleryInfo.empty()) {
    artilleryList.push_back(JSONExtension::Vector3ToDictioanry(artilleryInfo.front().instPosition));
    artilleryList.push_back(artilleryInfo.front().damage);
  }
  file["TowersInfos"] = engine::Json(saveableItems);
  file["CoinReward"] = coinReward;
  file["DiamondReward"] = diamondReward;
  file["PartsReward"] = partsReward;
  file["TitaniumReward"] = titaniumReward;
  engine::Json& angles = file["TwNameRotationDic"] = engine::Json::object();
  for (const auto& [name, euler] : towerNameRotationDic) angles[name] = JSONExtension::Vector3ToDictioanry(euler);
  return engine::DumpJson(file);
}

// Stores the finished battle in three steps: find a free date, write the replay file, add the
// history line. The text is returned even if the file could not be written.
std::string ReplayLog::WriteToLog(bool win, int terrNumber, bool baseAttack, const std::string& enemyName) {
  const std::string_view kind = defense ? battle_history::kDefense : battle_history::kAttack;
  // A second battle of the list that started in the same second (two relayed defences, a quick
  // retry) would replace the first one's file and leave its line playing the wrong battle.
  while (engine::Files::Exists(battle_history::ReplayFilePath(kind, dateOfStartBattle)))
    dateOfStartBattle = dateOfStartBattle.AddSeconds(1);
  // Built after the loop has settled the date, so that "Date" in the text, the file path and the
  // history line all agree. If 12:00:05 is taken, all three use 12:00:06.
  const std::string text = ReplayText(win, terrNumber);
  if (!engine::Files::WriteText(battle_history::ReplayFilePath(kind, dateOfStartBattle), text))
    engine::LogException(
        engine::GameError("Wq7rT2xKpM - A replay file cannot be written; the battle stays in the "
                          "history without it."));
  const char* type = defense ? "HBD" : (baseAttack ? "BA" : "CA");
  battle_history::BattleHistoryActualization(kind, win, type, dateOfStartBattle, enemyName);
  return text;
}

// Returns nothing on failure and puts the reason in error if a pointer was given; on success error
// is left untouched.
std::optional<ReplayData> ReplayLog::ReadReplay(std::string_view text, std::string* error) {
  std::string why;
  // Tested before parsing, so an oversized text costs no parsing work. Exactly 2097152 bytes still
  // pass.
  if (text.size() > kMaxReplayBytes) {
    why = "the replay is larger than 2 MB";
  } else if (std::optional<engine::Json> file = engine::ParseJsonText(text, "replay", &why)) {
    // Both the reader's own checks and type errors thrown by the JSON library end up as a reason
    // text, so neither leaves this method as an exception.
    try {
      return Read(*file);
    } catch (const BadReplay& bad) {
      why = "replay: " + bad.what;
    } catch (const engine::Json::exception& bad) {
      why = std::string("replay: ") + bad.what();
    }
  }
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace game
