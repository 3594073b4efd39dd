// The home scene's life cycle: the penalty for an attack wave left running, the first start's
// language panel, and the saves on focus loss and quit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/frame/runtime.h"
#include "engine/object/game_object.h"
#include "engine/platform/touch_camera.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "engine/services/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/wallet/resources_script.h"
#include "game/map/territory_script.h"
#include "tests/game/core/home/home_fixture.h"
#include "tests/support/press_on_screen.h"

namespace {

using core_home_test::FullRecord;
using engine::Json;
using engine::LogBook;
using game::ModalDialogUI;
using game::PlayerData;

constexpr const char* kDefLost =
    "Your home base was attacked while you were away, and the enemy got away with part of your stock.";

class LifeCycleTest : public core_home_test::HomeTest {
 protected:
  // A record whose wallet holds these amounts, with a wave that was running when the game went away.
  void WriteRecordWithPendingPenalty(int coins, int titanium) {
    Json record = FullRecord();
    record["Resources"]["Coins"] = coins;
    record["Resources"]["Titanium"] = titanium;
    WriteRecord(record);
    PlayerData::SetInt("Under Attack", 1);
  }
  static ModalDialogUI* Dialog() { return engine::GameObject::FindObjectOfType<ModalDialogUI>(true); }
  std::string Label(const std::string& path) { return Get<engine::Text>(path)->text; }
  std::string Sprite(const std::string& path) { return Get<engine::Image>(path)->sprite; }
};

TEST_F(LifeCycleTest, WaveLeftRunningCostsTwentyOfEveryFullHundredToldInDialog8) {
  WriteRecordWithPendingPenalty(250, 1999);
  MakeHome();
  Frames(1);
  EXPECT_EQ(PlayerData::GetInt("Under Attack", -1), 0);
  EXPECT_EQ(Wallet()->coins, 210);
  EXPECT_EQ(Wallet()->titanium, 1619);

  ASSERT_EQ(Dialog()->indexPanelIdentifier, 8);
  EXPECT_EQ(Label("Canvas/ModalDialog/MainPanel/Dialog/Title"), "Base not defended!");
  EXPECT_EQ(Label("Canvas/ModalDialog/MainPanel/Dialog/Desc"),
            std::string(kDefLost) + "\n \nCoins lost: 40\nTitanium lost: 380");
  EXPECT_EQ(Label("Canvas/ModalDialog/MainPanel/Dialog/Btn1/Text"), "OK");
  EXPECT_FALSE(Get("Canvas/ModalDialog/MainPanel/Dialog/Btn2")->activeSelf());
  EXPECT_FALSE(Get("Canvas/ModalDialog/MainPanel/Dialog/CloseBtn")->activeSelf());
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/ModalDialog/MainPanel/Dialog/Btn1"));
  EXPECT_EQ(Dialog()->indexPanelIdentifier, ModalDialogUI::kNoDialog);
}

TEST_F(LifeCycleTest, PenaltyWaitsWhileAnotherDialogIsShown) {
  WriteRecordWithPendingPenalty(250, 1999);
  MakeHome();
  Dialog()->ShowDialog(6);
  Frames(1);
  EXPECT_EQ(PlayerData::GetInt("Under Attack", -1), 1) << "still owed";
  EXPECT_EQ(Wallet()->coins, 250);
  EXPECT_EQ(Dialog()->indexPanelIdentifier, 6);

  Dialog()->CloseDialog(6);
  Manager()->StartHomeScene();
  EXPECT_EQ(PlayerData::GetInt("Under Attack", -1), 0);
  EXPECT_EQ(Wallet()->coins, 210);
  EXPECT_EQ(Dialog()->indexPanelIdentifier, 8);
}

// A new player: the panel asks for the language while game time stands still and the bar's
// buttons and the camera are locked; the choice switches the labels; continuing books the start-up resources.
TEST_F(LifeCycleTest, FirstStartAsksForTheLanguageThenBooksTheStartUpResources) {
  MakeHome("");
  Frames(2);
  ASSERT_TRUE(Get("Canvas/LanguagePanel")->activeSelf());
  EXPECT_EQ(engine::Time::timeScale, 0);
  EXPECT_FALSE(Get<engine::MobileTouchCamera>("Main Camera")->enabled());
  // The bar's buttons are locked with the camera: the map cannot be opened behind the panel.
  ASSERT_FALSE(Manager()->mainSceneBtns.empty());
  for (const auto& button : Manager()->mainSceneBtns) {
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->interactable) << button->gameObject()->name();
  }
  EXPECT_FALSE(Get<engine::Button>("Canvas/MapButton")->interactable);
  const std::string english = "Canvas/LanguagePanel/Dialog/EnglishButton",
                    czech = "Canvas/LanguagePanel/Dialog/CzechButton";
  EXPECT_EQ(Sprite(english), "button_green") << "the current language";
  EXPECT_EQ(Sprite(czech), "button_grey");

  ASSERT_TRUE(engine::EventSystem::Click(czech));
  EXPECT_EQ(engine::Prefs::GetString("LanguageSettings"), "Czech");
  EXPECT_EQ(Sprite(english), "button_grey");
  EXPECT_EQ(Sprite(czech), "button_green");
  EXPECT_EQ(Label("Canvas/LanguagePanel/Dialog/SelectButton/Text"), "Vybrat");

  Manager()->ChangeLanguage(2);
  EXPECT_TRUE(LogBook::Contains("No such language exists."));
  EXPECT_EQ(engine::Prefs::GetString("LanguageSettings"), "Czech") << "nothing stored";
  EXPECT_EQ(Sprite(czech), "button_grey");
  EXPECT_EQ(Label("Canvas/LanguagePanel/Dialog/SelectButton/Text"), "Vybrat") << "the same language read again";

  ASSERT_TRUE(engine::EventSystem::Click(english));
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/LanguagePanel/Dialog/SelectButton"));
  EXPECT_EQ(engine::Time::timeScale, 1);
  // Main tutorial 0 begins; the bar and the camera stay locked until its third stage gives them back.
  auto* tutorials = Get<engine::TutorialManager>("TutorialObj/MainTutorials");
  EXPECT_EQ(tutorials->playingTutorial(), 0);
  EXPECT_FALSE(Get<engine::MobileTouchCamera>("Main Camera")->enabled());
  for (int stage = 0; stage < 2; ++stage) {
    Frames(1);
    ASSERT_TRUE(testing_support::PressOnScreen(tutorials->popupButton()));
  }
  EXPECT_EQ(tutorials->CurrentStage(0), 2);
  EXPECT_TRUE(Get<engine::MobileTouchCamera>("Main Camera")->enabled());
  for (const auto& button : Manager()->mainSceneBtns) EXPECT_TRUE(button->interactable);
  const game::ResourcesScript* wallet = Wallet();
  EXPECT_EQ(wallet->coins, 1600);
  EXPECT_EQ(wallet->diamonds, 50);
  EXPECT_EQ(wallet->titanium, 600);
  EXPECT_EQ(wallet->parts, 5);
  EXPECT_EQ(Label("Canvas/WarningText"), "Welcome, commander! Your base awaits.");
  Frames(12, 0.25f);  // the counters count up over 2 s
  EXPECT_EQ(Label("Canvas/ResourceBar/Coins/Amount"), "1,600");
  EXPECT_EQ(Label("Canvas/ResourceBar/PowerCells/Amount"), "50");
  EXPECT_EQ(Label("Canvas/ResourceBar/Titanium/Amount"), "600");
  EXPECT_EQ(Label("Canvas/ResourceBar/Parts/Amount"), "5");
  EXPECT_FALSE(Get("Canvas/LanguagePanel")->activeSelf()) << "its own binding hides it";

  engine::Runtime::Quit();
  EXPECT_FALSE(engine::Files::Exists(PathOf(core_home_test::kRecordFile)))
      << "the first record is written once a building stands";
}

// A new player has no record to read, so no section was ever handed out; each owner still has
// its fresh state to give, and the first save once a building stands writes every section.
TEST_F(LifeCycleTest, FirstSaveOfANewPlayerWritesEverySectionOnceABuildingStands) {
  MakeHome();
  Frames(2);
  ASSERT_TRUE(engine::EventSystem::Click("Canvas/LanguagePanel/Dialog/SelectButton"));
  engine::Runtime::Quit();
  const engine::Json record = Record();
  ASSERT_TRUE(record.is_object()) << RecordText();
  EXPECT_EQ(core_home_test::KeysOf(record), core_home_test::kSaveOrder);
  EXPECT_FALSE(LogBook::HasId("f7hcQeOM1a"));
  EXPECT_EQ(record["AchievementsManager"]["robotVal"], "0.0.0.0.0");
  EXPECT_EQ(record["PubManager"]["SelectedHero"], -1);
}

TEST_F(LifeCycleTest, FocusLossAndQuitSaveTheGame) {
  engine::Clock::SetFixed(*engine::DateTime::Create(2024, 6, 1, 8, 0, 0));
  WriteRecord(FullRecord());
  MakeHome();
  Frames(1);
  engine::Runtime::SetFocus(false);
  EXPECT_EQ(Record()["TimeManager"]["QuitTime"], "6/1/2024 8:00:00 AM");
  EXPECT_TRUE(Manager()->instantOnlineUpdate) << "offline, the online update is owed";

  engine::Runtime::SetFocus(true);
  engine::Clock::Advance(60);
  engine::Runtime::Quit();
  EXPECT_EQ(Record()["TimeManager"]["QuitTime"], "6/1/2024 8:01:00 AM");
}

// The Energy Booster placed from the record boosts the towers within its radius of 9 (a level-0
// booster: +20 %) after the load, after a reload for a territory switch and after the shown
// territory's records are refreshed; a tower beyond the radius gets nothing.
TEST_F(LifeCycleTest, TheLoadedEnergyBoosterBoostsTheTowersWithinItsRadius) {
  engine::Json record = core_home_test::FullRecord();
  record["Map"]["territoryInfo"][0]["towers"] =
      engine::Json::array({core_home_test::TowerRecord(0, 5, 10, 10), core_home_test::TowerRecord(13, 0, 15.7, 10),
                           core_home_test::TowerRecord(1, 0, 25.2, 10)});
  WriteRecord(record);
  MakeHome("");
  Frames(1);
  auto towerNamed = [](const char* name) -> game::Tower* {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<game::Tower>() : nullptr;
  };
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"the load", [] {}},
      // The map parks the shown buildings and loads the territory's again.
      {"a territory switch",
       [] {
         game::TowerModelManager::i->UnSetAllTowers();
         Manager()->LoadGameIfExist(false, true);
       }},
      {"the records refreshed",
       [] { engine::GameObject::FindObjectOfType<game::TerritoryScript>()->ActualizationOfTerritoryInfo(); }},
  };
  for (const auto& [way, run] : ways) {
    SCOPED_TRACE(way);
    if (std::string(way) != "the load")
      for (game::Tower* tower : {towerNamed("Tower 1"), towerNamed("Tower 2")}) tower->energyBoost = 0.5f;
    run();
    game::Tower* sniper = towerNamed("Tower 1");
    game::Tower* cannon = towerNamed("Tower 2");
    ASSERT_TRUE(sniper && cannon);
    EXPECT_FLOAT_EQ(sniper->EnergyBoost(), 0.2f) << "5.7 from the booster";
    EXPECT_FLOAT_EQ(cannon->EnergyBoost(), 0) << "9.5 from the booster";
  }
}

}  // namespace
