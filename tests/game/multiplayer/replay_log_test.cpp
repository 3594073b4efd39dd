// The battle recorder: replay names by registration order, the events each operation writes, the
// tower snapshot, the replay file's exact text and name, the history line, and the reader.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/services/application.h"
#include "engine/services/clock.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_attack.h"
#include "game/combat/units/warrior.h"
#include "game/core/stores/player_files.h"
#include "game/multiplayer/replay_log.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::LogInfo;
using game::ReplayLog;

// Gives each test a scene with an empty recorder and a data folder of its own, so that replay
// files and the history line of one test cannot reach another.
class ReplayLogTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine::Files::CreateDirectory(dataPath));
    // Set before the scene is built, so whatever the recorder writes lands in the temporary
    // folder.
    engine::Application::SetPersistentDataPath(dataPath);
    Build("EnemyScene", R"({"objects": [{"name": "ReplayLogManager", "components": [{"type": "ReplayLog"}]}]})");
    log = Get<ReplayLog>("ReplayLogManager");
  }
  // A unit with both the Warrior tag and the component that holds its level, which the recorder
  // copies at registration.
  GameObject* Troop(int level = 0) {
    GameObject* go = GameObject::Create("Troop");
    go->SetTag("Warrior");
    go->AddComponent<game::Warrior>()->level = level;
    return go;
  }
  // Only the tag is set. Tests add the components they need, and a tag the recorder does not
  // register serves as the counter-example.
  GameObject* Tagged(const char* tag) {
    GameObject* go = GameObject::Create(tag);
    go->SetTag(tag);
    return go;
  }
  // The position matters: the snapshot taken by StartOfBattle ties a name to a building by its
  // exact place, so two buildings in one test need different spots unless the clash is the point.
  GameObject* Building(const char* tag, Vector3 at) {
    GameObject* go = Tagged(tag);
    go->transform()->SetPosition(at);
    go->AddComponent<game::Tower>();
    return go;
  }
  // Lists the names in the order of registration, since that is how the recorder keeps its
  // entries.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : log->troopToTroopInfo) names.push_back(entry.second.go);
    return names;
  }
  // Brings both kinds of payload to text for one comparison. A point gets six decimals for each
  // axis, so (1, 2, 3) becomes "1.000000,2.000000,3.000000"; a payload that is neither point nor
  // string throws and fails the test.
  static std::string Payload(const LogInfo& info) {
    if (const auto* v = std::get_if<Vector3>(&info.stuffOfInterest))
      return std::to_string(v->x) + "," + std::to_string(v->y) + "," + std::to_string(v->z);
    return std::get<std::string>(info.stuffOfInterest);
  }

  // Must stay above dataPath, which is built from it: members are initialised in the order of
  // their declaration.
  testing_support::TempDir root;
  const std::string dataPath = root.str() + "/data";
  ReplayLog* log = nullptr;
};

// A troop's number is its place among all registrations, not among troops. The hero takes place 0
// and the can place 2, so the troops become Troop1 and Troop3, while the can is still SodaCan0.
TEST_F(ReplayLogTest, UnitsAreNamedByRegistrationOrderAndTheFirstSendIsAtZero) {
  GameObject* hero = Tagged("Hero");
  game::HeroAttack* attack = hero->AddComponent<game::HeroAttack>();
  attack->selectedHero = 2;
  attack->heroLevel = 4;
  attack->ab1Level = 1, attack->ab2Level = 2, attack->ab3Level = 3;
  // A leftover time that must not show up: the first send is expected at 0, not at 5.
  log->timeOfBattle = 5;
  log->StartOfBattle(false);
  log->newTroopSend(hero, {1, 0, 1});
  log->newTroopSend(Troop(3), {2, 0, 2});
  log->newTroopSend(Tagged("SodaCan"), {3, 0, 3});
  log->newTroopSend(Troop(), {4, 0, 4});
  // This tag is not one the recorder registers, so neither a name nor an event may come of it.
  log->newTroopSend(Tagged("Untagged"), {5, 0, 5});

  EXPECT_EQ(Names(), (std::vector<std::string>{"hero", "Troop1", "SodaCan0", "Troop3"}));
  // The hero and the can share type 7, so the type alone does not tell them apart; the name does.
  EXPECT_EQ(log->troopToTroopInfo[0].second.troopType, 7);
  EXPECT_EQ(log->troopToTroopInfo[0].second.level, 4);
  EXPECT_EQ(log->troopToTroopInfo[1].second.level, 3);
  EXPECT_EQ(log->troopToTroopInfo[2].second.troopType, 7);
  ASSERT_EQ(log->logInfos.size(), 2u) << "send events for troops only";
  EXPECT_EQ(log->logInfos[0].time, 0.0f);
  EXPECT_EQ(log->logInfos[0].go, "Troop1");
  // The hero's send goes to the hero list as action 0, and the can adds nothing to that list.
  ASSERT_EQ(log->heroInfo.size(), 1u);
  EXPECT_EQ(log->heroInfo[0].action, 0);
  EXPECT_EQ(log->heroStats.selectedInd, 2);
  EXPECT_EQ(log->heroStats.level, 4);
  EXPECT_EQ(log->heroStats.ab3Level, 3);

  // A new battle starts from an empty recording.
  log->StartOfBattle(true);
  EXPECT_TRUE(log->troopToTroopInfo.empty());
  EXPECT_TRUE(log->logInfos.empty());
  // The value for a battle without a hero, so the levels of the battle before cannot slip into the
  // next file.
  EXPECT_EQ(log->heroStats.selectedInd, -1);
  log->newTroopSend(Tagged("SodaCan"), {});
  EXPECT_EQ(Names(), (std::vector<std::string>{"SodaCan0"}));
}

// Each operation must write exactly one event with its own action number, actor and payload. An
// event needs a known name for every object it mentions, so one stranger is enough to drop it.
TEST_F(ReplayLogTest, EachOperationWritesItsEventAndEventsOfUnknownActorsAreDropped) {
  GameObject* tower = Building("Defense", {10, 0, 10});
  GameObject* troop = Troop();
  // Never registered, although it is a proper troop: having the right tag and component is not
  // enough to get a name.
  GameObject* stranger = Troop();
  // The buildings get their names here, so the tower has to exist already, while the troop is
  // registered afterwards.
  log->StartOfBattle(false);
  log->newTroopSend(troop, {0, 0, 0});
  log->logInfos.clear();

  struct Case {
    const char* what;
    std::function<void()> call;
    int action;
    std::string go, payload;
  };
  // The cases share one troop and one tower and run in this order, with the destructions last so
  // that no other case works on a destroyed unit. Payload texts follow fixed forms: 7 has no
  // decimals, flags read "True" or "False", and a cleared target reads "null", not an empty text.
  const std::vector<Case> cases = {
      {"attack point",
       [&] {
         log->newPickPosition(troop, {1, 2, 3});
       },
       1, "Troop0", "1.000000,2.000000,3.000000"},
      {"troop shot", [&] { log->newAttack(troop, tower); }, 2, "Troop0", "Tower0"},
      {"tower shot", [&] { log->newAttack(tower, troop); }, 2, "Tower0", "Troop0"},
      {"troop target", [&] { log->newTargetAssinged(troop, tower); }, 3, "Troop0", "Tower0"},
      {"target cleared", [&] { log->newTargetAssinged(tower, nullptr); }, 3, "Tower0", "null"},
      {"healed", [&] { log->newHeal(troop, 12.5f); }, 6, "Troop0", "12.5"},
      {"idle pose", [&] { log->towerLookedUp(tower); }, 8, "Tower0", ""},
      {"aiming", [&] { log->towerTargeting(tower); }, 9, "Tower0", ""},
      {"back to path",
       [&] {
         log->newClosestPoint(troop, {4, 0, 4});
       },
       10, "Troop0", "4.000000,0.000000,4.000000"},
      {"troop damage", [&] { log->newDamage(troop, 7); }, 11, "Troop0", "7"},
      {"building damage", [&] { log->newDamage(tower, 0.25f); }, 11, "Tower0", "0.25"},
      {"synchronised", [&] { log->SynchronizeTroops(); }, 12, "", ""},
      {"turret turn",
       [&] {
         log->newTowerRotation(tower, {0, 90, 0});
       },
       13, "Tower0", "0.000000,90.000000,0.000000"},
      {"troops stopped", [&] { log->WarriorStopped(true); }, 15, "", "True"},
      {"flare off", [&] { log->FlareActive(false); }, 16, "", "False"},
      {"troop destroyed", [&] { log->ObjectDestroyed(troop); }, 4, "Troop0", ""},
      {"building destroyed", [&] { log->ObjectDestroyed(tower); }, 4, "Tower0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so the single event checked at index 0 is the one this case wrote.
    log->logInfos.clear();
    c.call();
    ASSERT_EQ(log->logInfos.size(), 1u);
    EXPECT_EQ(log->logInfos[0].action, c.action);
    EXPECT_EQ(log->logInfos[0].go, c.go);
    EXPECT_EQ(Payload(log->logInfos[0]), c.payload);
  }

  // In some of these the acting unit is known and only the target is not; the whole event is still
  // left out rather than written with a gap.
  const std::vector<std::pair<const char*, std::function<void()>>> dropped = {
      {"unknown troop", [&] { log->newPickPosition(stranger, {}); }},
      {"shot at an unknown troop", [&] { log->newAttack(tower, stranger); }},
      {"unknown target", [&] { log->newTargetAssinged(troop, stranger); }},
      {"unknown destroyed", [&] { log->ObjectDestroyed(stranger); }},
      {"missing object", [&] { log->ObjectDestroyed(nullptr); }},
      {"hero target unknown", [&] { log->newHeroTowerToAttack(stranger); }},
  };
  for (const auto& [what, call] : dropped) {
    SCOPED_TRACE(what);
    log->logInfos.clear();
    // The last case would write to the hero list, so both lists are emptied and both are checked.
    log->heroInfo.clear();
    call();
    EXPECT_TRUE(log->logInfos.empty());
    EXPECT_TRUE(log->heroInfo.empty());
  }
}

// No hero is registered here, because these events carry no actor name. The calls are not in the
// order of their action numbers, so the expected list follows the calls.
TEST_F(ReplayLogTest, HeroOperationsWriteHeroEvents) {
  GameObject* tower = Building("Defense", {1, 0, 1});
  log->StartOfBattle(false);
  log->newHeroInsertState(3);
  log->newHeroTowerToAttack(tower);
  // Clearing the target is an event of its own, written as "null". It differs from an unknown
  // target, which is dropped.
  log->newHeroTowerToAttack(nullptr);
  log->newHeroTowerMarkerInstance(tower);
  log->newHeroAb1(tower);
  log->newHeroAb2({2, 0, 2});
  log->newHeroWayPointMarker({3, 0, 3});
  log->newHeroShoot();
  log->newHeroReload();
  log->newHeroRotateTarget({4, 0, 4});
  log->newHeroPosToMove({5, 0, 5});
  log->newHeroNextWayPoint(6);
  log->newHeroWayPointToReach(7);
  std::vector<int> actions;
  for (const game::HeroInfo& info : log->heroInfo) actions.push_back(info.action);
  EXPECT_EQ(actions, (std::vector<int>{1, 4, 4, 5, 2, 3, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(log->heroInfo[0].state, 3);
  // Only the first call carries a state. An event without one, like this target event, holds 9 in
  // that place.
  EXPECT_EQ(log->heroInfo[1].state, 9);
  EXPECT_EQ(std::get<std::string>(log->heroInfo[1].stuffOfInterest1), "Tower0");
  EXPECT_EQ(std::get<std::string>(log->heroInfo[2].stuffOfInterest1), "null");
  // Index 11 is the next waypoint event. Its payload is a whole number, so reading it as text
  // would throw.
  EXPECT_EQ(std::get<int>(log->heroInfo[11].stuffOfInterest1), 6);
}

// Destroying, clearing a target and looking up are ignored once the battle has ended, and so is a
// second end. Damage is still written, but with the clock standing still.
TEST_F(ReplayLogTest, AfterTheEndOnlyTheAlwaysRecordingOperationsRecordAndTheClockStops) {
  GameObject* tower = Building("Defense", {1, 0, 1});
  log->StartOfBattle(false);
  engine::Time::timeScale = 2;  // game time: the clock follows the game speed
  Frames(3, 0.125f);
  log->EndOfReplay();
  const float end = log->timeOfBattle;
  // Three frames of 0.125 s at double speed make 3 * 0.125 * 2 = 0.75.
  EXPECT_FLOAT_EQ(end, 0.75f);
  log->towerLookedUp(tower);
  log->newTargetAssinged(tower, nullptr);
  log->ObjectDestroyed(tower);
  log->EndOfReplay();
  log->newDamage(tower, 3);
  // Another second of real time, two at this game speed, which must not move the clock.
  Frames(2, 0.5f);
  // The end itself and the damage are the only two events left from six calls.
  ASSERT_EQ(log->logInfos.size(), 2u);
  EXPECT_EQ(log->logInfos[0].action, 5);
  EXPECT_EQ(log->logInfos[1].action, 11);
  EXPECT_EQ(log->timeOfBattle, end);
}

// Teleport and defence stand on the same spot, so position alone cannot decide. Defences are
// searched first and win the name, and the building tagged Untagged is in the snapshot but is
// never found.
TEST_F(ReplayLogTest, TheSnapshotFindsBuildingsByExactPositionDefencesBeforeTheTeleport) {
  GameObject* teleport = Building("Teleport", {5, 0, 5});
  GameObject* defence = Building("Defense", {5, 0, 5});
  GameObject* lost = Building("Untagged", {9, 0, 9});
  log->StartOfBattle(false);

  ASSERT_EQ(log->saveableItems.size(), 3u) << "an unmatched record stays in the snapshot";
  EXPECT_TRUE(engine::LogBook::HasId("UkBixHjbQQ"));
  // Names follow the place in the snapshot, and records without a match use up a number too.
  for (size_t i = 0; i < log->saveableItems.size(); ++i)
    EXPECT_EQ(log->saveableItems[i]["name"], "Tower" + std::to_string(i));
  // Two records share the spot and both lead to the same defence, yet it is entered only once and
  // the teleport gets no name.
  ASSERT_EQ(log->towerNameGODic.size(), 1u) << "the defence at the spot takes the name once";
  EXPECT_EQ(log->towerNameGODic[0].first.get(), defence);
  (void)teleport;
  (void)lost;
}

TEST_F(ReplayLogTest, TheSnapshotKeepsEachNamedBuildingsIdleTurretAngles) {
  // Replaces the scene from the set-up with one that has a turret two levels below its building,
  // since the idle turret has to be found among the descendants.
  Build("EnemyScene", R"({"objects": [
    {"name": "ReplayLogManager", "components": [{"type": "ReplayLog"}]},
    {"name": "Sniper", "tag": "Defense", "transform": {"position": [3, 0, 4], "euler": [0, 30, 0]},
     "components": [{"type": "Tower"}],
     "children": [{"name": "Body", "children": [{"name": "Turret", "transform": {"euler": [0, 60, 0]},
                                                 "components": [{"type": "RandomRotator"}]}]}]},
    {"name": "Gold", "tag": "Defense", "transform": {"position": [8, 0, 8]}, "components": [{"type": "Tower"}]}
  ]})");
  // The pointer from the set-up belonged to the old scene's recorder and must not be used any
  // longer.
  log = Get<ReplayLog>("ReplayLogManager");
  log->StartOfBattle(false);
  ASSERT_EQ(log->towerNameGODic.size(), 2u);
  ASSERT_EQ(log->towerNameRotationDic.size(), 1u) << "only a building with an idle turret";
  // Which building comes first in the list is not assumed, so the sniper's name is looked up by
  // its object.
  const std::string& sniperName = log->towerNameGODic[0].first.get() == Get("Sniper") ? log->towerNameGODic[0].second
                                                                                      : log->towerNameGODic[1].second;
  EXPECT_EQ(log->towerNameRotationDic[0].first, sniperName);
  // The building is turned by 30 degrees and the turret inside it by 60, so the world angle is 90.
  // The tolerance allows for the way through a rotation and back.
  EXPECT_NEAR(log->towerNameRotationDic[0].second.y, 90, 1e-3) << "world angles";
}

// Each shot writes action 14 and then action 7, so three shots give six events, but the artillery
// record is made by the first shot alone.
TEST_F(ReplayLogTest, ThreeShotsMakeOneArtilleryRecordAndSixEvents) {
  GameObject* bomb = GameObject::Create("Bomb");
  bomb->transform()->SetPosition({1, 20, 1});
  log->StartOfBattle(false);
  log->newArtillery(bomb, {0, 5, 0}, {3, 0, 3});
  // Moved between the shots, to show that the record keeps the place of the first one.
  bomb->transform()->SetPosition({8, 20, 8});
  log->newArtillery(bomb, {0, 6, 0}, {4, 0, 4});
  log->newArtillery(bomb, {0, 7, 0}, {5, 0, 5});
  ASSERT_EQ(log->artilleryInfo.size(), 1u);
  EXPECT_EQ(log->artilleryInfo[0].instPosition, Vector3(1, 20, 1));
  std::vector<int> actions;
  for (const LogInfo& info : log->logInfos) actions.push_back(info.action);
  EXPECT_EQ(actions, (std::vector<int>{14, 7, 14, 7, 14, 7}));
}

// The expected text is written by hand from the file format, not produced by our code.
TEST_F(ReplayLogTest, TheReplayFileHasItsNameKeysInOrderAndTimesAsGeneralText) {
  // The file's date, its name and the history line come from the clock, so it is fixed. An
  // afternoon hour shows the 12-hour form: 13 becomes 1 in the date and 01 in the file name.
  engine::Clock::SetFixed(engine::DateTime(2010, 12, 23, 13, 5, 9));
  log->StartOfBattle(false);
  GameObject* troop = Troop(2);
  log->newTroopSend(troop, {1, 0, 2});
  // Three forms of number text: a short fraction as it is, 12.345678 rounded to seven significant
  // digits as 12.34568, and a very small value with an exponent, 1E-05.
  for (float time : {0.016f, 12.345678f, 0.00001f}) {
    log->timeOfBattle = time;
    log->SynchronizeTroops();
  }
  // The order here is coins, titanium, parts, diamonds, which is not the order of the keys in the
  // file. Four different amounts would reveal a mix-up.
  log->SetRewards(10, 20, 30, 40);
  log->EndOfReplay();
  const std::string text = log->WriteToLog(true, 7, true, "Conquering base");

  // The end event repeats 1E-05 because the clock was last set to that value and no frame has run
  // since.
  const std::string expected =
      R"({"Date":"12/23/2010 1:05:09 PM","Terrain":7,"Win":true,)"
      R"("LogInfos":[["0","Troop0",0,{"x":1,"y":0,"z":2}],["0.016","",12,""],["12.34568","",12,""],)"
      R"(["1E-05","",12,""],["1E-05","",5,""]],"HeroInfos":[],"HeroStats":[-1,0,0,0,0],)"
      R"("TroopInfos":[["Troop0",0,2]],"ArtilleryInfo":[],"TowersInfos":[],"CoinReward":10,"DiamondReward":40,)"
      R"("PartsReward":30,"TitaniumReward":20,"TwNameRotationDic":{}})";
  EXPECT_EQ(text, expected);
  // A missing file reads as an empty text here, so it fails the comparison instead of stopping the
  // test.
  EXPECT_EQ(engine::Files::ReadText(dataPath + "/Attack_2010-12-23-01-05-09-PM.dat").value_or(""), expected);

  const engine::Json history =
      engine::ReadJsonFile(game::PlayerFiles::PathForCurrentPlayer(game::PlayerFiles::kBattleHistoryLog), nullptr)
          .value_or(engine::Json());
  // The new fight is under Attack with type BA, and the other two sections are there even though
  // they are empty.
  EXPECT_EQ(engine::DumpJson(history),
            R"({"Attack":[{"Date":"12/23/2010 1:05:09 PM","Win":true,"Enemy":"Conquering base","TypeOfFight":"BA",)"
            R"("ReplayPossibility":true}],"Defense":[],"ToReplay":{}})");
}

TEST_F(ReplayLogTest, BattleTypesAndBattlesStartingInOneSecondKeepTheirOwnFiles) {
  // The clock does not move during the test, so all three battles start in the same second and
  // compete for the same file name.
  engine::Clock::SetFixed(engine::DateTime(2010, 12, 23, 1, 5, 9));
  const auto historyOf = [] {
    return engine::ReadJsonFile(game::PlayerFiles::PathForCurrentPlayer(game::PlayerFiles::kBattleHistoryLog), nullptr)
        .value_or(engine::Json());
  };
  log->StartOfBattle(true);
  log->EndOfReplay();
  log->WriteToLog(true, 0, false, "Attacking group level: 2");
  // The second defence finds its second taken and moves on to 1:05:10. The attack further down
  // keeps 1:05:09, because its file name begins with another word.
  log->StartOfBattle(true);
  log->EndOfReplay();
  log->WriteToLog(false, 0, true, "Attacking group level: 3");
  log->StartOfBattle(false);
  // The third argument is what separates the two kinds of attack: false gives CA here, where a
  // base attack gives BA.
  log->WriteToLog(false, 1, false, "Colony");

  const engine::Json history = historyOf();
  ASSERT_EQ(history["Defense"].size(), 2u);
  // The newest battle stands first in the history, so index 0 is the second defence, written with
  // the flag true, and index 1 the first, written with false.
  EXPECT_EQ(history["Defense"][0]["TypeOfFight"], "HBD") << "a defence whatever baseAttack says";
  EXPECT_EQ(history["Defense"][1]["TypeOfFight"], "HBD");
  EXPECT_EQ(history["Defense"][0]["Date"], "12/23/2010 1:05:10 AM") << "the later start moves on a second";
  EXPECT_EQ(history["Defense"][1]["Date"], "12/23/2010 1:05:09 AM");
  EXPECT_EQ(history["Attack"][0]["TypeOfFight"], "CA");
  EXPECT_TRUE(engine::Files::Exists(dataPath + "/Defense_2010-12-23-01-05-09-AM.dat"));
  EXPECT_TRUE(engine::Files::Exists(dataPath + "/Defense_2010-12-23-01-05-10-AM.dat"));
  EXPECT_TRUE(engine::Files::Exists(dataPath + "/Attack_2010-12-23-01-05-09-AM.dat"));
}

TEST_F(ReplayLogTest, TheReaderReadsBackWhatTheWriterWrote) {
  GameObject* tower = Building("Defense", {5, 0, 5});
  GameObject* hero = Tagged("Hero");
  game::HeroAttack* attack = hero->AddComponent<game::HeroAttack>();
  attack->selectedHero = 1;
  log->StartOfBattle(false);
  // Added by hand, since the plain building has no idle turret the snapshot could take angles
  // from.
  log->towerNameRotationDic.emplace_back("Tower0", Vector3(0, 45, 0));
  log->newTroopSend(hero, {1, 0, 1});
  log->newTroopSend(Troop(1), {2, 0, 2});
  // Already rounded to the seven digits the file keeps, so the exact comparison of times after
  // reading can hold.
  log->timeOfBattle = 12.34568f;
  log->newAttack(hero, tower);
  log->newHeroNextWayPoint(3);
  log->newHeroShoot();
  // The clock is turned back on purpose: the reader keeps the events in file order and does not
  // insist on rising times.
  log->timeOfBattle = 0.016f;
  // The hero merely stands in for the bomb. Its object was never moved, which is why the position
  // read back is (0, 0, 0).
  log->newArtillery(hero, {0, 1, 0}, {9, 0, 9});
  log->SetRewards(1, 2, 3, 4);

  std::string error;
  const auto data = ReplayLog::ReadReplay(log->ReplayText(true, 4), &error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->terrain, 4);
  EXPECT_EQ(data->coinReward, 1);
  EXPECT_EQ(data->titaniumReward, 2);
  EXPECT_EQ(data->diamondReward, 4);
  ASSERT_EQ(data->towersInfos.size(), 1u);
  EXPECT_EQ(data->towersInfos[0]["name"], "Tower0");
  ASSERT_EQ(data->towerNameRotation.size(), 1u);
  EXPECT_EQ(data->towerNameRotation[0].second, Vector3(0, 45, 0));
  // Checked before the loop, which indexes both lists with the same counter.
  ASSERT_EQ(data->logInfos.size(), log->logInfos.size());
  for (size_t i = 0; i < data->logInfos.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(data->logInfos[i].time, log->logInfos[i].time);
    EXPECT_EQ(data->logInfos[i].action, log->logInfos[i].action);
    EXPECT_EQ(data->logInfos[i].go, log->logInfos[i].go);
    // Compares the variants themselves, so a point that came back as text would fail as well.
    EXPECT_EQ(data->logInfos[i].stuffOfInterest, log->logInfos[i].stuffOfInterest);
  }
  // The hero's send, the next waypoint and the shot. The attack on the tower is not among them, as
  // it belongs to the general events.
  ASSERT_EQ(data->heroInfos.size(), 3u);
  EXPECT_EQ(data->heroInfos[1].stuffOfInterest1, log->heroInfo[1].stuffOfInterest1);
  EXPECT_EQ(data->heroInfos[1].time, 12.34568f);
  EXPECT_EQ(data->heroStats.selectedInd, 1);
  ASSERT_EQ(data->troopInfos.size(), 2u);
  EXPECT_EQ(data->troopInfos[1].go, "Troop1");
  EXPECT_EQ(data->troopInfos[1].level, 1);
  ASSERT_TRUE(data->artilleryInfo);
  EXPECT_EQ(data->artilleryInfo->instPosition, Vector3(0, 0, 0));
}

// The reader has two answers to bad data. A fault in the events, the hero or the artillery rejects
// the whole file with an error text, while an unfit building or unit is left out and logged.
TEST_F(ReplayLogTest, ABadReplayIsAClearErrorAndBadEntriesAreSkipped) {
  const std::string good = R"({"Terrain":1,"LogInfos":[],"HeroInfos":[],"HeroStats":[-1,0,0,0,0],)"
                           R"("TroopInfos":[],"ArtilleryInfo":[],"TowersInfos":[],"CoinReward":0,)"
                           R"("DiamondReward":0,"PartsReward":0,"TitaniumReward":0})";
  std::string error;
  ASSERT_TRUE(ReplayLog::ReadReplay(good, &error)) << error << " (no turret angles is fine)";

  // Starts from the good file and replaces a single key, so a row that is rejected can only owe it
  // to that one value.
  const auto with = [&](const std::string& key, const std::string& value) {
    engine::Json file = engine::ParseJson(good).value();
    file[key] = engine::ParseJson(value).value();
    return engine::DumpJson(file);
  };
  // Several rows sit just beyond a limit: hero action 13 follows the last one, 12, and hero 3
  // follows hero 2. The level rows differ too, as a hero level must not be negative but an ability
  // level must be at least 1.
  const std::vector<std::pair<std::string, std::string>> unreadable = {
      {"not JSON", "{\"Terrain\":"},
      {"not an object", "[1,2]"},
      {"over 2 MB", std::string(2 * 1024 * 1024 + 1, ' ')},
      {"no events", R"({"Terrain":1})"},
      {"time not text", with("LogInfos", R"([[0,"",5,""]])")},
      {"time not finite", with("LogInfos", R"([["NaN","",5,""]])")},
      {"unknown action", with("LogInfos", R"([["0","",17,""]])")},
      {"point not a point", with("LogInfos", R"([["0","Troop0",0,"here"]])")},
      {"short event", with("LogInfos", R"([["0",""]])")},
      {"hero unknown", with("HeroStats", "[3,1,1,1,1]")},
      {"hero level below 0", with("HeroStats", "[0,-1,1,1,1]")},
      {"ability level 0", with("HeroStats", "[0,1,0,1,1]")},
      {"hero action unknown", with("HeroInfos", R"([["0",13,9]])")},
      {"waypoint not an index", with("HeroInfos", R"([["0",11,9,"-1"]])")},
      {"artillery without damage", with("ArtilleryInfo", R"([{"x":1,"y":2,"z":3}])")},
      {"turret angles not a point", with("TwNameRotationDic", R"({"Tower0":1})")},
  };
  for (const auto& [what, text] : unreadable) {
    SCOPED_TRACE(what);
    // Emptied for each row, so a text left by the row before cannot pass for this row's error.
    error.clear();
    EXPECT_FALSE(ReplayLog::ReadReplay(text, &error));
    EXPECT_FALSE(error.empty());
  }

  // A fresh hero's saved level 0 is the pub's level 1, as the battle played it.
  const auto freshHero = ReplayLog::ReadReplay(with("HeroStats", "[0,0,1,1,1]"), &error);
  ASSERT_TRUE(freshHero) << error;
  // Level 0 is raised to 1 rather than rejected, unlike the -1 in the table above.
  EXPECT_EQ(freshHero->heroStats.level, 1);

  const auto skipped = ReplayLog::ReadReplay(
      with("TowersInfos", R"([{"position":{"x":0,"y":0,"z":0},"level":0,"name":"Tower0","towerType":14},)"
                          R"({"position":{"x":0,"y":0,"z":0},"level":1,"name":"Tower1","towerType":3}])"),
      &error);
  ASSERT_TRUE(skipped) << error;
  ASSERT_EQ(skipped->towersInfos.size(), 1u);
  // The record that stays keeps its own name, Tower1, although it is now at index 0. Events refer
  // to buildings by name, so renumbering would send them to the wrong one.
  EXPECT_EQ(skipped->towersInfos[0]["name"], "Tower1");
  EXPECT_TRUE(engine::LogBook::HasId("moQDL1RSw0"));

  const auto units =
      ReplayLog::ReadReplay(with("TroopInfos", R"([["Troop0",5,0],["hero",7,2],["Troop2",4,1]])"), &error);
  ASSERT_TRUE(units) << error;
  // Troop0 is left out while the hero and Troop2 remain in their order.
  ASSERT_EQ(units->troopInfos.size(), 2u);
  EXPECT_EQ(units->troopInfos[0].go, "hero");
  EXPECT_TRUE(engine::LogBook::HasId("ejNCTmT6nt"));
}

}  // namespace
