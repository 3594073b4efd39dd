#pragma once
// What the replay runs share: the script from the battle's result screen through home, the
// history menu's newest attack, "ReplayScene" to its end panel and home again (dumps "result",
// "before", "end" and "after" in the work folder); the replay files of a data folder; the objects
// of a dump by component; and the check that a replay ended as its battle did.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"

namespace replay_run_test {

inline const std::string kEnd = "Canvas/ReplayHud/EndPanel/Dialog/";
inline const std::string kResult = "Canvas/ResultScreen/MainPanel/Dialog/";

// The script lines from a replay's start to home: "ReplayScene" loaded, its countdown, the battle
// played to the end panel, whose button goes home. Dumps `end` at the countdown's first frame
// (`end` + "-countdown.json") and at the end panel (`end` + ".json"), `home` once home.
inline std::string ReplayToHome(const std::string& w, const std::string& end, const std::string& home) {
  const std::string lines[] = {"until-scene ReplayScene 10",
                               "until-active Canvas/ReplayHud/Countdown 10",
                               "dump " + w + end + "-countdown.json",
                               "until-active Canvas/ReplayHud/EndPanel 240",
                               "seconds 1",
                               "dump " + w + end + ".json",
                               "click " + kEnd + "OkButton",
                               "until-scene MainScene 10",
                               "seconds 4",
                               "dump " + w + home + ".json"};
  std::string script;
  for (const std::string& line : lines) script += line + "\n";
  return script;
}

// The script lines from the running battle to home after its replay, `w` the work folder with its
// trailing "/": the result screen ("result"), home ("before"), the history menu's newest attack
// replayed ("end") and home again ("after"). A won conquest comes home to the map, which is
// closed first.
inline std::string FromResultThroughReplay(const std::string& w, bool won = true) {
  const std::string lines[] = {"until-active Canvas/ResultScreen/MainPanel 120",
                               "seconds 3",
                               "dump " + w + "result.json",
                               "click " + kResult + "Button",
                               "until-scene MainScene 10",
                               "seconds 4",
                               won ? "click Canvas/MapHolder/MapPanel/CloseButton" : "",
                               "frames 5",
                               "dump " + w + "before.json",
                               "click Canvas/HistoryButton",
                               "frames 2",
                               "click Canvas/HistoryMenu/Dialog/AttackPanel/Rows/Row0"};
  std::string script;
  for (const std::string& line : lines) script += line + "\n";
  return script + ReplayToHome(w, "end", "after");
}

inline engine::Json ReadDump(const std::string& file) {
  return engine::ReadJsonFile(file, nullptr).value_or(engine::Json::object());
}

// The one replay file of the kind ("Attack" or "Defense") in the data folder.
inline engine::Json ReplayIn(const std::string& data, const std::string& kind = "Attack") {
  const std::vector<std::string> replays = engine::Files::ListFiles(data, kind + "_*.dat");
  EXPECT_EQ(replays.size(), 1u) << kind;
  return replays.empty() ? engine::Json::object() : ReadDump(data + "/" + replays.front());
}

// Every object of the tree with the component, by name.
inline void Collect(const engine::Json& objects, const std::string& component, std::multiset<std::string>& names) {
  for (const engine::Json& object : objects) {
    for (const engine::Json& type : object.value("components", engine::Json::array()))
      if (type == component) names.insert(object.value("name", ""));
    Collect(object.value("children", engine::Json::array()), component, names);
  }
}
inline std::multiset<std::string> WithComponent(const engine::Json& dump, const std::string& scene,
                                                const std::string& component) {
  std::multiset<std::string> names;
  for (const engine::Json& s : dump.value("scenes", engine::Json::array()))
    if (s.value("name", "") == scene) Collect(s.value("objects", engine::Json::array()), component, names);
  return names;
}
// The home's buildings: the pooled ones kept across loads and those of the home scene, by name.
inline std::multiset<std::string> HomeBuildings(const engine::Json& dump) {
  std::multiset<std::string> names = WithComponent(dump, "MainScene", "Tower");
  std::multiset<std::string> kept;
  Collect(dump.value("keptAcrossLoads", engine::Json::array()), "Tower", kept);
  names.insert(kept.begin(), kept.end());
  return names;
}

// The first object of the tree that carries `key` (a dumped state such as "heroAttack").
inline std::optional<engine::Json> FirstWith(const engine::Json& objects, const std::string& key) {
  for (const engine::Json& object : objects) {
    if (object.contains(key)) return object[key];
    if (auto found = FirstWith(object.value("children", engine::Json::array()), key)) return found;
  }
  return std::nullopt;
}
inline std::optional<engine::Json> StateIn(const engine::Json& dump, const std::string& scene, const std::string& key) {
  for (const engine::Json& s : dump.value("scenes", engine::Json::array()))
    if (s.value("name", "") == scene)
      if (auto found = FirstWith(s.value("objects", engine::Json::array()), key)) return found;
  return std::nullopt;
}

// Whether the hero died in the battle (the result screen lists him among the units lost) and in the
// replay (at its end panel); the replay's hero is dead exactly when the battle's died. Returns
// whether he died.
inline bool ExpectHeroFateReplayed(const engine::Json& result, const engine::Json& end) {
  const engine::Json units = battle_run_test::Find(result, "EnemyScene", kResult + "UnitsHolder");
  const bool died =
      units.value("active", false) &&
      battle_run_test::FindIn(units.value("children", engine::Json::array()), "Hero").value("active", false);
  const std::optional<engine::Json> replayed = StateIn(end, "ReplayScene", "replayHero");
  EXPECT_TRUE(replayed) << "the hero in the replay";
  if (!replayed) return died;
  EXPECT_EQ(replayed->value("heroDead", !died), died);
  EXPECT_EQ(replayed->value("health", 1) <= 0, died) << "health in the replay " << replayed->value("health", 1);
  return died;
}

// The replay, at its end panel, shows the battle's end: the buildings its destroy events name are
// gone by their replay names and the others stand, the troops left are those sent less those
// destroyed, the hero was made from its events, the end event was played and no event was skipped.
inline void ExpectReplayEndedAsRecorded(const engine::Json& replay, const engine::Json& end) {
  using engine::Json;
  std::set<std::string> destroyed;
  bool ended = false;
  for (const Json& event : replay.value("LogInfos", Json::array())) {
    if (event[2] == 4) destroyed.insert(event[1].get<std::string>());
    ended = ended || event[2] == 5;
  }
  EXPECT_TRUE(ended) << "the end event recorded";
  int troopsSent = 0, troopsDestroyed = 0;
  for (const Json& unit : replay.value("TroopInfos", Json::array()))
    if (unit[1] != 7) {
      ++troopsSent;
      troopsDestroyed += int(destroyed.count(unit[0].get<std::string>()));
    }
  std::multiset<std::string> standing;
  for (const Json& tower : replay.value("TowersInfos", Json::array()))
    if (!destroyed.count(tower.value("name", ""))) standing.insert(tower.value("name", ""));
  EXPECT_EQ(WithComponent(end, "ReplayScene", "ReplayTowerScript"), standing);
  EXPECT_EQ(WithComponent(end, "ReplayScene", "ReplayWarriorScript").size(), size_t(troopsSent - troopsDestroyed));
  // The hero brought was sent, and its replay made it from its events.
  EXPECT_GE(replay.value("HeroStats", Json::array({-1})).at(0).get<int>(), 0);
  EXPECT_FALSE(replay.value("HeroInfos", Json::array()).empty());
  EXPECT_EQ(WithComponent(end, "ReplayScene", "ReplayHeroAttack").size(), 1u);
  EXPECT_TRUE(battle_run_test::Find(end, "ReplayScene", "Canvas/ReplayHud/EndPanel").value("active", false));
  EXPECT_FALSE(battle_run_test::Find(end, "ReplayScene", "Canvas/ReplayHud/Countdown").value("active", true));
  for (const Json& entry : end.value("log", Json::array())) {
    const std::string message = entry.value("message", "");
    for (const char* id : {"6q7qhQXecv", "yktJszQFik", "nLxsx07vaf", "RCJ1zYQMCo", "Vn3qRp8LxT"})
      EXPECT_EQ(message.find(id), std::string::npos) << message;
  }
}

// The replay's first counting frame: the countdown shows 3 and nothing has been sent yet.
inline void ExpectCountingDown(const engine::Json& countdown) {
  EXPECT_EQ(battle_run_test::Find(countdown, "ReplayScene", "Canvas/ReplayHud/Countdown").value("text", ""), "3");
  EXPECT_TRUE(WithComponent(countdown, "ReplayScene", "ReplayWarriorScript").empty());
  EXPECT_TRUE(WithComponent(countdown, "ReplayScene", "ReplayHeroAttack").empty());
}

// The wallet and the buildings at home are as they were before the replay.
inline void ExpectHomeUnchanged(const engine::Json& before, const engine::Json& after) {
  for (const char* amount : {"Coins", "PowerCells", "Titanium", "Parts"}) {
    const std::string path = std::string("Canvas/ResourceBar/") + amount + "/Amount";
    EXPECT_EQ(battle_run_test::Find(after, "MainScene", path).value("text", "?"),
              battle_run_test::Find(before, "MainScene", path).value("text", "!"))
        << amount;
  }
  EXPECT_FALSE(HomeBuildings(before).empty());
  EXPECT_EQ(HomeBuildings(after), HomeBuildings(before));
}

}  // namespace replay_run_test
