/*
 * Prepares the player and settings, builds a scene from JSON text and hands the tests pointers to
 * its components. SetUp makes the data folder and loads the player, then leaves the scene to
 * BuildScene, so a derived class can change settings in between. BuildScene also fills each
 * achievement's tiers and connects its row to the widgets of the panel, which the scene text
 * doesn't do. It runs no frame itself, so a test can still store player data before the components
 * start. After that, tests call the components directly and read the result from the screen by
 * path.
 */
#pragma once
// A small home scene for the achievements, the rating prompt and the start-up chest: the sound
// player, the language table, a wallet, a data folder with the player "Unknown", an inactive
// home-scene controller (its online state set by the test) with an inactive experience counter
// and map, a wallet holding up to 1,000 coins and titanium, and the shipped achievements, rating and chest panels in a
// canvas. Every achievement's tiers are 2, 5 and 10, paying 5, 15 and 40 power cells, with the ids stem_1 .. stem_3.
#include <string>

#include "engine/object/game_object.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/home/achievement_rows.h"
#include "game/core/home/achievements_manager.h"
#include "game/core/home/my_uni_rate.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/exp_points_manager.h"
#include "game/map/territory_script.h"
#include "tests/game/core/ui/core_ui_fixture.h"
#include "tests/support/test_paths.h"

namespace core_periphery_test {

// These prefixes end in a slash, so a widget's name is simply appended: kRows + "Robot/" +
// "Title".
inline const std::string kRows = "Canvas/AchievementsPanel/Main/Rows/";
inline const std::string kRate = "Canvas/RatePanel/Main/";
inline const std::string kChest = "Canvas/ChestPanel/Main/";

// A derived class must call SetUp and then BuildScene before it uses the component pointers.
class PeripheryTest : public core_ui_test::CoreUiTest {
 protected:
  void SetUp() override {
    CoreUiTest::SetUp();
    engine::Settings::Set("cipherPassPhrase", "ab12-cd34-ef5678");
    // The folder has to exist before it is named as the data path and the player is loaded from
    // it.
    ASSERT_TRUE(engine::Files::CreateDirectory(dataPath));
    engine::Application::SetPersistentDataPath(dataPath);
    game::PlayerData::LoadData("Unknown", "Missing", false, "Missing");
    // Pages aren't opened for real during a test. The addresses are still recorded, and the tests
    // read them from Application::openedUrls().
    engine::Application::SetOpenUrlEnabled(false);
  }

  // Builds the scene; `myUniRate` holds extra fields of the rating component as JSON members.
  void BuildScene(const std::string& myUniRate = "") {
    const std::string R = kRate, C = kChest;
    // Writes one reference from a component's field to a component on another object. For the
    // prompt's title it gives { "ref": "Canvas/RatePanel/Main/Title", "component": "Text" }.
    auto ref = [](const std::string& path, const char* type) {
      return R"({ "ref": ")" + path + R"(", "component": ")" + type + R"(" })";
    };
    // The scene is one JSON text joined from raw strings, so the brackets have to balance across
    // the pieces. `myUniRate` goes in right after the closing brace of "chestPanelUI", so a text
    // that isn't empty must begin with a comma, as in , "expPointsAtTutorialFin": 5. The
    // controller, the experience counter and the map are created inactive, so the tests set their
    // fields by hand.
    Build("MainScene",
          R"({ "objects": [ )" + core_ui_test::CanvasWith(R"(
        { "template": "ui/AchievementsPanel", "name": "AchievementsPanel", "active": true },
        { "name": "MapPanel", "active": false },
        { "name": "Badge", "active": false, "children": [ { "name": "Count", "components": [ { "type": "Text" } ] } ] },
        { "template": "ui/RatePanel", "name": "RatePanel" },
        { "template": "ui/ChestPanel", "name": "ChestPanel" })") +
              R"(,
        { "template": "core/MusicPlayer" },
        { "name": "LanguageManager", "components": [ { "type": "LanguageManager" } ] },
        { "name": "Wallet", "components": [ { "type": "ResourcesScript" } ] },
        { "name": "ExpPointsManager", "active": false, "components": [ { "type": "ExpPointsManager" } ] },
        { "name": "TerritoryManager", "active": false, "components": [ { "type": "TerritoryScript" } ] },
        { "name": "SaveLoadManagerObj", "active": false, "components": [ { "type": "SaveLoadManager",
            "expPointsManager": { "ref": "ExpPointsManager", "component": "ExpPointsManager" },
            "territoryScript": { "ref": "TerritoryManager", "component": "TerritoryScript" } } ] },
        { "name": "AchievementsManager", "components": [ { "type": "AchievementsManager",
            "saveLoadManager": { "ref": "SaveLoadManagerObj", "component": "SaveLoadManager" },
            "resourcesScript": { "ref": "Wallet", "component": "ResourcesScript" },
            "uncollectedRewardImg": { "ref": "Canvas/Badge" },
            "uncollectedRewardCountText": { "ref": "Canvas/Badge/Count", "component": "Text" } } ] },
        { "name": "MyUniRate", "components": [ { "type": "MyUniRate",
            "saveLoadManager": { "ref": "SaveLoadManagerObj", "component": "SaveLoadManager" },
            "resourcesScript": { "ref": "Wallet", "component": "ResourcesScript" },
            "territoryScript": { "ref": "TerritoryManager", "component": "TerritoryScript" },
            "mapHolderPanel": { "ref": "Canvas/MapPanel" }, "promptPanel": { "ref": "Canvas/RatePanel" },
            "fiveStarImg": { "ref": ")" +
              R + R"(FiveStars" },
            "ratePanTit": )" +
              ref(R + "Title", "Text") + R"(, "ratePanDesc1": )" + ref(R + "Desc1", "Text") + R"(,
            "ratePanDesc2": )" +
              ref(R + "Desc2", "Text") + R"(, "ratePanDesc3": )" + ref(R + "Desc3", "Text") + R"(,
            "ratePanGreatBtn": )" +
              ref(R + "GreatBtn", "Button") + R"(, "ratePanBadBtn": )" + ref(R + "BadBtn", "Button") + R"(,
            "ratePanGreatBtnText": )" +
              ref(R + "GreatBtn/Text", "Text") + R"(,
            "ratePanBadBtnText": )" +
              ref(R + "BadBtn/Text", "Text") + R"(,
            "chestCoinReward": 100, "chestTitReward": 50, "chestPartsReward": 10, "chestPcReward": 5,
            "chestPanelUI": { "mainPanel": { "ref": "Canvas/ChestPanel" },
              "title": )" +
              ref(C + "Title", "Text") + R"(, "description": )" + ref(C + "Desc", "Text") + R"(,
              "btnText": )" +
              ref(C + "CollectBtn/Text", "Text") + R"(, "button": )" + ref(C + "CollectBtn", "Button") + R"(,
              "coinRew": )" +
              ref(C + "Coins/Amount", "Text") + R"(, "titRew": )" + ref(C + "Titanium/Amount", "Text") + R"(,
              "partsRew": )" +
              ref(C + "Parts/Amount", "Text") + R"(, "pcRew": )" + ref(C + "PowerCells/Amount", "Text") + R"( })" +
              myUniRate + R"( } ] } ] })");
    // The lookup also finds components on inactive objects, which the first three are.
    manager = Get<game::SaveLoadManager>("SaveLoadManagerObj");
    exp = Get<game::ExpPointsManager>("ExpPointsManager");
    map = Get<game::TerritoryScript>("TerritoryManager");
    wallet = Get<game::ResourcesScript>("Wallet");
    // The capacities are functions of a level. Both are replaced by one that ignores its argument,
    // so that storage never cuts a reward of 100 coins or 50 titanium short.
    wallet->goldStocksCapacity = wallet->titaniumStocksCapacity = [](int) { return 1000; };
    achievements = Get<game::AchievementsManager>("AchievementsManager");
    rate = Get<game::MyUniRate>("MyUniRate");
    // Goes through the same table of rows the game uses, so an achievement added there is filled
    // in here too, provided the panel has widgets under its stem.
    for (int a = 0; a < game::AchievementsManager::kCount; ++a) {
      // The full name is needed: a plain kRows in this namespace is the path prefix above, not the
      // table.
      const auto& entry = game::achievement_rows::kRows[a];
      const std::string stem = entry.stem, at = kRows + stem + "/";
      // The table entry holds a pointer to a member, which picks this achievement's own record in
      // `values`. The three lists are the thresholds, the power cells paid and the ids, so the
      // stem Robot gets Robot_1, Robot_2 and Robot_3.
      achievements->values.*entry.tiers = {{2, 5, 10}, {5, 15, 40}, {stem + "_1", stem + "_2", stem + "_3"}};
      // A reference, so the assignments below reach the manager's own row and not a copy.
      game::AchievementsManager::Row& row = achievements->components.*entry.row;
      // Each widget is found by the stem and a fixed name, for example
      // Canvas/AchievementsPanel/Main/Rows/Robot/Progress. A renamed widget in the panel has to be
      // renamed here as well.
      row.progressText = Get<engine::Text>(at + "Progress");
      row.pcText = Get<engine::Text>(at + "PcText");
      row.slider = Get<engine::Slider>(at + "Slider");
      row.collectBtn = Get<engine::Button>(at + "CollectBtn");
      row.collectBtnText = Get<engine::Text>(at + "CollectBtn/Text");
      row.countText = Get<engine::Text>(at + "Count");
      row.title = Get<engine::Text>(at + "Title");
      row.descText = Get<engine::Text>(at + "Desc");
    }
  }

  // Reads the stored text whether or not the object is visible. Use Active to check that it can be
  // seen.
  std::string Shown(const std::string& path) { return Get<engine::Text>(path)->text; }
  // Asks for the state in the hierarchy, so a widget that is itself switched on still counts as
  // hidden while its panel is off.
  bool Active(const std::string& path) { return Get(path)->activeInHierarchy(); }

  // Must stay above dataPath: members are initialized in the order they are declared, and the path
  // is made from this folder.
  testing_support::TempDir root;
  const std::string dataPath = root.str() + "/data";
  // Null until BuildScene has run. The objects belong to the scene, so the fixture never deletes
  // them.
  game::SaveLoadManager* manager = nullptr;
  game::ExpPointsManager* exp = nullptr;
  game::TerritoryScript* map = nullptr;
  game::ResourcesScript* wallet = nullptr;
  game::AchievementsManager* achievements = nullptr;
  game::MyUniRate* rate = nullptr;
};

}  // namespace core_periphery_test
