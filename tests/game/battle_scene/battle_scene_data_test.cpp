// The two battle scenes as shipped: they load without a warning beside the objects the home scene
// keeps across loads, every reference written in them names an object that exists and carries the
// component, and the values the battle code relies on are there (unit templates, heal buttons,
// speed buttons, reward tables, the picking bound to its flare button).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/unknown_component.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/artillery.h"
#include "game/battle/enemy_finish_zone.h"
#include "game/battle/game_speed_script.h"
#include "game/battle/healing_script.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/load_home_scene.h"
#include "game/battle/pickable_in_battle.h"
#include "game/battle/set_up_enemy_scene.h"
#include "game/battle/victory_defeat_ui.h"
#include "game/combat/units/healing_level.h"
#include "game/combat/units/synchronize_troops.h"
#include "game/combat/units/warrior.h"
#include "game/core/anim/menu_pop_up_animation.h"
#include "game/multiplayer/replay_log.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using engine::Json;

// Each name is used twice, to find the scene file and as the name of the scene built from it. A
// scene added here is held to the same counts as the others, such as five heal buttons and four
// speed buttons.
const char* const kScenes[] = {"EnemyScene", "MultiplayerEnemyScene"};

// Calls `visit` for every {"ref": path, ...} object anywhere in `j`.
void ForEachRef(const Json& j, const std::function<void(const Json&)>& visit) {
  // A match is handed to the visitor first and then searched like any other object, so a reference
  // nested inside another is found too. A "ref" whose value is not a string is not reported, but
  // its value is still searched. Strings and numbers end the recursion.
  if (j.is_object()) {
    if (j.contains("ref") && j["ref"].is_string()) visit(j);
    for (const auto& [key, value] : j.items()) ForEachRef(value, visit);
  } else if (j.is_array()) {
    for (const Json& value : j) ForEachRef(value, visit);
  }
}

// A component whose type has no class behind it is held as an UnknownComponent that keeps the
// written name in its type field. Comparing that field as well as typeName() lets a reference to
// such a component count as resolved.
bool HasComponent(engine::GameObject* go, const std::string& type) {
  for (engine::Component* c : go->components()) {
    if (auto* u = dynamic_cast<engine::UnknownComponent*>(c); u && u->type == type) return true;
    if (c->typeName() == type) return true;
  }
  return false;
}

class BattleSceneData : public core_home_test::HomeTest {
 protected:
  // The scene file as shipped, built after the tower pool the home scene keeps across loads; no
  // game-state record exists, so the set-up stops before it builds a base.
  Json MakeScene(const std::string& name) {
    // A file that cannot be read becomes an empty object instead of stopping here. The build then
    // holds the tower pool alone, and the caller notices by the absent "objects" key or by a
    // failed lookup.
    Json scene = engine::ReadJsonFile(engine::SceneLoader::SceneFile(name), nullptr).value_or(Json::object());
    Json objects = Json::array({Json{{"template", "balance/TowerModelManager"}, {"name", "TowerModelManager"}}});
    for (const Json& object : scene.value("objects", Json::array())) objects.push_back(object);
    Build(name, engine::DumpJson(Json{{"objects", objects}}));
    // The caller gets the file's own JSON, without the added pool, so a check that walks it sees
    // just what the scene file says.
    return scene;
  }
};

TEST_F(BattleSceneData, LoadsWithoutWarningsAndEveryReferenceResolves) {
  for (const char* name : kScenes) {
    SCOPED_TRACE(name);
    Restart();
    // Cleared after the restart and before the build, so the entries read below belong to this
    // scene's load and its first three frames, not to the scene tested before it.
    engine::LogBook::Clear();
    const Json file = MakeScene(name);
    ASSERT_TRUE(file.contains("objects"));
    Frames(3);
    // The log is read before the references are looked up, so nothing the lookups might write can
    // count against the load. The expectation does not stop the loop, so one run lists every
    // offending message.
    for (const engine::LogEntry& entry : engine::LogBook::Entries())
      EXPECT_LT(entry.level, engine::LogLevel::Warning) << entry.message;
    int refs = 0;
    // A fatal assertion inside a lambda leaves the lambda only. A missing target therefore skips
    // its own component check, which would use a null pointer, and the walk goes on to the next
    // reference.
    ForEachRef(file, [&](const Json& ref) {
      ++refs;
      engine::GameObject* target = Get(ref["ref"].get<std::string>());
      ASSERT_TRUE(target) << ref.dump();
      // "GameObject" asks for the object itself and not for one of its components, so finding the
      // target is already enough.
      if (ref.contains("component") && ref["component"] != "GameObject") {
        EXPECT_TRUE(HasComponent(target, ref["component"].get<std::string>())) << ref.dump();
      }
    });
    // Without a lower bound the test would pass on a file in which the walk finds nothing. At
    // least 51 references must have been checked in each scene.
    EXPECT_GT(refs, 50);
  }
}

TEST_F(BattleSceneData, TheAttackControllerHoldsItsUnitsButtonsAndPictures) {
  for (const char* name : kScenes) {
    SCOPED_TRACE(name);
    Restart();
    MakeScene(name);
    auto* iw = Get<game::InstantiateWarrior>("InstantiateWarriorManager");
    ASSERT_TRUE(iw);
    EXPECT_EQ(iw->timeToShowEndBattlePanelOnEnemy, 2);
    EXPECT_GT(iw->heroDeathWaitSec, 0) << "the wait after the hero's death only counts down from above 0";
    EXPECT_EQ(iw->heroRenders.size(), 3u);
    ASSERT_EQ(iw->healBtns.size(), 5u);
    for (const auto& button : iw->healBtns) EXPECT_TRUE(button);
    EXPECT_FALSE(iw->stopWarrImg.empty());
    EXPECT_FALSE(iw->goWarrImg.empty());
    EXPECT_TRUE(iw->waypointIndicatorTemplate);
    // Troops and drones are found by the tag "Warrior", the hero by "Hero".
    const engine::TemplateRef* units[] = {&iw->troop1Template, &iw->troop2Template, &iw->troop3Template,
                                          &iw->troop4Template, &iw->dronTemplate};
    // The template reference is tested before its name is used, and the made object before its tag
    // is read. No frames run after this, so the units made here do not start to act while the rest
    // is checked.
    for (const engine::TemplateRef* unit : units) {
      ASSERT_TRUE(*unit);
      engine::GameObject* made = engine::SceneLoader::Instantiate(unit->name);
      ASSERT_TRUE(made) << unit->name;
      EXPECT_EQ(made->tag(), "Warrior") << unit->name;
    }
    ASSERT_TRUE(iw->heroTemplate);
    engine::GameObject* hero = engine::SceneLoader::Instantiate(iw->heroTemplate.name);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->tag(), "Hero");
    // The members are joined into one condition, so a failure tells that something is unset but
    // not which one. Split the expression to find it.
    EXPECT_TRUE(iw->artilleryBtn && iw->artilleryBtnText && iw->artilleryObj && iw->healingScript &&
                iw->victoryDefeatUI && iw->loadHomeScene && iw->synchronizeTroops && iw->replayLog);
  }
}

// A send button counts, levels and books the losses of its own kind, so the unit its template
// makes must be of that kind, or the units sent would be counted against another kind's loaded
// troops.
TEST_F(BattleSceneData, EverySendButtonsTemplateMakesAUnitOfTheButtonsKind) {
  // The first half of each pair is the JSON field name on the controller, the second the kind its
  // unit must have. The names are compared as text, so a field renamed in the scenes must be
  // renamed here too.
  const std::pair<const char*, game::TROOP_TYPES> kSendTemplates[] = {{"troop1Template", game::TROOP_TYPES::TROOP1},
                                                                      {"troop2Template", game::TROOP_TYPES::TROOP2},
                                                                      {"troop3Template", game::TROOP_TYPES::TROOP3},
                                                                      {"troop4Template", game::TROOP_TYPES::TROOP4},
                                                                      {"dronTemplate", game::TROOP_TYPES::DRON}};
  int controllers = 0;
  // The whole scenes folder is read, not kScenes, so a new scene that sends troops is checked
  // without being listed. Subfolders are not entered.
  for (const auto& file : std::filesystem::directory_iterator(testing_support::AssetsDir() / "scenes")) {
    if (file.path().extension() != ".json") continue;
    const Json scene = engine::ReadJsonFile(file.path().string(), nullptr).value_or(Json::object());
    // A std::function, because the lambda calls itself for the children and so needs a name it can
    // capture.
    std::function<void(const Json&)> visit = [&](const Json& object) {
      for (const Json& component : object.value("components", Json::array())) {
        if (component.value("type", "") != "InstantiateWarrior") continue;
        // The home scene's controller keeps the levels and sends nothing.
        const bool sends = std::any_of(std::begin(kSendTemplates), std::end(kSendTemplates),
                                       [&](const auto& send) { return component.contains(send.first); });
        // One of the five fields is enough to make a controller a sender, and from then on all
        // five are required. A controller with troop1Template alone would fail at troop2Template.
        if (!sends) continue;
        ++controllers;
        for (const auto& [field, kind] : kSendTemplates) {
          SCOPED_TRACE(file.path().filename().string() + ": " + field);
          // For troop1Template the pointer reads "/troop1Template/template". If either step is
          // absent the result is the empty string, which the next line reports. That assertion
          // leaves this visit, so the object's children are skipped as well, while its siblings
          // are still visited.
          const std::string name = component.value(Json::json_pointer("/" + std::string(field) + "/template"), "");
          ASSERT_FALSE(name.empty());
          engine::GameObject* made = engine::SceneLoader::Instantiate(name);
          ASSERT_TRUE(made) << name;
          auto* unit = made->GetComponent<game::Warrior>();
          ASSERT_TRUE(unit) << name;
          EXPECT_EQ(int(unit->troopType), int(kind)) << name;
        }
      }
      for (const Json& child : object.value("children", Json::array())) visit(child);
    };
    for (const Json& object : scene.value("objects", Json::array())) visit(object);
  }
  EXPECT_EQ(controllers, 2) << "both battle scenes send troops";
}

// Each speed button says the speed it sets, and the lit one is the speed in force: normal speed
// when the battle starts, then the one pressed.
TEST_F(BattleSceneData, EachSpeedButtonSaysTheSpeedItSetsAndTheSpeedInForceIsLit) {
  const std::string kPanel = "Canvas/BattleHud/SpeedPanel/";
  for (const char* name : kScenes) {
    SCOPED_TRACE(name);
    Restart();
    MakeScene(name);
    // The panel's own switch has no effect while its parent is off, so both are turned on before
    // the buttons are pressed.
    Get("Canvas/BattleHud/SpeedPanel")->transform()->parent()->gameObject()->SetActive(true);
    Get("Canvas/BattleHud/SpeedPanel")->SetActive(true);
    Frames(2);
    // The opponent's map covers the battle's buttons until a territory of it is opened.
    if (std::string(name) == "MultiplayerEnemyScene") Get("Canvas/MapHolder/MapPanel")->SetActive(false);
    auto* panel = Get<game::GameSpeedScript>("Canvas/BattleHud/SpeedPanel");
    ASSERT_TRUE(panel);
    // Returns the labels of all buttons showing the "on" picture, in button order. Comparing the
    // result with a list of one label proves both that the right button is lit and that no other
    // is.
    auto lit = [&] {
      std::vector<std::string> shown;
      for (int i = 0; i < 4; ++i)
        if (Get<engine::Image>(kPanel + "Speed" + std::to_string(i))->sprite == panel->onButtonSprite)
          shown.push_back(Get<engine::Text>(kPanel + "Speed" + std::to_string(i) + "/Text")->text);
      return shown;
    };
    std::vector<std::string> labels;
    for (int i = 0; i < 4; ++i)
      labels.push_back(Get<engine::Text>(kPanel + "Speed" + std::to_string(i) + "/Text")->text);
    EXPECT_EQ(labels, (std::vector<std::string>{"0.5x", "1x", "2x", "3x"}));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(lit(), std::vector<std::string>{"1x"});
    // Each press changes the speed in force: from 1 to 3, 0.5, 2 and back to 1. Ending on button 1
    // leaves the time scale at normal speed for the next scene.
    for (int i : {3, 0, 2, 1}) {
      const std::string button = kPanel + "Speed" + std::to_string(i);
      SCOPED_TRACE(button);
      std::string whyNot;
      ASSERT_TRUE(engine::EventSystem::Click(button, &whyNot)) << whyNot;
      const std::string label = Get<engine::Text>(button + "/Text")->text;
      // The last character is cut off before the conversion, so "0.5x" becomes "0.5" and the time
      // scale must be 0.5. The expected speed thus comes from the label the player reads.
      EXPECT_FLOAT_EQ(engine::Time::timeScale, std::stof(label.substr(0, label.size() - 1)));
      EXPECT_EQ(lit(), std::vector<std::string>{label});
    }
  }
}

// The battle shows these objects by switching them on themselves, so whatever holds them must
// already be shown.
TEST_F(BattleSceneData, WhatTheBattleSwitchesOnSitsUnderShownParents) {
  // Paths are relative to Canvas/BattleHud. Of the five heal buttons, the first and the last stand
  // for the row.
  const char* const kShownByTheBattle[] = {"EventUnitsBar/MainPanel",
                                           "EventTotalRewardPanel",
                                           "HomeButton",
                                           "Orders/RetreatButton",
                                           "Orders/StopButton",
                                           "Orders/MergeButton",
                                           "Orders/FlareButton",
                                           "ArtilleryPanel",
                                           "HealingPanel/HealingAbilityButton",
                                           "HealingPanel/GridArea/GridHolder/HealBtn0",
                                           "HealingPanel/GridArea/GridHolder/HealBtn4",
                                           "HeroPanels/HeroSelectPanel",
                                           "HeroPanels/HeroDeselectPanel",
                                           "HeroPanels/JoystickHolder"};
  for (const char* name : kScenes) {
    Restart();
    MakeScene(name);
    for (const char* path : kShownByTheBattle) {
      SCOPED_TRACE(std::string(name) + ": " + path);
      engine::GameObject* go = Get(std::string("Canvas/BattleHud/") + path);
      ASSERT_TRUE(go);
      // The parent is tested through its whole chain of ancestors. The object's own switch is left
      // out on purpose, since it may be off until the battle needs it.
      EXPECT_TRUE(go->transform()->parent()->gameObject()->activeInHierarchy());
    }
  }
}

TEST_F(BattleSceneData, SupportPanelsAndTablesAreComplete) {
  for (const char* name : kScenes) {
    SCOPED_TRACE(name);
    Restart();
    MakeScene(name);
    auto* healing = Get<game::HealingScript>("HealingManager");
    ASSERT_TRUE(healing);
    // Five timers and five pictures, the same number as the heal buttons the attack controller
    // must hold.
    EXPECT_EQ(healing->btnTimers.size(), 5u);
    EXPECT_EQ(healing->recoveryImgs.size(), 5u);
    EXPECT_TRUE(healing->CBTtemplate && healing->menuPopUpAnim && healing->gridHolder && healing->healingAbilityBtn);
    auto* level = Get<game::HealingLevel>("HealingManager");
    ASSERT_TRUE(level);
    // Checked first because the loop below would pass without testing anything on an empty table.
    ASSERT_FALSE(level->healingPowerByLvl.empty());
    for (int power : level->healingPowerByLvl) EXPECT_GT(power, 0) << "the charge count divides by it";
    auto* speed = Get<game::GameSpeedScript>("Canvas/BattleHud/SpeedPanel");
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->speedButtons.size(), 4u);
    auto* zone = Get<game::EnemyFinishZone>("FinishFlag");
    ASSERT_TRUE(zone);
    for (const auto* table : {&zone->coinWinPriceByTerr, &zone->titaniumWinPriceByTerr, &zone->partsWinPriceByTerr,
                              &zone->diamondWinPriceByTerr})
      EXPECT_EQ(table->size(), 60u);
    auto* artillery = Get<game::Artillery>("ArtilleryManager");
    ASSERT_TRUE(artillery);
    EXPECT_TRUE(artillery->artilleryBomb && artillery->artilleryMarker && artillery->artilleryBtn);
    // Looked up by the base class, so the same line finds the picking of either scene, whichever
    // kind it is.
    auto* picking = engine::GameObject::FindObjectOfType<game::PickableInBattle>(true);
    ASSERT_TRUE(picking);
    EXPECT_TRUE(picking->attackMarker && picking->flareBtn);
  }
  // The loop ends with the multiplayer scene loaded, so the single-player one is built afresh for
  // the set-up component checked here.
  Restart();
  MakeScene("EnemyScene");
  auto* setUp = Get<game::SetUpEnemyScene>("SetUpEnemyScene");
  ASSERT_TRUE(setUp);
  EXPECT_EQ(setUp->towerPercentageReward.size(), 10u);
}

}  // namespace
