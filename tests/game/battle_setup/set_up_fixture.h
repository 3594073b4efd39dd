#pragma once
// "EnemyScene" as the set-up sees it, on the home tests' clean data folder (player "Unknown"): the
// shipped tower pool, finish flag (its per-territory rewards), artillery and healing, the attack
// controller, a recorder, reward labels and the two buttons under a canvas, the return home, and
// the shipped set-up template last. A record and the attacked base's file are written before the
// scene is made, because the set-up runs while the scene is built.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/ui/text.h"
#include "game/battle/set_up_enemy_scene.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "tests/game/core/home/home_fixture.h"

namespace battle_setup_test {

inline constexpr const char* kLabels[] = {"CoinTitle", "TitTitle",   "PartsTitle", "PcTitle",  "CoinValue",
                                          "TitValue",  "PartsValue", "PcValue",    "EnemyName"};
inline constexpr const char* kLabelFields[] = {"coinRewTit",        "titRewTit",        "partsRewTit",
                                               "pcRewTit",          "coinRewValueText", "titRewValueText",
                                               "partsRewValueText", "pcRewValueText",   "displayEnemyTerrName"};

// A tower layout record of an enemy base file.
inline engine::Json Layout(int kind, int level, double x, double z) {
  return {{"position", {{"x", x}, {"y", 0}, {"z", z}}},
          {"level", level},
          {"name", core_home_test::kObjectNames[kind]},
          {"towerType", kind}};
}

class SetUpTest : public core_home_test::HomeTest {
 protected:
  static constexpr int kTerritory = 3;  // shipped full rewards: 1,250 coins, 500 titanium, 1 part, 3 power cells

  void SetUp() override {
    HomeTest::SetUp();
    game::LanguageManager::Strings = game::LanguageManager::Table{
        {"maxRew", "Max reward"},  {"stageRew", "Stage reward"}, {"enemy", "Enemy: "},       {"coinRewTit", "Coins"},
        {"titRewTit", "Titanium"}, {"partsRewTit", "Parts"},     {"pcRewTit", "Power cells"}};
    game::PlayerData::SetInt("Tutorial2Done", 1);
  }

  // A record whose territory kTerritory has the status and the enemy; territory 0 is the home.
  void WriteTerritory(int status, const std::string& enemy) {
    engine::Json record = core_home_test::FullRecord();
    engine::Json& list = record["Map"]["territoryInfo"];
    for (int n = 1; n <= kTerritory; ++n)
      list.push_back({{"name", "Territory" + std::to_string(n)},
                      {"status", n == kTerritory ? status : 1},
                      {"enemy", n == kTerritory ? enemy : "Velmara"},
                      {"towers", engine::Json::array()},
                      {"owned", false},
                      {"owner", "P"}});
    WriteRecord(record);
    game::PlayerData::SetInt("TerritoryNum", kTerritory);
  }
  // The player's copy of the base file, as text.
  void WriteBase(const std::string& enemy, const std::string& text) {
    ASSERT_TRUE(engine::Files::CreateDirectory(PathOf("UnknownStreamingAssets")));
    ASSERT_TRUE(engine::Files::WriteText(PathOf("UnknownStreamingAssets/" + enemy + ".dat"), text));
  }
  void WriteBase(const std::string& enemy, const engine::Json& towers) {
    WriteBase(enemy, engine::DumpJson(engine::Json{{"towers", towers}, {"NewPossibleTowers", engine::Json::array()}}));
  }

  // Makes the scene; the set-up runs at once. `setUpFields` are extra fields of the set-up (comma-led).
  void MakeScene(const std::string& setUpFields = "") {
    std::string labels, refs;
    for (size_t i = 0; i < std::size(kLabels); ++i) {
      labels +=
          std::string(i ? "," : "") + R"({ "name": ")" + kLabels[i] + R"(", "components": [ { "type": "Text" } ] })";
      refs += std::string(R"(, ")") + kLabelFields[i] + R"(": { "ref": "Canvas/)" + kLabels[i] +
              R"(", "component": "Text" })";
    }
    Build("EnemyScene", R"({ "objects": [
      { "template": "core/MusicPlayer" },
      { "name": "Container", "tag": "Container" },
      { "template": "balance/TowerModelManager" },
      { "name": "InstantiateWarriorManager", "components": [ { "type": "InstantiateWarrior" } ] },
      { "name": "ReplayLogManager", "components": [ { "type": "ReplayLog" } ] },
      { "template": "battle/FinishFlag", "name": "FinishFlag" },
      { "template": "balance/Artillery", "name": "ArtilleryManager" },
      { "template": "balance/HealingLevel", "name": "HealingLevel" },
      { "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1920, 1080] } ],
        "children": [ )" + labels +
                            R"(, { "name": "AttackButton" }, { "name": "HomeButton", "active": false } ] },
      { "name": "LoadHomeSceneManager", "components": [ { "type": "LoadHomeScene" } ] },
      { "template": "balance/SetUpEnemyScene", "name": "SetUpEnemyScene",
        "components": [ { "type": "SetUpEnemyScene",
          "enemyFinishZone": { "ref": "FinishFlag", "component": "EnemyFinishZone" },
          "replayLog": { "ref": "ReplayLogManager", "component": "ReplayLog" },
          "instantiateWarrior": { "ref": "InstantiateWarriorManager", "component": "InstantiateWarrior" },
          "artillery": { "ref": "ArtilleryManager", "component": "Artillery" },
          "healingLevel": { "ref": "HealingLevel", "component": "HealingLevel" },
          "attackButton": { "ref": "Canvas/AttackButton" },
          "homeButton": { "ref": "Canvas/HomeButton" })" +
                            refs + setUpFields + R"( } ] } ] })");
    setUp = Get<game::SetUpEnemyScene>("SetUpEnemyScene");
  }

  // The shipped "EnemyScene", loaded as the home scene loads it (its tower pool kept across the
  // load), one frame on: the scenery is in.
  bool LoadShippedScene() {
    engine::GameObject* pool = engine::SceneLoader::Instantiate("balance/TowerModelManager");
    if (!pool) return false;
    pool->SetName("TowerModelManager");  // as the home scene names it
    engine::DontDestroyOnLoad(pool);
    if (!engine::SceneManager::LoadSceneNow("EnemyScene")) return false;
    setUp = engine::GameObject::FindObjectOfType<game::SetUpEnemyScene>(true);
    Frames(1);
    return setUp != nullptr;
  }

  std::string Label(const std::string& name) {
    auto* text = Get<engine::Text>("Canvas/" + name);
    return text ? text->text : "<none>";
  }

  game::SetUpEnemyScene* setUp = nullptr;
};

}  // namespace battle_setup_test
