/*
 * Builds a small battle scene from JSON text, adds recording components to it, and resets the
 * state that outlives a scene: settings, data path, player data and language strings. A test calls
 * MakeScene first, adds the fakes it needs with AddFake, triggers an ending, and then compares
 * what the fakes stored. Their fields are public, so a test sets the answers before the ending and
 * reads the records after it.
 */
#pragma once
// A battle scene's end for the tests: the shipped result screen template under a canvas, the attack
// controller and the finish flag template, a fresh player data folder and the result texts. Fakes
// of the battle-end interfaces record what the zone asked of them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/services/application.h"
#include "engine/services/settings.h"
#include "game/battle/battle_end_links.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

namespace battle_end_test {

struct FakeSetUp : engine::Component, game::EnemySceneSetUp {
  bool eventBase = false;
  double coins = 0, titanium = 0;
  int territory = 3;
  bool IsEventBase() const override { return eventBase; }
  double CoinReward() const override { return coins; }
  double TitReward() const override { return titanium; }
  int TerritoryNum() const override { return territory; }
};

// Each call becomes one string in a shared list, so a single vector comparison checks order, count
// and arguments together: SetRewards(1234, 56, 1, 3) is stored as "SetRewards 1234 56 1 3".
struct FakeRecorder : engine::Component, game::BattleRecordEnd {
  std::vector<std::string> calls;
  void EndOfReplay() override { calls.push_back("EndOfReplay"); }
  void SetRewards(int c, int t, int p, int d) override {
    calls.push_back("SetRewards " + std::to_string(c) + " " + std::to_string(t) + " " + std::to_string(p) + " " +
                    std::to_string(d));
  }
  std::string WriteToLog(bool win, int terr, bool baseAttack, const std::string& enemy) override {
    calls.push_back(std::string("WriteToLog ") + (win ? "win" : "lose") + " " + std::to_string(terr) + " " +
                    (baseAttack ? "BA" : "CA") + " " + enemy);
    // A fixed text that the multiplayer test looks for in FakeOpponent::replays, which shows that
    // the log's return value is what gets handed on.
    return "{replay}";
  }
};

struct FakeHome : engine::Component, game::HomeReturn {
  int calls = 0;
  void GoHomeWrapper() override { ++calls; }
};

struct FakeWaves : engine::Component, game::HomeWaveEnd {
  std::vector<bool> ends;
  void EndOfAttack(bool win) override { ends.push_back(win); }
};

struct FakeOpponent : engine::Component, game::MultiplayerAttackEnd {
  // With these fractions cutting and rounding differ: the multiplayer test expects 1234, 56, 3 and
  // 2, where rounding would give 1235, 57, 3 and 3.
  float real[4] = {1234.9f, 56.7f, 3.2f, 2.9f};
  int prices[4] = {-1, -1, -1, -1};
  std::vector<std::string> replays;
  int goHome = 0;
  float RealReward(int kind) const override { return real[kind]; }
  void SetWinPrices(int c, int t, int p, int d) override { prices[0] = c, prices[1] = t, prices[2] = p, prices[3] = d; }
  int AttackedTerr() const override { return 17; }
  std::string DisplayEnemyName() const override { return "Rival"; }
  void EndOfAttack(const std::string& replay) override { replays.push_back(replay); }
  void GoHome() override { ++goHome; }
};

// The controller, the result screen and the flag, as the attack scenes hold them.
inline std::string BattleEndObjects() {
  // The three objects are joined by commas without outer brackets, because MakeScene adds those.
  // The refs find objects by name path, so renaming Canvas, ResultScreen or
  // InstantiateWarriorManager here means changing the refs and the tests' Get calls too.
  return R"(
    { "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1920, 1080] } ],
      "children": [ { "template": "ui/ResultScreen", "name": "ResultScreen" } ] },
    { "name": "InstantiateWarriorManager",
      "components": [ { "type": "InstantiateWarrior",
                        "victoryDefeatUI": { "ref": "Canvas/ResultScreen", "component": "VictoryDefeatUI" },
                        "heroRenders": [ "hero0", "hero1", "hero2" ] } ] },
    { "template": "battle/FinishFlag", "name": "FinishFlag",
      "components": [ { "type": "EnemyFinishZone",
                        "instantiateWarrior": { "ref": "InstantiateWarriorManager",
                                                "component": "InstantiateWarrior" } } ] })";
}

class BattleEndTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Settings::Set("cipherPassPhrase", "ab12-cd34-ef5678");
    engine::Application::SetPersistentDataPath(data_.str());
    game::PlayerData::LoadData("Unknown", "Missing", false, "Missing");
    game::PlayerData::DeleteAll();  // a table's next row starts without the last row's keys
    game::LanguageManager::Strings = game::LanguageManager::Table{{"vdVictory", "Victory!"},
                                                                  {"vdDefeat", "Defeat"},
                                                                  {"vdBtnCollect", "Collect"},
                                                                  {"vdBtnContinue", "Continue"},
                                                                  {"vdNoCasulties", "No losses!"},
                                                                  {"vdUnitsLost", "Units lost"},
                                                                  {"vdUnitsDest", "Attackers destroyed"},
                                                                  {"vdRewDesc", "No reward this time."}};
  }

  // The scene `sceneName` with the battle's end and the extra objects (JSON objects, comma-led).
  void MakeScene(const std::string& sceneName, const std::string& extra = "") {
    // The extra text follows the last object directly, so it needs its own leading comma; the
    // empty default leaves the list valid.
    Build(sceneName, "{ \"objects\": [" + BattleEndObjects() + extra + "] }");
  }

  template <class T>
  T* AddFake() {
    // The object's name is the same for every fake, so tests keep the returned pointer instead of
    // looking the fake up by name.
    return engine::GameObject::Create("Fake")->AddComponent<T>();
  }

  // Lives as long as the fixture object, not one SetUp: a test that calls TearDown and SetUp for
  // each table row keeps the same folder, which is why SetUp has to clear the player data.
  testing_support::TempDir data_;
};

}  // namespace battle_end_test
