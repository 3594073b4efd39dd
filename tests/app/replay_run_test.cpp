// The real game run headless through an attack and its replay: the campaign's attack won at the
// castle (the hero sent and a bomb of the artillery thrown on the way), home, the battle-history
// menu's newest row, "ReplayScene" counting down and playing the battle to its end panel, whose
// button goes home. Run twice with one seed, the battle records the same replay file but for its
// start. The replay ends as the battle did: the buildings the battle destroyed are gone by their
// replay names and the others stand, the troops left are the troops sent less those destroyed, the
// hero is made from its events, no event was skipped, and the panel shows the battle's four
// rewards; at home the wallet and the buildings are as they were before the replay.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "tests/app/battle_run_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/process.h"
#include "tests/support/test_paths.h"

using namespace testing_support;
using engine::Json;

namespace {

using namespace battle_run_test;

const std::string kEnd = "Canvas/ReplayHud/EndPanel/Dialog/";
const std::string kResult = "Canvas/ResultScreen/MainPanel/Dialog/";

// Every object of the scene's dump with the component, by name.
void Collect(const Json& objects, const std::string& component, std::multiset<std::string>& names) {
  for (const Json& object : objects) {
    for (const Json& type : object.value("components", Json::array()))
      if (type == component) names.insert(object.value("name", ""));
    Collect(object.value("children", Json::array()), component, names);
  }
}
std::multiset<std::string> WithComponent(const Json& dump, const std::string& scene, const std::string& component) {
  std::multiset<std::string> names;
  for (const Json& s : dump.value("scenes", Json::array()))
    if (s.value("name", "") == scene) Collect(s.value("objects", Json::array()), component, names);
  return names;
}
// The home's buildings: the pooled ones kept across loads and those of the home scene, by name.
std::multiset<std::string> HomeBuildings(const Json& dump) {
  std::multiset<std::string> names = WithComponent(dump, "MainScene", "Tower");
  std::multiset<std::string> kept;
  Collect(dump.value("keptAcrossLoads", Json::array()), "Tower", kept);
  names.insert(kept.begin(), kept.end());
  return names;
}

// Runs the attack, its replay and the ways home in the data folder; the dumps go to `w`.
void RunAttackAndReplay(const std::string& data, const std::string& config, const std::string& w) {
  // Two level-0 Robots, who fall to the Snipers, five strong tanks that reach the castle, the hero,
  // a bomb.
  WriteStart(data, w, Json::array({0, 0, 3, 3, 3, 3, 3, 5}), {{"levelOfTroop1", 0}, {"levelOfTroop4", 11}});
  // Past the tutorials: the hero's story tutorial, due on the way home, would hold the history button.
  battle_run_test::Encipher(testing_support::KeysPastTutorials(), w, data + "/UnknownSavedGameData.dat");
  std::string lines = std::string(kToTheAttack);
  for (const char* button :
       {"SendTroop1", "SendTroop1", "SendTroop4", "SendTroop4", "SendTroop4", "SendTroop4", "SendTroop4"})
    lines += "click " + kWidget + button + "\nseconds 1\n";
  lines += "click " + kWidget + "SendHero\nseconds 1\n";
  lines += "click Canvas/BattleHud/ArtilleryPanel/ArtilleryButton\nframes 2\ntap 346 350\nseconds 1\n";
  const std::string tail[] = {"until-active Canvas/ResultScreen/MainPanel 120",
                              "seconds 3",
                              "dump " + w + "result.json",
                              "click " + kResult + "Button",
                              "until-scene MainScene 10",
                              "seconds 4",
                              "click Canvas/MapHolder/MapPanel/CloseButton",
                              "frames 5",
                              "dump " + w + "before.json",
                              "click Canvas/HistoryButton",
                              "frames 2",
                              "click Canvas/HistoryMenu/Dialog/AttackPanel/Rows/Row0",
                              "until-scene ReplayScene 10",
                              "until-active Canvas/ReplayHud/EndPanel 240",
                              "seconds 1",
                              "dump " + w + "end.json",
                              "click " + kEnd + "OkButton",
                              "until-scene MainScene 10",
                              "seconds 4",
                              "dump " + w + "after.json",
                              "quit"};
  for (const std::string& line : tail) lines += line + "\n";
  std::ofstream(w + "run.script") << lines;
  ProcessResult r = RunHeadlessGame(data, config, w + "run.script", {"--seed", "7"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

// The battle's replay file in the data folder.
Json ReplayIn(const std::string& data) {
  std::vector<std::string> replays = engine::Files::ListFiles(data, "Attack_*.dat");
  EXPECT_EQ(replays.size(), 1u);
  return replays.empty() ? Json::object()
                         : engine::ReadJsonFile(data + "/" + replays.front(), nullptr).value_or(Json::object());
}

TEST(ReplayRun, AWonAttackReplaysToTheSameEndAndGoesHomeUnchanged) {
  if (!ProgramExists("openssl")) GTEST_SKIP() << "no openssl command";
  TempDir data, config, work, data2, config2, work2;
  const std::string w = work.str() + "/";
  ASSERT_NO_FATAL_FAILURE(RunAttackAndReplay(data.str(), config.str(), w));
  // The same seeded battle again records the same file but for its start.
  ASSERT_NO_FATAL_FAILURE(RunAttackAndReplay(data2.str(), config2.str(), work2.str() + "/"));
  Json replay = ReplayIn(data.str()), again = ReplayIn(data2.str());
  ASSERT_TRUE(replay.contains("Date") && again.contains("Date"));
  replay.erase("Date");
  again.erase("Date");
  EXPECT_EQ(replay.dump(), again.dump());
  replay = ReplayIn(data.str());

  const Json result = engine::ReadJsonFile(w + "result.json", nullptr).value_or(Json::object());
  ASSERT_EQ(Find(result, "EnemyScene", kResult + "Header/Title").value("text", ""), LanguageText("vdVictory"));
  // The buildings and troops the replay's destroy events name.
  std::set<std::string> destroyed;
  bool ended = false, bombed = false;
  for (const Json& event : replay.value("LogInfos", Json::array())) {
    if (event[2] == 4) destroyed.insert(event[1].get<std::string>());
    ended = ended || event[2] == 5;
    bombed = bombed || event[2] == 7;
  }
  ASSERT_TRUE(ended);
  EXPECT_TRUE(bombed);
  int troopsSent = 0, troopsDestroyed = 0;
  for (const Json& unit : replay.value("TroopInfos", Json::array()))
    if (unit[1] != 7) {
      ++troopsSent;
      troopsDestroyed += int(destroyed.count(unit[0].get<std::string>()));
    }

  const Json end = engine::ReadJsonFile(w + "end.json", nullptr).value_or(Json::object());
  std::multiset<std::string> standing;
  for (const Json& tower : replay.value("TowersInfos", Json::array()))
    if (!destroyed.count(tower.value("name", ""))) standing.insert(tower.value("name", ""));
  EXPECT_EQ(WithComponent(end, "ReplayScene", "ReplayTowerScript"), standing);
  EXPECT_EQ(WithComponent(end, "ReplayScene", "ReplayWarriorScript").size(), size_t(troopsSent - troopsDestroyed));
  // The hero brought was sent, and its replay made it from its events.
  ASSERT_GE(replay.value("HeroStats", Json::array({-1})).at(0).get<int>(), 0);
  EXPECT_FALSE(replay.value("HeroInfos", Json::array()).empty());
  EXPECT_EQ(WithComponent(end, "ReplayScene", "ReplayHeroAttack").size(), 1u);
  for (const Json& entry : end.value("log", Json::array())) {
    const std::string message = entry.value("message", "");
    for (const char* id : {"6q7qhQXecv", "yktJszQFik", "nLxsx07vaf", "RCJ1zYQMCo", "Vn3qRp8LxT"})
      EXPECT_EQ(message.find(id), std::string::npos) << message;
  }
  EXPECT_EQ(Find(end, "ReplayScene", kEnd + "Description").value("text", ""), LanguageText("replayEndDescWin"));
  const std::pair<const char*, const char*> rewards[] = {{"Coins", "Coins"}, {"Titanium", "Titanium"}};
  for (const auto& [shown, won] : rewards)
    EXPECT_EQ(ShownNumber(Find(end, "ReplayScene", kEnd + "Rewards/" + shown + "/Value")),
              ShownNumber(Find(result, "EnemyScene", kResult + "RewardHolder/" + won + "/Count")))
        << shown;
  EXPECT_EQ(ShownNumber(Find(end, "ReplayScene", kEnd + "Rewards/Parts/Value")), replay.value("PartsReward", -1));
  EXPECT_EQ(ShownNumber(Find(end, "ReplayScene", kEnd + "Rewards/PowerCells/Value")),
            replay.value("DiamondReward", -1));

  const Json before = engine::ReadJsonFile(w + "before.json", nullptr).value_or(Json::object());
  const Json after = engine::ReadJsonFile(w + "after.json", nullptr).value_or(Json::object());
  for (const char* amount : {"Coins", "PowerCells", "Titanium", "Parts"}) {
    const std::string path = std::string("Canvas/ResourceBar/") + amount + "/Amount";
    EXPECT_EQ(Find(after, "MainScene", path).value("text", "?"), Find(before, "MainScene", path).value("text", "!"))
        << amount;
  }
  EXPECT_FALSE(HomeBuildings(before).empty());
  EXPECT_EQ(HomeBuildings(after), HomeBuildings(before));
}

}  // namespace
