// The castle's finish zone: where it settles, how often a battle ends there, and what each scene's
// ending writes and asks of the recorder, the opponent, the attack waves and the return home.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/vector.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/enemy_finish_zone.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/victory_defeat_ui.h"
#include "game/combat/paths/path.h"
#include "game/combat/units/warrior.h"
#include "game/map/event_stage_manager.h"
#include "tests/game/battle_end/battle_end_fixture.h"
#include "tests/support/press_on_screen.h"

namespace battle_end_test {
namespace {

using game::PlayerData;

// A castle path ending at (10, 0, 10), and an attack path that ends short of it at (0, 0, 10).
constexpr const char* kPaths = R"(,
  { "name": "MainPath", "components": [ { "type": "Path", "Waypoints": [ { "ref": "MainPath/A" },
                                                                            { "ref": "MainPath/B" } ] } ],
    "children": [ { "name": "A", "transform": { "position": [10, 0, 0] } },
                  { "name": "B", "transform": { "position": [10, 0, 10] } } ] },
  { "name": "ShortPath", "components": [ { "type": "Path", "Waypoints": [ { "ref": "ShortPath/A" },
                                                                         { "ref": "ShortPath/B" } ] } ],
    "children": [ { "name": "A", "transform": { "position": [0, 0, 0] } },
                  { "name": "B", "transform": { "position": [0, 0, 4] } } ] })";

// A body that the zone's trigger sees, outside the zone.
inline std::string Body(const std::string& name, const std::string& tag) {
  // The leading comma lets several bodies be joined with +. The body waits about 42 units from the
  // castle end at (10, 0, 10), and being kinematic without gravity it stays there until a test
  // moves it.
  return R"(, { "name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": { "position": [40, 0, 40] },
    "components": [ { "type": "SphereCollider", "radius": 0.5 },
                    { "type": "Rigidbody", "isKinematic": true, "useGravity": false } ] })";
}

// Adds the two paths, a recorder and a home to the scene; the set-up, opponent, wave and stage
// objects are left to the tests that need them.
class CastleEntryTest : public BattleEndTest {
 protected:
  // Has to run again after each SetUp, because the pointers it fills belong to the scene just
  // built.
  void Make(const std::string& sceneName, const std::string& extra = "") {
    MakeScene(sceneName, std::string(kPaths) + extra);
    zone = Get<game::EnemyFinishZone>("FinishFlag");
    attack = Get<game::InstantiateWarrior>("InstantiateWarriorManager");
    recorder = AddFake<FakeRecorder>();
    home = AddFake<FakeHome>();
  }
  void Enter(const std::vector<std::string>& bodies) {
    // All bodies are moved before the one frame runs, so the zone meets them in the same frame and
    // the once-only rule is put to the test.
    for (const std::string& b : bodies) Get(b)->transform()->SetPosition({10, 0, 10});
    Frames(1);
  }
  std::string Title() { return Get<engine::Text>("Canvas/ResultScreen/MainPanel/Dialog/Header/Title")->text; }
  void PressResultButton() {
    testing_support::PressOnScreen(Get<engine::Button>("Canvas/ResultScreen/MainPanel/Dialog/Button"));
  }
  game::EnemyFinishZone* zone = nullptr;
  game::InstantiateWarrior* attack = nullptr;
  FakeRecorder* recorder = nullptr;
  FakeHome* home = nullptr;
};

TEST_F(CastleEntryTest, TheZoneSettlesOnTheCastlePathsEndAndTwoTroopsInOneFrameEndTheBattleOnce) {
  Make("EnemyScene", Body("T1", "Warrior") + Body("T2", "Warrior") + Body("Shot", "Shot"));
  PlayerData::SetInt("TerritoryNum", 3);
  PlayerData::SetInt("homeTerr", 0);
  // This frame lets the zone find its path and move to that path's end; ShortPath ends at (0, 0,
  // 4), so the distance check also shows that it took MainPath.
  Frames(1);
  EXPECT_TRUE(zone->path);
  EXPECT_LT(engine::Vector3::Distance(zone->transform()->position(), {10, 0, 10}), 1e-4f);

  Enter({"Shot"});
  EXPECT_FALSE(zone->once) << "only a troop ends the battle";
  Enter({"T1", "T2"});
  EXPECT_TRUE(zone->once);
  EXPECT_EQ(std::count(recorder->calls.begin(), recorder->calls.end(), "WriteToLog win 3 BA Conquering base"), 1);
  // One ending makes three calls: EndOfReplay, SetRewards and WriteToLog. An ending run for each
  // troop would leave more.
  EXPECT_EQ(recorder->calls.size(), 3u);
  // The log line above still says 3, so the attacked territory has to be read before this key goes
  // back to homeTerr.
  EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -5), 0) << "the home territory, written once";
}

TEST_F(CastleEntryTest, AnEnemyBaseWonAtTheCastleBooksRewardsAndCasualtiesAndItsButtonGoesHome) {
  // Amounts are cut, not rounded: 1234.9 gives 1234 and -0.5 gives 0. NaN, infinity and values
  // outside int, such as 1e12, must become 0 by a check before the cast, since converting them to
  // int directly is undefined in C++.
  struct Case {
    const char* name;
    double coins, titanium;
    int coinKey, titaniumKey;
  } cases[] = {
      {"earned", 1234.9, 56.7, 1234, 56},
      {"cut towards zero", -0.5, 0.99, 0, 0},
      {"not finite", std::nan(""), std::numeric_limits<double>::infinity(), 0, 0},
      {"beyond whole numbers", 1e12, -1e12, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already run SetUp once, so each row first closes the open scene; gtest's own
    // TearDown closes the last row's.
    TearDown();
    SetUp();
    Make("EnemyScene", Body("T1", "Warrior"));
    auto* setUp = AddFake<FakeSetUp>();
    setUp->coins = c.coins, setUp->titanium = c.titanium, setUp->territory = 3;
    PlayerData::SetInt("TerritoryNum", 3);
    PlayerData::SetInt("homeTerr", 0);
    attack->destroyedWarriors = {game::TROOP_TYPES::TROOP1, game::TROOP_TYPES::TROOP1, game::TROOP_TYPES::DRON};
    // Picks heroRenders[1] of the fixture's scene, which is where the expected sprite hero1 comes
    // from.
    attack->selectedHero = 1;
    zone->CastleEntered(Get("FinishFlag"));  // not a troop: ignored
    EXPECT_FALSE(zone->once);
    zone->CastleEntered(Get("T1"));

    // The default -9 tells a key that was never written from one written as 0, which matters in
    // the rows that expect 0.
    EXPECT_EQ(PlayerData::GetInt("CoinWinPrice", -9), c.coinKey);
    EXPECT_EQ(PlayerData::GetInt("TitaniumWinPrice", -9), c.titaniumKey);
    EXPECT_EQ(PlayerData::GetInt("PartsWinPrice", -9), 1);    // the flag's table at territory 3
    EXPECT_EQ(PlayerData::GetInt("DiamondWinPrice", -9), 3);  // likewise
    EXPECT_EQ(PlayerData::GetInt("VictoryOnTerritory", -9), 3);
    EXPECT_EQ(PlayerData::GetInt("DestroyedTroops1", -9), 2);
    EXPECT_EQ(PlayerData::GetInt("DestroyedDron", -9), 1);
    EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -9), 0);
    EXPECT_EQ(zone->heroSprite, "hero1");
    EXPECT_EQ(Title(), "Victory!") << "a castle win is a victory even when it earned nothing";
    const std::vector<std::string> expected = {
        "EndOfReplay", "SetRewards " + std::to_string(c.coinKey) + " " + std::to_string(c.titaniumKey) + " 1 3",
        "WriteToLog win 3 BA Conquering base"};
    EXPECT_EQ(recorder->calls, expected);
    // The ending itself doesn't leave the scene; the button press runs the return home, and only
    // once.
    EXPECT_EQ(home->calls, 0);
    PressResultButton();
    EXPECT_EQ(home->calls, 1);
  }
}

TEST_F(CastleEntryTest, TheEventBaseKeepsItsAttackersWritesNothingAndTellsItsStageManager) {
  Make("EnemyScene", Body("T1", "Warrior") + Body("T2", "Warrior"));
  AddFake<FakeSetUp>()->eventBase = true;
  auto* stages = AddFake<game::EventStageManager>();
  PlayerData::SetInt("TerritoryNum", 4);
  Frames(1);
  Enter({"T1"});
  Frames(1);
  EXPECT_TRUE(stages->castleEntered);
  EXPECT_FALSE(zone->once) << "armed for the next stage: the sixth ends only here";
  EXPECT_TRUE(Get("T1"));
  // -9 is the default handed back, so no coin reward was written; TerritoryNum likewise keeps the
  // 4 set above instead of going back to the home territory.
  EXPECT_EQ(PlayerData::GetInt("CoinWinPrice", -9), -9);
  EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -9), 4);
  EXPECT_FALSE(Get("Canvas/ResultScreen/MainPanel")->activeSelf());
  EXPECT_TRUE(recorder->calls.empty());
  // Cleared by hand so that the next check can only pass through T2's entry.
  stages->castleEntered = false;
  zone->CastleEntered(Get("T2"));
  EXPECT_TRUE(stages->castleEntered) << "a later stage's castle entry counts too";

  // Leaving through the give-up ends the event; the home scene's map restarts the window.
  EXPECT_FALSE(game::EventStageManager::eventAttackEnd);
  zone->SaveAndGoHome();
  EXPECT_TRUE(game::EventStageManager::eventAttackEnd);
  EXPECT_EQ(home->calls, 1);
}

TEST_F(CastleEntryTest, AnAttackWaveReachingTheHomeCastleIsALostDefence) {
  Make("MainScene", Body("T1", "Warrior"));
  auto* waves = AddFake<FakeWaves>();
  PlayerData::SetInt("TerritoryNum", 0);
  Frames(1);
  Enter({"T1"});
  EXPECT_EQ(waves->ends, std::vector<bool>{false});
  // This flag turns true for the same entry that reports false to the waves, so it must not be
  // read as a win for the defender.
  EXPECT_TRUE(zone->winOnMainScene);
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"EndOfReplay"});
  EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -9), 0);
}

TEST_F(CastleEntryTest, AMultiplayerWinHandsTheReplayToTheOpponentAndATakeBackAlsoGoesHome) {
  // TakeBack changes three things between the rows: the log's mark is BA instead of CA,
  // WinInMultiTerr is written, and the button calls the opponent's GoHome.
  for (int takeBack : {0, 1}) {
    SCOPED_TRACE(takeBack);
    TearDown();
    SetUp();
    Make("MultiplayerEnemyScene", Body("T1", "Warrior"));
    auto* opponent = AddFake<FakeOpponent>();
    PlayerData::SetInt("TakeBack", takeBack);
    PlayerData::SetInt("TerritoryNum", 17);
    PlayerData::SetInt("homeTerr", 2);
    zone->CastleEntered(Get("T1"));

    EXPECT_EQ(PlayerData::GetInt("WinInMulti", 0), 1);
    EXPECT_EQ((std::vector<int>(opponent->prices, opponent->prices + 4)), (std::vector<int>{1234, 56, 3, 2}));
    const std::string log = std::string("WriteToLog win 17 ") + (takeBack ? "BA" : "CA") + " Rival";
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"EndOfReplay", log}));
    EXPECT_EQ(opponent->replays, std::vector<std::string>{"{replay}"});
    EXPECT_EQ(PlayerData::GetInt("WinInMultiTerr", -1), takeBack ? 17 : -1);
    EXPECT_EQ(PlayerData::GetInt("TerritoryNum", -9), 2);
    EXPECT_EQ(Title(), "Victory!");
    PressResultButton();
    EXPECT_EQ(opponent->goHome, takeBack);
    EXPECT_EQ(home->calls, 0) << "the multiplayer scene goes home through its opponent";
  }
}

TEST_F(CastleEntryTest, AGiveUpWritesAReplayOnlyWhenSomethingWasLost) {
  struct Case {
    const char* name;
    std::vector<game::TROOP_TYPES> lost;
    bool heroDead;
    bool replay;
  } cases[] = {
      {"nothing lost", {}, false, false},
      {"a troop lost", {game::TROOP_TYPES::TROOP2}, false, true},
      {"the hero died", {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Make("EnemyScene");
    zone->enemySceneEnemy = "Dedirirov";
    PlayerData::SetInt("TerritoryNum", 5);
    attack->destroyedWarriors = c.lost;
    attack->heroDead = c.heroDead;
    zone->LoseOfAttack();
    // No SetRewards in either case: a lost attack only closes the recording and logs it, and with
    // nothing lost the recorder is left alone.
    const std::vector<std::string> expected =
        c.replay ? std::vector<std::string>{"EndOfReplay", "WriteToLog lose 5 BA Dedirirov"}
                 : std::vector<std::string>{};
    EXPECT_EQ(recorder->calls, expected);
    EXPECT_EQ(home->calls, 1);
    // The count is written in every row, even without a replay: with no troops lost the key must
    // hold 0, not the default -9.
    EXPECT_EQ(PlayerData::GetInt("DestroyedTroops2", -9), int(c.lost.size()));
  }
}

TEST_F(CastleEntryTest, ATroopRemovedAtItsPathsEndShortOfTheCastleIsLost) {
  Make("EnemyScene");
  Frames(1);
  auto* path = Get<game::Path>("ShortPath");
  // A Ref can still be tested after the troop is destroyed, where a plain pointer would dangle.
  engine::Ref<game::Warrior> troop = attack->SpawnTroop("troops/Robot", path, 0);
  ASSERT_TRUE(troop);
  Frames(60 * 20);
  EXPECT_FALSE(troop) << "removed at its path's end";
  // The path ends at (0, 0, 4), nearly 12 units from the castle end, so the removal isn't a castle
  // entry, and the troop is booked as a casualty instead.
  EXPECT_FALSE(zone->once);
  EXPECT_EQ(attack->destroyedWarriors, std::vector<game::TROOP_TYPES>{game::TROOP_TYPES::TROOP1});
  EXPECT_TRUE(attack->LiveTroops().empty());
}

}  // namespace
}  // namespace battle_end_test
