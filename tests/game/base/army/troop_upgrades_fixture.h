/*
 * Builds the scene and the shortcuts with which the upgrade tests drive TroopsUpgrades by hand.
 * SetUp fills the language table, fixes the clock, builds the scene and looks up its components,
 * but runs no frame. A test can therefore place a recorded upgrade or change levels first and then
 * call StartScene. After that Start begins an upgrade, Seconds and RunOut move game time, and
 * Warning, Dialog and Card read what the player would see. The looked-up pointers belong to the
 * scene of the last SetUp, so they change when a test rebuilds it.
 */
#pragma once
// The troop upgrades on a small home base: the shipped troop menu and the two shared panels (from
// the UI templates, so the cards' and panels' scene bindings are the real ones), the wallet with
// the shared dialog and warning line, the level owners with their shipped tables, the troop factory
// and the experience points. The Robot (kind 1) gets short tables chosen for the cases, and one
// power cell finishes 60 s. Language keys read as their own names in brackets, so a text shows
// which key it came from.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/clock.h"
#include "engine/services/date_time.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/base/army/troop_factory.h"
#include "game/base/army/troop_menu_btn_ui.h"
#include "game/base/army/troops_upgrades.h"
#include "game/base/panels/info_panel_ui.h"
#include "game/base/panels/upgrade_panel_ui.h"
#include "game/battle/artillery.h"
#include "game/battle/healing_level.h"
#include "game/battle/instantiate_warrior.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/exp_points_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/press_on_screen.h"

namespace base_army_test {

// Components are tied together by object path, such as Canvas/UpgradePanel, and the tests look
// objects up by the same paths, so renaming one means changing both. The five entries of a troop1
// table belong to levels 0 to 4: from level 3 a timed upgrade takes 600 s, costs 400 coins and
// gives 40 points, and the outright purchase costs 8 power cells. The factory has a single step of
// 30 places, which tests fill by assigning 30 or more places of ready units.
inline constexpr const char* kUpgradeScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080]}],
   "children": [
     {"template": "ui/TroopMenu", "name": "TroopMenu",
      "overrides": {"TroopsUpgrades": {"components": [{"type": "TroopsUpgrades",
        "secondsPerDiamondPrice": 60,
        "troop1UpgTimeByLevel": [60, 70, 80, 600, 900], "troop1UpgPriceByLevel": [100, 200, 300, 400, 500],
        "troop1UpgExpPoints": [10, 20, 30, 40, 50], "troop1InstantUpgByLevel": [5, 6, 7, 8, 9],
        "infoPanel": {"ref": "Canvas/InfoPanel", "component": "InfoPanelUI"},
        "upgradePanel": {"ref": "Canvas/UpgradePanel", "component": "UpgradePanelUI"},
        "resourcesScript": {"ref": "Wallet", "component": "ResourcesScript"},
        "warningText": {"ref": "Canvas/WarningText", "component": "WarningText"},
        "modalDialog": {"ref": "Canvas/ModalDialog", "component": "ModalDialogUI"},
        "troopfactory": {"ref": "TroopFactory", "component": "TroopFactory"},
        "expPointsManager": {"ref": "ExpPointsManager", "component": "ExpPointsManager"},
        "troopLevels": {"ref": "InstantiateWarriorManager", "component": "InstantiateWarrior"},
        "artillery": {"ref": "ArtilleryManager", "component": "Artillery"},
        "healingLevel": {"ref": "HealingManager", "component": "HealingLevel"}}]}}},
     {"template": "ui/InfoPanel", "name": "InfoPanel"},
     {"template": "ui/UpgradePanel", "name": "UpgradePanel"},
     {"template": "ui/WarningText", "name": "WarningText"},
     {"template": "ui/ModalDialog", "name": "ModalDialog"}]},
  {"name": "Wallet", "components": [{"type": "ResourcesScript",
    "warningText": {"ref": "Canvas/WarningText", "component": "WarningText"},
    "modalDialog": {"ref": "Canvas/ModalDialog", "component": "ModalDialogUI"}}]},
  {"name": "InstantiateWarriorManager", "components": [{"type": "InstantiateWarrior"}]},
  {"template": "balance/Artillery", "name": "ArtilleryManager"},
  {"template": "balance/HealingLevel", "name": "HealingManager"},
  {"name": "ExpPointsManager", "components": [{"type": "ExpPointsManager"}]},
  {"name": "TroopFactory", "components": [{"type": "TroopFactory",
    "warningText": {"ref": "Canvas/WarningText", "component": "WarningText"},
    "resourcesScript": {"ref": "Wallet", "component": "ResourcesScript"},
    "artillery": {"ref": "ArtilleryManager", "component": "Artillery"},
    "healingLevel": {"ref": "HealingManager", "component": "HealingLevel"},
    "instantiateWarrior": {"ref": "InstantiateWarriorManager", "component": "InstantiateWarrior"},
    "warrior": [{"template": "troops/Robot"}, {"template": "troops/Scorpspider"}, {"template": "troops/Tank"},
                {"template": "troops/Heavy"}, {"template": "troops/Dron"}],
    "troopFactoryCapacityByLvl": [30], "troopFactoryPriceByLvl": [0], "factoryExpPoints": [0],
    "loadCapacityByLvl": [20], "loadPriceByLvl": [0], "loadExpPoints": [0]}]}
]})";

// The keys that get a readable text. A key that is not listed has no bracketed entry in the table,
// so a test that expects such a text for a new message must add its key here.
inline const char* const kKeys[] = {"noAllowedUnitUpg",
                                    "oneUnitUpgOnly",
                                    "upgFinBought",
                                    "upgCanceled",
                                    "instUpg",
                                    "noPowercells",
                                    "ciqPanInstantTit",
                                    "ciqPanInstantDesc",
                                    "buyCoins3",
                                    "buyBaseBtn",
                                    "troopsMenCancBtn",
                                    "ciqPanCancelTit",
                                    "ciqPanCancelDesc",
                                    "ciqPanStop",
                                    "upgrading",
                                    "troopsMenInstBtn",
                                    "lvl",
                                    "level",
                                    "notUpg",
                                    "expLong",
                                    "health",
                                    "damage",
                                    "prPrice",
                                    "prTime",
                                    "shotIntervalInfoPan",
                                    "dpsInfoPan",
                                    "healingPower",
                                    "healAmount",
                                    "upgTroop1To",
                                    "troop1InMax",
                                    "robotInfoTit",
                                    "troop1Desc",
                                    "troop5Desc",
                                    "upgArtTo",
                                    "artInMax",
                                    "artInfoTit",
                                    "artDesc",
                                    "upgHealTo",
                                    "healInMax",
                                    "healInfoTit",
                                    "healDesc",
                                    "tankInfoTit",
                                    "troop3Desc"};

// Shared base of the upgrade tests. Tests with several rows call TearDown and SetUp themselves
// between rows, so SetUp must leave nothing over from the row before.
class TroopUpgradesTest : public testing_support::EngineTest {
 protected:
  // The texts and the clock come before the scene, so that components find them in place while
  // they are being built. The lookups come after it, because there is nothing to find earlier.
  void SetUp() override {
    EngineTest::SetUp();
    game::LanguageManager::Table table;
    // The key expLong, for example, reads as [expLong], which lets a test compare a message
    // without depending on the wording of a language.
    for (const char* key : kKeys) table[key] = std::string("[") + key + "]";
    game::LanguageManager::Strings = table;
    // A fixed clock lets tests compare a start time for equality and place a recorded one an exact
    // number of seconds in the past or the future.
    engine::Clock::SetFixed(*engine::DateTime::Create(2024, 6, 1, 12, 0, 0));
    Build("Home", kUpgradeScene);
    upgrades = Get<game::TroopsUpgrades>("Canvas/TroopMenu/TroopsUpgrades");
    wallet = Get<game::ResourcesScript>("Wallet");
    levels = Get<game::InstantiateWarrior>("InstantiateWarriorManager");
    factory = Get<game::TroopFactory>("TroopFactory");
    exp = Get<game::ExpPointsManager>("ExpPointsManager");
    // Enough for the upgrades the tests start, so a refusal in a test comes from the rule it
    // checks. Tests about a lack of power cells lower the amount themselves.
    wallet->coins = 5000;
    wallet->diamonds = 50;
  }

  // The scene's first frame: the components start (a recorded upgrade resumes).
  void StartScene() { Frames(1, 0.0f); }
  // A timed start as the upgrade panel's start button makes it.
  void Start(int troop, int level) {
    // The level picks the entries and is not written to the owner: Start(1, 3) asks for 400 coins,
    // 600 s and 40 points even while LevelOfTroop1 is 0. A test that wants the two to agree sets
    // the owner's level first.
    upgrades->StartCoroutine(
        upgrades->StartTroopUpgrade(troop, level, game::TroopsUpgrades::EntryAt(upgrades->UpgPriceTable(troop), level),
                                    game::TroopsUpgrades::EntryAt(upgrades->UpgTimeTable(troop), level), std::nullopt,
                                    game::TroopsUpgrades::EntryAt(upgrades->UpgExpTable(troop), level), false));
  }
  // Game time in quarter-second frames (a frame counts at most a third of a second).
  void Seconds(float seconds) { Frames(int(seconds * 4), 0.25f); }
  // Runs frames until the countdown has ended; false when it never does.
  bool RunOut(int maxSeconds = 2000) {
    // Runs at most maxSeconds x 4 frames of a quarter second. The default of 2000 s covers the
    // longest entry, 900 s, and the limit turns an upgrade that never ends into a failed check
    // instead of an endless loop.
    for (int i = 0; i < maxSeconds * 4 && upgrades->troopBeingUpgraded; ++i) Frames(1, 0.25f);
    return !upgrades->troopBeingUpgraded;
  }
  // The line keeps its last text in these tests, so a check after a second action can pass on the
  // message of the first. ClearWarning in between rules that out.
  std::string Warning() { return Get<engine::Text>("Canvas/WarningText")->text; }
  void ClearWarning() { Get<engine::Text>("Canvas/WarningText")->text.clear(); }
  game::ModalDialogUI* Dialog() { return Get<game::ModalDialogUI>("Canvas/ModalDialog"); }
  void Click(const engine::Ref<engine::Button>& button) {
    // A failed assertion leaves just this helper and not the test that called it. The test is
    // marked as failed, but its next lines still run.
    ASSERT_TRUE(button);
    testing_support::PressOnScreen(button);
  }
  game::TroopMenuBtnUI* Card(int menuIndex) {
    // Cards are counted from 0 and the troops in the upgrade calls from 1, so Card(0) shows troop
    // 1.
    return Get<game::TroopMenuBtnUI>("Canvas/TroopMenu/MainPanel/Dialog/Card" + std::to_string(menuIndex));
  }

  // Borrowed from the scene and not owned. A copy that a test took before calling SetUp again
  // would point into the old scene.
  game::TroopsUpgrades* upgrades = nullptr;
  game::ResourcesScript* wallet = nullptr;
  game::InstantiateWarrior* levels = nullptr;
  game::TroopFactory* factory = nullptr;
  game::ExpPointsManager* exp = nullptr;
};

}  // namespace base_army_test
