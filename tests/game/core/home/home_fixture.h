#pragma once
// The real home scene ("MainScene" from assets/scenes) on a clean engine: an empty data folder of
// its own, a known pass phrase, the shipped language files and build list, and the player
// "Unknown". Helpers write a game-state record before the scene is made, read the record back
// deciphered, and make the scene with extra objects beside its own, such as a building standing
// without the tower pool's help.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "engine/time/time.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/save_load.h"
#include "game/core/wallet/resources_script.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

namespace core_home_test {

inline constexpr const char* kPassPhrase = "ab12-cd34-ef5678";
inline constexpr const char* kRecordFile = "UnknownSavedGame.dat";
// A building standing in the scene, as the tower pool would place one.
inline constexpr const char* kBuilding = R"({ "name": "Tower 1", "components": [ { "type": "Tower" } ] })";

// A record with all fourteen sections, as a later build writes it: the sections whose owners are
// not in the game yet carry contents of their own, which must come back unchanged. The wallet, the
// producers' stored amounts (kept 0: the key-value store replaces them when the scene starts),
// the timers and the levels are in the form this build writes them; the experience points are
// what the recount finds in it with the shipped tables (troops, artillery, healing and the pub).
inline engine::Json FullRecord() {
  return engine::ParseJson(R"({
    "TeleportManager": {"TeleportHoldCoins": 0},
    "TitaniumMineManager": {"TitaniumHoldCoins": 0},
    "Resources": {"Coins": 700, "Diamonds": 30, "Titanium": 400, "Parts": 9, "ColonyCoins": 5, "ColonyTit": 6,
                  "ColonyExpPoints": 7},
    "ExpManager": {"ExpPoints": 192},
    "warriorManager": {"levelOfTroop1": 2, "levelOfTroop2": 1, "levelOfTroop3": 0, "levelOfTroop4": 0,
                       "levelOfDron": 1},
    "Map": {"territoryInfo": [{"name": "Territory0", "status": 3, "enemy": "Velmara", "towers": [], "owned": true,
                               "owner": "P", "TGVersion": "None"}]},
    "TroopFactory": {"queueTroops": [], "readyTroops": [], "outTroops": [0, 0, 1], "inProgressTroopLeftTime": 0,
                     "currentDate": 1717266605, "maxFactoryCapacity": 30, "maxLoadCapacity": 20,
                     "TroopBeingUpgraded": 0},
    "ArtilleryBombLevel": {"ArtilleryBombLevel": 2},
    "HealingLevel": {"HealingLevel": 1},
    "TimeManager": {"QuitTime": "5/6/2024 7:08:09 AM", "LeftTimerOfTerritoryScript": 100.5,
                    "LeftTimerOfBaseAttacks": 30, "TroopUpgTotalTime": 0, "TroopUpgStartTime": "1/1/0001 12:00:00 AM",
                    "RegularSupplyTime": "5/7/2024 7:08:09 AM", "EventStageManager": "5/1/2024 12:00:00 PM"},
    "PlayerNickName": "Unknown",
    "PlayerMultiEmail": "Missing",
    "AchievementsManager": {"robotVal": "1.1.0.0.3", "expVal": "0.0.0.0.120", "ownedBasesVal": "0.0.0.0.1",
                            "hbDefendVal": "0.0.0.0.0", "tCoinsVal": "0.0.0.0.0", "towerUpgVal": "0.0.0.0.0",
                            "troopUpgVal": "0.0.0.0.0", "useAbilityVal": "0.0.0.0.0", "protectedBasesVal": "0.0.0.0.0",
                            "conqPlayerBasesVal": "0.0.0.0.0", "ownedColoniesVal": "0.0.0.0.0",
                            "cCoinsVal": "0.0.0.0.0", "conqNoLossVal": "0.0.0.0.0"},
    "PubManager": {"SelectedHero": 1, "IsUpgrading": false, "HeroUpgradeStartTime": "1/1/0001 12:00:00 AM",
                   "HeroUpgradeStuff": "--", "Hero0": {"Level": 2, "Ability1Level": 1, "Ability2Level": 1,
                   "Ability3Level": 1}, "Hero1": {"Level": 0, "Ability1Level": 1, "Ability2Level": 1,
                   "Ability3Level": 1}, "Hero2": {"Level": 0, "Ability1Level": 1, "Ability2Level": 1,
                   "Ability3Level": 1}}
  })")
      .value();
}

inline const char* const kObjectNames[14] = {"Tower 1",        "Tower 2",       "Tower 3", "Tower 4", "Tower 5",
                                             "Tower 6",        "Teleport",      "Tower 7", "Tower 8", "Gold Stock",
                                             "Titanium Stock", "Titanium Mine", "Tower 9", "Tower 10"};

// A tower record as the game writes one, at (x, 0, z).
inline engine::Json TowerRecord(int kind, int level, double x, double z) {
  return {{"position", {{"x", x}, {"y", 0}, {"z", z}}},
          {"Id", 0},
          {"level", level},
          {"name", kObjectNames[kind]},
          {"Upgrading", false},
          {"upgStartTime", "1/1/0001 12:00:00 AM"},
          {"UpgTotalTime", 0},
          {"UpgfirstBuild", false},
          {"towerType", kind}};
}

// One entry of the map's "territoryInfo" as the game writes one.
inline engine::Json TerritoryRecord(int n, int status, const std::string& enemy, bool owned,
                                    const std::string& owner = "P", engine::Json towers = engine::Json::array()) {
  return {{"name", "Territory" + std::to_string(n)},
          {"status", status},
          {"enemy", enemy},
          {"towers", std::move(towers)},
          {"owned", owned},
          {"owner", owner},
          {"TGVersion", "None"}};
}

// The record's sections in the order the game writes them.
inline const std::vector<std::string> kSaveOrder = {
    "TeleportManager",     "TitaniumMineManager", "Resources",    "ExpManager",  "warriorManager", "Map",
    "TroopFactory",        "ArtilleryBombLevel",  "HealingLevel", "TimeManager", "PlayerNickName", "PlayerMultiEmail",
    "AchievementsManager", "PubManager"};

inline std::vector<std::string> KeysOf(const engine::Json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

class HomeTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Settings::Set("cipherPassPhrase", kPassPhrase);
    ASSERT_TRUE(engine::Files::CreateDirectory(dataPath));
    engine::Application::SetPersistentDataPath(dataPath);
    engine::Application::SetStreamingAssetsPath((testing_support::AssetsDir() / "streaming").string());
    engine::Layers::Load((testing_support::AssetsDir() / "project.json").string());
    ASSERT_TRUE(engine::SceneManager::LoadBuildList(testing_support::AssetsDir().string()));
    game::PlayerData::LoadData("Unknown", "Missing", false, "Missing");
  }

  // A clean engine and an empty data folder again, for the next row of a table.
  void Restart() {
    TearDown();
    std::filesystem::remove_all(dataPath);
    SetUp();
  }

  // Makes the home scene with the extra objects (JSON objects joined by commas) after its own;
  // the scene is created (its Awake calls run) but not yet started.
  void MakeHome(const std::string& extraObjects = kBuilding) {
    std::string error;
    std::optional<engine::Json> scene = engine::ReadJsonFile(engine::SceneLoader::SceneFile("MainScene"), &error);
    ASSERT_TRUE(scene) << error;
    if (!extraObjects.empty()) {
      const std::optional<engine::Json> extra = engine::ParseJson("[" + extraObjects + "]");
      ASSERT_TRUE(extra) << extraObjects;
      for (const engine::Json& object : *extra) (*scene)["objects"].push_back(object);
    }
    Build("MainScene", engine::DumpJson(*scene));
  }

  static game::SaveLoadManager* Manager() { return engine::GameObject::FindObjectOfType<game::SaveLoadManager>(true); }
  static game::ResourcesScript* Wallet() { return engine::GameObject::FindObjectOfType<game::ResourcesScript>(true); }

  void WriteRecord(const engine::Json& record) const { WriteRecordText(engine::DumpJson(record)); }
  void WriteRecordText(const std::string& json) const {
    ASSERT_TRUE(engine::Files::WriteText(PathOf(kRecordFile), game::SaveLoad::Encrypt(json)));
  }
  // The record file deciphered; "<none>" without one.
  std::string RecordText() const {
    std::optional<std::string> text = engine::Files::ReadText(PathOf(kRecordFile));
    return text ? game::SaveLoad::Decrypt(*text).value_or("<does not decipher>") : "<none>";
  }
  engine::Json Record() const { return engine::ParseJson(RecordText()).value_or(engine::Json()); }
  std::string PathOf(const std::string& name) const { return dataPath + "/" + name; }

  testing_support::TempDir root;
  const std::string dataPath = root.str() + "/data";
};

}  // namespace core_home_test
