/*
 * Gives a factory test a small scene with known tables, fixed strings and a fixed starting time,
 * so that expected prices, times and texts can be written out as constants. SetUp puts the strings
 * and the clock in place, then the test calls MakeFactory, which builds the scene text and fills
 * the two pointers the other helpers and the tests work through. Section produces the factory part
 * of a saved record, dated relative to the current time, for tests that start from stored queues.
 * The warning and dialog helpers look their objects up by scene path, so they too need the scene
 * built first.
 */
#pragma once
// A small home base for the troop factory: the factory with short capacity tables, the wallet with
// the shared dialog and warning line (from the shipped UI templates), the level owners, and the
// shipped unit templates for TROOP1 to DRON. The artillery bomb (TROOP5) and the healing (TROOP6)
// get tables chosen for the cases: 10 s and 1 place per unit (3 places at level 1), 50 coins.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/services/clock.h"
#include "engine/services/date_time.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/base/army/troop_factory.h"
#include "game/battle/artillery.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/units/healing_level.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/time_convert_extension.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/wallet/resources_script.h"
#include "tests/support/engine_fixture.h"

namespace base_army_test {

using engine::Json;
using game::TROOP_TYPES;

// The tables that end in ByLvl or ExpPoints run in parallel, one index per capacity step. Index 0
// is the starting capacity with price 0, and index 1 of the factory's tables reads as capacity 35
// for 1000 coins and 40 points. Changing the length or order of one table means changing its
// partners too. The names given here are the paths that the refs and the fixture's Get calls use.
inline constexpr const char* kFactoryScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080]}],
   "children": [{"template": "ui/WarningText", "name": "WarningText"},
                {"template": "ui/ModalDialog", "name": "ModalDialog"}]},
  {"name": "Wallet", "components": [{"type": "ResourcesScript",
    "warningText": {"ref": "Canvas/WarningText", "component": "WarningText"},
    "modalDialog": {"ref": "Canvas/ModalDialog", "component": "ModalDialogUI"}}]},
  {"name": "InstantiateWarriorManager", "components": [{"type": "InstantiateWarrior"}]},
  {"name": "ArtilleryManager", "components": [{"type": "Artillery", "unitSizeByLevel": [1, 3],
    "priceByLevel": [50, 60], "produceTimeByLevel": [10, 12]}]},
  {"name": "HealingManager", "components": [{"type": "HealingLevel", "unitSizeByLevel": [1, 1],
    "priceByLevel": [50, 50], "produceTimeByLevel": [10, 10]}]},
  {"name": "TroopFactory", "components": [{"type": "TroopFactory",
    "warningText": {"ref": "Canvas/WarningText", "component": "WarningText"},
    "resourcesScript": {"ref": "Wallet", "component": "ResourcesScript"},
    "artillery": {"ref": "ArtilleryManager", "component": "Artillery"},
    "healingLevel": {"ref": "HealingManager", "component": "HealingLevel"},
    "instantiateWarrior": {"ref": "InstantiateWarriorManager", "component": "InstantiateWarrior"},
    "warrior": [{"template": "troops/Robot"}, {"template": "troops/Scorpspider"}, {"template": "troops/Tank"},
                {"template": "troops/Heavy"}, {"template": "troops/Dron"}],
    "troopFactoryCapacityByLvl": [30, 35, 45], "troopFactoryPriceByLvl": [0, 1000, 1500],
    "factoryExpPoints": [0, 40, 60],
    "loadCapacityByLvl": [20, 25, 30], "loadPriceByLvl": [0, 800, 1200], "loadExpPoints": [0, 32, 48]}]}
]})";

class FactoryTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // This replaces the whole table. The texts are short pieces, and the spaces at their ends
    // matter where a number is joined on, as in "From " and " to ".
    game::LanguageManager::Strings =
        game::LanguageManager::Table{{"factoryFull", "The factory is full!"},
                                     {"outFull", "The transport is full!"},
                                     {"notManufactured", ": none ready."},
                                     {"factoryCapacity", "Factory: "},
                                     {"loadCapacity", "Transport: "},
                                     {"buyCapacTit", "Increase capacity"},
                                     {"buyCapacity1", "More room?"},
                                     {"buyCapacity2", "From "},
                                     {"buyCapacity3", " to "},
                                     {"increaseCapacBtn", "Increase"},
                                     {"capacityBought", "Capacity increased!"},
                                     {"factoryCanNotExtend", "Factory at its maximum."},
                                     {"preparationCanNotExtend", "Transport at its maximum."}};
    // A fixed starting time keeps results independent of the moment at which the tests run. The
    // dereference relies on Create accepting these values, so keep them a valid date.
    engine::Clock::SetFixed(*engine::DateTime::Create(2024, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc));
  }

  // Builds the scene with extra objects (JSON objects joined by commas) after the factory's own.
  void MakeFactory(const std::string& extraObjects = "") {
    std::string scene = kFactoryScene;
    // The last ']' in the text closes the outer "objects" array, so the extra objects become its
    // final elements. With {"name": "X"} the scene ends in ,{"name": "X"}]}. The comma is added
    // here, so the argument must not start or end with one, and an empty argument is skipped
    // because a lone comma would break the JSON.
    if (!extraObjects.empty()) scene.insert(scene.rfind(']'), "," + extraObjects);
    Build("Home", scene);
    factory = Get<game::TroopFactory>("TroopFactory");
    wallet = Get<game::ResourcesScript>("Wallet");
  }

  // A section as the factory writes it, written `secondsAgo` before now.
  static Json Section(const Json& queue, double left, double secondsAgo, const Json& ready = Json::array(),
                      const Json& out = Json::array()) {
    // `left` is stored as the seconds remaining for the unit in progress, and the cast drops any
    // fraction of `secondsAgo`, so 2.9 counts as 2. The capacities 30 and 20 equal the first steps
    // of the scene's tables. The lists default to Json::array() because a default Json would be
    // null, not an empty list.
    return {{"queueTroops", queue},
            {"readyTroops", ready},
            {"outTroops", out},
            {"inProgressTroopLeftTime", left},
            {"currentDate", game::TimeConvertExtension::CurrentUTCTimeToSecond() - int64_t(secondsAgo)},
            {"maxFactoryCapacity", 30.0},
            {"maxLoadCapacity", 20.0},
            {"TroopBeingUpgraded", 0}};
  }

  std::string Warning() { return Get<engine::Text>("Canvas/WarningText")->text; }
  // Clear the line before a step whose own message matters, otherwise Warning() may still return
  // the text of an earlier one.
  void ClearWarning() { Get<engine::Text>("Canvas/WarningText")->text.clear(); }
  // Turns the kinds into plain numbers, keeping order and duplicates, so a queue can be compared
  // with a list such as {0, 0, 5}.
  static std::vector<int> Kinds(const std::vector<TROOP_TYPES>& list) {
    std::vector<int> out;
    for (TROOP_TYPES t : list) out.push_back(int(t));
    return out;
  }
  // Orders a unit as the produce button does.
  void Order(TROOP_TYPES type) { factory->StartCoroutine(factory->AddToQueue(type)); }
  game::ModalDialogUI* Dialog() { return Get<game::ModalDialogUI>("Canvas/ModalDialog"); }

  // Both pointers are null until MakeFactory runs. They refer to components of the scene and are
  // not owned here.
  game::TroopFactory* factory = nullptr;
  game::ResourcesScript* wallet = nullptr;
};

}  // namespace base_army_test
